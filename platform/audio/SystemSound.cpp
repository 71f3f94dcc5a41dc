/// \file System sounds on SDL2_mixer, loaded with the first sound so that start-up never waits
/// for the mixer and the codec libraries it brings.
#include "audio/SystemSound.h"

#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/Text.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace audio {

namespace {

constexpr int outputChannels = 2;
constexpr int bufferFrames = 512; // about 12 ms at 44.1 kHz: a key click must not lag the finger
// An open device keeps SDL's audio thread waking every buffer, paused or not; it is closed once
// this long has passed with nothing playing, and opened again for the next sound.
constexpr double silenceBeforeClosing = 1.0;
// Opening the device again takes milliseconds on a sound server (2 to 3 on PulseAudio); a sound
// that finds it closed waits this long, which lets the run loop show the picture of the key
// that made it first, rather than hold that picture back.
constexpr double reopenAfter = 0.001;

// The few entry points of SDL2_mixer that system sounds use.
struct MixerLibrary {
    int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    Mix_Chunk* (*loadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    void (*closeAudio)() = nullptr;
    int (*playChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*playing)(int channel) = nullptr;
};

template <class Function>
bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

// Loads SDL2_mixer; false, with the reason left in SDL's error, when it cannot be had.
bool loadMixerLibrary(MixerLibrary& mix)
{
    void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    return library && resolve(library, "Mix_OpenAudio", mix.openAudio) &&
           resolve(library, "Mix_LoadWAV_RW", mix.loadWAV_RW) && resolve(library, "Mix_CloseAudio", mix.closeAudio) &&
           resolve(library, "Mix_PlayChannelTimed", mix.playChannelTimed) && resolve(library, "Mix_Playing", mix.playing);
}

struct Mixer {
    MixerLibrary mix;
    bool tried = false;
    bool usable = false; // the mixer and a device could be had
    bool open = false;   // the device is open now
    std::shared_ptr<foundation::Timer> closing;
    std::shared_ptr<foundation::Timer> reopening;
    std::vector<Mix_Chunk*> waiting; // what is to play once the device is open again
    std::map<SystemSoundID, Mix_Chunk*> sounds;
    std::map<std::string, Mix_Chunk*> files; // what each path gave, kept for the process's later sounds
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

void silenceAlsaMessages()
{
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = SDL_LoadObject("libasound.so.2");
    int (*setHandler)(ErrorHandler) = nullptr;
    if (alsa && resolve(alsa, "snd_lib_error_set_handler", setHandler))
        setHandler(quietAlsa);
}

bool openMixer(MixerLibrary& mix)
{
    return mix.openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, outputChannels, bufferFrames) == 0;
}

void closeWhenSilent()
{
    Mixer& m = mixer();
    if (m.closing)
        m.closing->invalidate();
    m.closing = foundation::RunLoop::main().scheduleTimer(silenceBeforeClosing, false, [&m] {
        if (m.mix.playing(-1) > 0) {
            closeWhenSilent();
            return;
        }
        m.mix.closeAudio(); // the chunks stay: they are in the format the device is opened with again
        m.open = false;
    });
}

// Opens the device, trying the mixer and the audio system once for the process; false when
// there is no device to be had.
bool openDevice()
{
    Mixer& m = mixer();
    if (m.open)
        return true;
    if (m.tried) {
        m.open = m.usable && openMixer(m.mix);
        return m.open;
    }
    m.tried = true;
    if (!loadMixerLibrary(m.mix)) {
        foundation::log("system sounds are off: no SDL2_mixer (%s)", SDL_GetError());
        return false;
    }
    silenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        foundation::log("system sounds are off: no audio (%s)", SDL_GetError());
        return false;
    }
    if (!openMixer(m.mix)) {
        foundation::log("system sounds are off: no audio device (%s)", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m.usable = m.open = true;
    return true;
}

SoundStatus refuse(Mixer& m, const std::string& path, SoundStatus status, const std::string& reason)
{
    if (m.unreadable.insert(path).second)
        foundation::log("sound file %s cannot be played: %s", path.c_str(), reason.c_str());
    return status;
}

// Reads the file at `path` into `chunk`; one that is not a file, or too large, is not opened.
SoundStatus load(Mixer& m, const std::string& path, Mix_Chunk*& chunk)
{
    std::error_code error;
    const uintmax_t bytes = std::filesystem::file_size(path, error);
    if (error)
        return refuse(m, path, SoundStatus::UnreadableFile, error.message());
    if (bytes > maxSoundFileBytes)
        return refuse(m, path, SoundStatus::FileTooLarge,
                      foundation::format("it is %ju bytes, more than a sound of a few seconds (%ju)", bytes, maxSoundFileBytes));
    chunk = m.mix.loadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    return chunk ? SoundStatus::Ok : refuse(m, path, SoundStatus::UnreadableFile, SDL_GetError());
}

} // namespace

SoundStatus AudioServicesCreateSystemSoundID(const std::string& path, SystemSoundID* outSystemSoundID)
{
    *outSystemSoundID = 0;
    if (!openDevice())
        return SoundStatus::NoAudioDevice;
    closeWhenSilent();
    Mixer& m = mixer();
    Mix_Chunk*& chunk = m.files[path];
    if (!chunk) {
        SoundStatus status = load(m, path, chunk);
        if (status != SoundStatus::Ok) {
            m.files.erase(path);
            return status;
        }
    }
    *outSystemSoundID = m.next++;
    m.sounds[*outSystemSoundID] = chunk;
    return SoundStatus::Ok;
}

void AudioServicesPlaySystemSound(SystemSoundID sound)
{
    Mixer& m = mixer();
    auto it = m.sounds.find(sound);
    if (it == m.sounds.end() || !m.usable)
        return;
    // No free channel means the click is dropped, as a busy sound system would.
    if (m.open) {
        m.mix.playChannelTimed(-1, it->second, 0, -1);
        closeWhenSilent();
        return;
    }
    m.waiting.push_back(it->second); // the chunk stays with its file, even if the sound goes
    if (m.reopening && m.reopening->isValid())
        return;
    m.reopening = foundation::RunLoop::main().scheduleTimer(reopenAfter, false, [&m] {
        std::vector<Mix_Chunk*> waiting = std::exchange(m.waiting, {});
        if (!openDevice())
            return;
        for (Mix_Chunk* chunk : waiting)
            m.mix.playChannelTimed(-1, chunk, 0, -1);
        closeWhenSilent();
    });
}

void AudioServicesDisposeSystemSoundID(SystemSoundID sound)
{
    mixer().sounds.erase(sound); // what was read stays with its file, for the next sound made from it
}

} // namespace audio
