/// \file System sounds on SDL2_mixer.
#include "audio/SystemSound.h"

#include "foundation/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <map>
#include <set>

namespace audio {

namespace {

constexpr int outputChannels = 2;
constexpr int bufferFrames = 512; // about 12 ms at 44.1 kHz: a key click must not lag the finger

struct Mixer {
    bool tried = false;
    bool open = false;
    std::map<SystemSoundID, Mix_Chunk*> sounds;
    SystemSoundID next = 1;
    std::set<std::string> unreadable; // files already reported
};

// Never destroyed: the audio thread may still be mixing a sound while the process ends.
Mixer& mixer()
{
    static Mixer& m = *new Mixer;
    return m;
}

// ALSA writes its own lines to standard error when a machine has no sound card; the one line
// that says the sounds are off is ours.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

bool openDevice()
{
    Mixer& m = mixer();
    if (m.tried)
        return m.open;
    m.tried = true;
    snd_lib_error_set_handler(quietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        foundation::log("system sounds are off: no audio (%s)", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, outputChannels, bufferFrames) != 0) {
        foundation::log("system sounds are off: no audio device (%s)", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m.open = true;
    return true;
}

} // namespace

SoundStatus AudioServicesCreateSystemSoundID(const std::string& path, SystemSoundID* outSystemSoundID)
{
    *outSystemSoundID = 0;
    if (!openDevice())
        return SoundStatus::NoAudioDevice;
    Mixer& m = mixer();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        if (m.unreadable.insert(path).second)
            foundation::log("sound file %s cannot be played: %s", path.c_str(), Mix_GetError());
        return SoundStatus::UnreadableFile;
    }
    *outSystemSoundID = m.next++;
    m.sounds[*outSystemSoundID] = chunk;
    return SoundStatus::Ok;
}

void AudioServicesPlaySystemSound(SystemSoundID sound)
{
    auto& sounds = mixer().sounds;
    auto it = sounds.find(sound);
    // No free channel means the click is dropped, as a busy sound system would.
    if (it != sounds.end())
        Mix_PlayChannel(-1, it->second, 0);
}

void AudioServicesDisposeSystemSoundID(SystemSoundID sound)
{
    auto& sounds = mixer().sounds;
    auto it = sounds.find(sound);
    if (it == sounds.end())
        return;
    Mix_FreeChunk(it->second); // halts the channels that play it first
    sounds.erase(it);
}

} // namespace audio
