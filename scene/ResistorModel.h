/// \file One resistor of the 3-D scene: its value, tolerance, place, turn and colour-code colours.
#pragma once

#include <array>
#include <cstdint>

/// Holds what one drawn resistor shows. All colour work happens when the value or the tolerance
/// is set; drawing only hands the stored bytes to GL. This class does no drawing setup of its
/// own and knows nothing of the camera.
class ResistorModel {
public:
    /// R, G, B, A; A is always 255.
    using Colour = std::array<std::uint8_t, 4>;
    using Vector = std::array<float, 3>;

    /// A model standing at (x, y, z) in eye coordinates, upright, showing 1 kΩ at 5 %.
    ResistorModel(float x, float y, float z);

    /// true: 5 % (beige body, gold band 4, band 5 hidden); false: 1 % (light-blue body, brown
    /// band 5). Bands 1 to 4 are otherwise left as they are until the next setValue.
    void setToleranceBand(bool fivePercent);

    /// Any tolerance in percent, by IEC 60062: at 2 % and finer three digits on a light-blue body
    /// and the tolerance in band 5 (brown 1 %, red 2 %, green 0.5 %, blue 0.25 %, violet 0.1 %),
    /// band 4 left for the next setValue; at 5 % and coarser two digits on a beige body, the
    /// tolerance in band 4 (gold 5 %, silver 10 %, none at 20 %) and band 5 hidden. A tolerance
    /// without a colour shows no tolerance band.
    void setTolerance(float percent);

    /// Stores `ohms` and rewrites the digit and multiplier bands for the tolerance set now.
    /// Values of 10^8 Ω and more, negative values, infinity and not-a-number leave the bands as
    /// they are; the value is stored all the same.
    void setValue(float ohms);

    /// Angles in degrees about X, Y and Z, applied in that order when drawing.
    void setRotation(float x, float y, float z);

    float value() const { return value_; }
    /// In percent, as last set: 5.0 or 1.0 unless setTolerance() gave another.
    float tolerance() const { return tolerance_; }
    const Vector& position() const { return position_; }
    const Vector& rotation() const { return rotation_; }
    const Colour& bodyColour() const { return bodyColour_; }
    /// Band 1 lies nearest the +Y end, band 5 nearest the -Y end; throws std::out_of_range
    /// for a band outside 1 to 5.
    const Colour& bandColour(int band) const;
    const Colour& leadColour() const { return leadColour_; }

    /// Draws the model with the OpenGL ES 1.1 fixed-function pipeline (scene_draw library).
    /// Expects a current context with the modelview matrix selected and light 0 and colour
    /// material set up; leaves the matrix stack as it found it, lighting and both client arrays
    /// disabled.
    void draw() const;

private:
    void setBand(int band, int entry);
    // Three significant digits and a multiplier, or two.
    bool threeDigits() const { return tolerance_ <= 2; }

    float value_ = 0;
    float tolerance_ = 5;
    Vector position_;
    Vector rotation_{0, 0, 0};
    Colour bodyColour_{};
    std::array<Colour, 5> bandColours_{};
    Colour leadColour_{};
};
