/// \file The packaged key click: format, length, level and balance of resources/sounds/button_down.aiff.
#include "foundation/Bundle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Parses the packaged sound by hand and measures the decoded samples. `readAiff` walks the file's
// chunks, using `bigEndian` for each number, and fills a `Sound`; the test then checks the format
// before it derives length, peak, offset and attack from the samples.
uint32_t bigEndian(const std::string& bytes, size_t pos, size_t count)
{
    uint32_t value = 0;
    // `at()` throws on a truncated file, which fails the test instead of reading past the end.
    for (size_t i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(pos + i));
    return value;
}

struct Sound {
    unsigned channels = 0;
    unsigned bits = 0;
    double rate = 0;
    uint32_t frames = 0;
    std::vector<int16_t> samples;
};

// Reads an uncompressed AIFF file; fails the test on anything else.
Sound readAiff(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Sound sound;
    EXPECT_GE(bytes.size(), 12u);
    if (bytes.size() < 12 || bytes.compare(0, 4, "FORM") != 0 || bytes.compare(8, 4, "AIFF") != 0) {
        ADD_FAILURE() << "not an AIFF file";
        return sound;
    }
    // The size field leaves out the 8 bytes of the "FORM" id and the field itself.
    EXPECT_EQ(bigEndian(bytes, 4, 4), bytes.size() - 8);
    for (size_t pos = 12; pos + 8 <= bytes.size();) {
        std::string id = bytes.substr(pos, 4);
        size_t size = bigEndian(bytes, pos + 4, 4);
        size_t body = pos + 8;
        if (id == "COMM") {
            sound.channels = bigEndian(bytes, body, 2);
            sound.frames = bigEndian(bytes, body + 2, 4);
            sound.bits = bigEndian(bytes, body + 6, 2);
            // The rate is an 80-bit extended float: 15-bit biased exponent, 64-bit mantissa.
            int exponent = static_cast<int>(bigEndian(bytes, body + 8, 2) & 0x7FFF) - 16383 - 63;
            // The mantissa is read as two 32-bit halves. For 44100 it is 44100 * 2^48 and the
            // stored exponent is 16398, so `exponent` is -48 and the rate comes out exact.
            double mantissa = std::ldexp(static_cast<double>(bigEndian(bytes, body + 10, 4)), 32) + bigEndian(bytes, body + 14, 4);
            sound.rate = std::ldexp(mantissa, exponent);
        } else if (id == "SSND") {
            // Two 4-byte fields, the offset and the block size, precede the sample data, hence the
            // 8 below.
            size_t offset = bigEndian(bytes, body, 4);
            for (size_t at = body + 8 + offset; at + 2 <= body + size; at += 2)
                sound.samples.push_back(static_cast<int16_t>(bigEndian(bytes, at, 2)));
        }
        // Chunks are padded to an even length, and the pad byte is not counted in `size`.
        pos = body + size + (size & 1);
    }
    return sound;
}

} // namespace

TEST(KeyClickSound, IsAShortSoftBalancedMonoClick)
{
    auto path = foundation::Bundle::mainBundle().pathForResource("button_down", "aiff");
    ASSERT_TRUE(path);
    Sound sound = readAiff(*path);
    EXPECT_EQ(sound.channels, 1u);
    EXPECT_EQ(sound.bits, 16u);
    EXPECT_EQ(sound.rate, 44100.0);
    ASSERT_EQ(sound.samples.size(), sound.frames);

    double milliseconds = 1000.0 * sound.frames / 44100.0;
    // At 44100 Hz the two limits allow 662 to 1323 frames.
    EXPECT_GE(milliseconds, 15.0);
    EXPECT_LE(milliseconds, 30.0);

    long sum = 0;
    int peak = 0;
    size_t peakAt = 0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        sum += sound.samples[i];
        // The strict comparison keeps the first of equal peaks, which is the one the attack time
        // needs.
        if (std::abs(sound.samples[i]) > peak) {
            peak = std::abs(sound.samples[i]);
            peakAt = i;
        }
    }
    double peakDbfs = 20.0 * std::log10(peak / 32768.0);
    // -12 dB is a peak of about 8231 out of 32768; the tolerance admits roughly 7336 to 9235.
    EXPECT_NEAR(peakDbfs, -12.0, 1.0);
    EXPECT_LT(std::fabs(static_cast<double>(sum) / sound.frames), 1.0) << "DC offset in LSB";
    // The peak must be at sample 132 or earlier.
    EXPECT_LT(1000.0 * peakAt / 44100.0, 3.0) << "the attack should be fast";
    // Silent at both ends, so starting and stopping the click adds no click of its own.
    EXPECT_EQ(sound.samples.front(), 0);
    EXPECT_EQ(sound.samples.back(), 0);
}
