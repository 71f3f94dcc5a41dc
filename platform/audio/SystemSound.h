/// \file System sounds: short sound files played without waiting, on SDL2_mixer.
///
/// A machine without an audio device, or a sound file that cannot be read, leaves the sounds
/// silent: every operation still returns normally, and each such fault is logged once (the
/// missing device once for the process, each unreadable file once). A file is read once: later
/// sounds from the same path share what was read.
#pragma once

#include <cstdint>
#include <string>

namespace audio {

/// Names a sound; 0 names none and plays nothing.
using SystemSoundID = uint32_t;

enum class SoundStatus { Ok, NoAudioDevice, UnreadableFile, FileTooLarge };

/// The largest sound file taken: a few seconds of sound, far more than a click needs.
constexpr uintmax_t maxSoundFileBytes = 4 << 20;

/// Makes a sound from the sound file at `path` (AIFF or WAVE, at most `maxSoundFileBytes`) and
/// writes its identifier to `outSystemSoundID`, or 0 when none could be made. The first call
/// opens the audio device.
SoundStatus AudioServicesCreateSystemSoundID(const std::string& path, SystemSoundID* outSystemSoundID);

/// Starts the sound and returns at once; it plays on the audio device's own thread. Where the
/// device was closed after a silence, it is opened again a millisecond later, from the main run
/// loop, so that what the caller shows for the same event is not held back by it.
void AudioServicesPlaySystemSound(SystemSoundID sound);

/// Lets the identifier go; a sound already started plays to its end.
void AudioServicesDisposeSystemSoundID(SystemSoundID sound);

} // namespace audio
