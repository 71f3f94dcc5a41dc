/// \file System sounds without a device, on a silent device, and on this machine as it is.
#include "audio/SystemSound.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace audio;

namespace {

// Each case runs in a process of its own (the audio device is opened once per process), with
// SDL_AUDIODRIVER as given. The process keeps its log lines and what reached standard error,
// and exits with the number of failed checks, which it describes on standard error.
class Scenario {
public:
    explicit Scenario(const char* audioDriver)
    {
        if (audioDriver)
            setenv("SDL_AUDIODRIVER", audioDriver, 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        foundation::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        std::fflush(stderr);
        savedStderr_ = dup(2);
        std::FILE* capture = std::tmpfile();
        captureFd_ = dup(fileno(capture));
        dup2(captureFd_, 2);
        std::fclose(capture);
    }

    void check(bool ok, const std::string& what)
    {
        if (!ok)
            failures_.push_back(what);
    }

    [[noreturn]] void finish()
    {
        std::fflush(stderr);
        dup2(savedStderr_, 2);
        lseek(captureFd_, 0, SEEK_SET);
        std::string written;
        char buffer[4096];
        for (ssize_t n; (n = read(captureFd_, buffer, sizeof buffer)) > 0;)
            written.append(buffer, size_t(n));
        check(written.empty(), "nothing reaches standard error but the log, yet it got: " + written);
        for (auto& failure : failures_)
            std::fprintf(stderr, "FAILED: %s\n", failure.c_str());
        for (auto& line : logLines)
            std::fprintf(stderr, "log: %s\n", line.c_str());
        std::_Exit(static_cast<int>(failures_.size()));
    }

    std::vector<std::string> logLines;

private:
    int savedStderr_;
    int captureFd_;
    std::vector<std::string> failures_;
};

// The state of the one audio device the mixer opened.
SDL_AudioStatus deviceStatus()
{
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id)
        if (SDL_AudioStatus status = SDL_GetAudioDeviceStatus(id); status != SDL_AUDIO_STOPPED)
            return status;
    return SDL_AUDIO_STOPPED;
}

// Runs the main run loop's timers for up to three seconds, until the device is in `status`.
bool soon(SDL_AudioStatus status)
{
    for (int i = 0; i < 300 && deviceStatus() != status; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        foundation::RunLoop::main().fireDueTimers();
    }
    return deviceStatus() == status;
}

bool closesSoon() { return soon(SDL_AUDIO_STOPPED); }

std::string packagedClick() { return foundation::Bundle::mainBundle().pathForResource("button_down", "aiff").value_or(""); }

void withoutAnAudioDevice()
{
    Scenario s("no-such-driver");
    for (int showing = 0; showing < 3; ++showing) {
        SystemSoundID sound = 7;
        s.check(AudioServicesCreateSystemSoundID(packagedClick(), &sound) == SoundStatus::NoAudioDevice, "no device");
        s.check(sound == 0, "no sound is made");
        AudioServicesPlaySystemSound(sound);
        AudioServicesDisposeSystemSoundID(sound);
    }
    s.check(s.logLines.size() == 1, "one log line for the whole process");
    s.check(!s.logLines.empty() && s.logLines[0].find("system sounds are off") != std::string::npos, "says so");
    s.finish();
}

void onASilentDevice()
{
    Scenario s("dummy");
    SystemSoundID click = 0;
    s.check(AudioServicesCreateSystemSoundID(packagedClick(), &click) == SoundStatus::Ok, "the packaged click loads");
    s.check(click != 0, "and has an identifier");
    s.check(closesSoon(), "the device is closed while nothing plays");
    for (int round = 0; round < 2; ++round) {
        AudioServicesPlaySystemSound(click);
        s.check(deviceStatus() == SDL_AUDIO_STOPPED, "a click waits for the run loop to open it");
        s.check(soon(SDL_AUDIO_PLAYING), "which opens it again");
        s.check(closesSoon(), "and it is closed again when the click has played out");
    }

    for (int press = 0; press < 50; ++press) // more presses than the mixer has channels
        AudioServicesPlaySystemSound(click);
    AudioServicesDisposeSystemSoundID(click);
    AudioServicesPlaySystemSound(click); // gone: plays nothing

    for (int showing = 0; showing < 2; ++showing) {
        SystemSoundID missing = 7;
        s.check(AudioServicesCreateSystemSoundID("no/such/click.aiff", &missing) == SoundStatus::UnreadableFile,
                "a missing file is reported");
        s.check(missing == 0, "and makes no sound");
        AudioServicesPlaySystemSound(missing);
    }
    s.check(s.logLines.size() == 1, "one log line for the missing file");
    s.check(!s.logLines.empty() && s.logLines[0].find("no/such/click.aiff") != std::string::npos, "naming it");
    s.finish();
}

// A WAVE file of `seconds` of 16-bit mono silence at 44.1 kHz.
void writeSilence(const std::string& path, double seconds)
{
    const auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = static_cast<uint32_t>(seconds * 44100) * 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1);
    put32(out, 44100);
    put32(out, 44100 * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    out << std::string(dataBytes, '\0');
}

void eachFileOnceAndNoneTooLarge()
{
    Scenario s("dummy");
    // Named after the process, so that test runs side by side do not take each other's files.
    const std::string stem = "/tmp/system-sound-test-" + std::to_string(getpid());
    const std::string click = stem + "-click.wav";
    writeSilence(click, 0.05);
    SystemSoundID first = 0, second = 0;
    s.check(AudioServicesCreateSystemSoundID(click, &first) == SoundStatus::Ok, "the click loads");
    std::remove(click.c_str());
    s.check(AudioServicesCreateSystemSoundID(click, &second) == SoundStatus::Ok, "and is not read again");
    s.check(first != 0 && second != 0 && first != second, "each sound its own identifier");
    AudioServicesDisposeSystemSoundID(first);
    AudioServicesPlaySystemSound(second);
    AudioServicesDisposeSystemSoundID(second);

    const std::string huge = stem + "-huge.wav";
    writeSilence(huge, 60); // 5.3 MB: more than a click can sensibly be
    for (int showing = 0; showing < 2; ++showing) {
        SystemSoundID sound = 7;
        s.check(AudioServicesCreateSystemSoundID(huge, &sound) == SoundStatus::FileTooLarge, "a huge file is refused");
        s.check(sound == 0, "and makes no sound");
    }
    std::remove(huge.c_str());
    s.check(s.logLines.size() == 1, "one log line for the huge file");
    s.check(!s.logLines.empty() && s.logLines[0].find(huge) != std::string::npos &&
                s.logLines[0].find("5292044 bytes") != std::string::npos,
            "naming it and its size");
    s.finish();
}

void onThisMachineAsItIs()
{
    Scenario s(nullptr);
    SystemSoundID click = 0;
    SoundStatus status = AudioServicesCreateSystemSoundID(packagedClick(), &click);
    s.check(status == SoundStatus::Ok || status == SoundStatus::NoAudioDevice, "plays or stays silent");
    s.check((status == SoundStatus::Ok) == (click != 0), "an identifier exactly when a sound was made");
    AudioServicesPlaySystemSound(click);
    AudioServicesDisposeSystemSoundID(click);
    s.check(s.logLines.size() <= 1, "one log line at most");
    s.finish();
}

} // namespace

class SystemSoundTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(SystemSoundTest, WithoutAnAudioDeviceEverySoundIsSilentAndOneLineSaysSo)
{
    EXPECT_EXIT(withoutAnAudioDevice(), ::testing::ExitedWithCode(0), "");
}

TEST_F(SystemSoundTest, OnADeviceThePackagedClickPlaysAndAMissingFileIsReportedOnce)
{
    EXPECT_EXIT(onASilentDevice(), ::testing::ExitedWithCode(0), "");
}

TEST_F(SystemSoundTest, OnThisMachineTheClickPlaysOrStaysSilentWithAtMostOneLine)
{
    EXPECT_EXIT(onThisMachineAsItIs(), ::testing::ExitedWithCode(0), "");
}

TEST_F(SystemSoundTest, AFileIsReadOnceAndOneTooLargeForAClickIsRefusedWithOneLine)
{
    EXPECT_EXIT(eachFileOnceAndNoneTooLarge(), ::testing::ExitedWithCode(0), "");
}
