/// \file Names for the scene's colours, so tests can say "yellow violet red gold".
#pragma once

#include <array>
#include <cstdint>
#include <string>

/// The colour code (IEC 60062) in this program's shades, the two body colours, "leadgrey" and
/// "transparent" (all zero); any other colour reads as "(r,g,b,a)". With a tolerance, a colour
/// within that many steps in each byte of a named one takes its name.
std::string colourName(const std::array<std::uint8_t, 4>& rgba, int tolerance = 0);

/// The chromatic colour of which `rgba` is a lit shade: the same hue and saturation, any
/// brightness (within 5 degrees in RGB space). Dark pixels read as "black", the greys and white
/// as "neutral", alpha 0 as "transparent"; anything else as "(r,g,b,a)".
std::string shadeName(const std::array<std::uint8_t, 4>& rgba);
