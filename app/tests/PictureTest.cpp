/// \file Pictures of the screen drawn headless by the shot word, against references in app/tests/pictures.
///
/// DIVIDER_UPDATE_PICTURES=1 rewrites the references from what is drawn now (see the README).
#include "app/tests/DriverRun.h"
#include "foundation/tests/TemporaryFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A channel may differ by this much (of 255) before its pixel counts as different: the
// blending of text and of the 3-D view may round a little differently elsewhere.
constexpr int channelTolerance = 3;
// This many different pixels are still taken for noise, edges that antialias a little
// differently; a text moved by a point, a colour changed or a band moved by a row differs in
// thousands.
constexpr int allowedDifferentPixels = 500;

Surface readPng(const std::filesystem::path& path)
{
    return Surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
}

std::uint32_t pixel(cairo_surface_t* surface, int x, int y)
{
    const unsigned char* row = cairo_image_surface_get_data(surface) + std::ptrdiff_t(y) * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

std::string argb(std::uint32_t p)
{
    return std::to_string(p >> 24) + "," + std::to_string(p >> 16 & 255) + "," + std::to_string(p >> 8 & 255) + "," +
           std::to_string(p & 255);
}

// Draws the screen after `script` and compares it with the reference picture `name`.png; a
// picture that differs is kept in the build folder, beside a map of where it differs.
void expectPicture(const std::string& name, const std::string& script)
{
    TemporaryFolder folder("picture-test");
    const auto drawnPath = folder / "drawn.png";
    Outcome outcome = drive(script + "shot " + drawnPath.string() + "\n");
    ASSERT_EQ(outcome.errors, "");
    ASSERT_EQ(outcome.status, 0);
    Surface drawn = readPng(drawnPath);
    ASSERT_EQ(cairo_surface_status(drawn.get()), CAIRO_STATUS_SUCCESS);

    const std::filesystem::path reference = std::filesystem::path(PICTURES_DIR) / (name + ".png");
    if (std::getenv("DIVIDER_UPDATE_PICTURES")) {
        std::filesystem::copy_file(drawnPath, reference, std::filesystem::copy_options::overwrite_existing);
        std::printf("rewrote %s\n", reference.c_str());
        return;
    }
    Surface expected = readPng(reference);
    ASSERT_EQ(cairo_surface_status(expected.get()), CAIRO_STATUS_SUCCESS)
        << "no reference " << reference << ": DIVIDER_UPDATE_PICTURES=1 makes it";
    const int width = cairo_image_surface_get_width(drawn.get()), height = cairo_image_surface_get_height(drawn.get());
    ASSERT_EQ(cairo_image_surface_get_width(expected.get()), width);
    ASSERT_EQ(cairo_image_surface_get_height(expected.get()), height);

    Surface map(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    auto* mapPixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(map.get()));
    const int mapStride = cairo_image_surface_get_stride(map.get()) / 4;
    int different = 0;
    std::string first;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t a = pixel(drawn.get(), x, y), b = pixel(expected.get(), x, y);
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
            bool differs = worst > channelTolerance;
            // Differences in red over the picture, faded.
            mapPixels[y * mapStride + x] = differs ? 0xffff0000u : 0xff000000u | (b >> 2 & 0x3f3f3fu);
            if (differs && different++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): reference " + argb(b) + ", drawn " + argb(a);
        }
    }
    cairo_surface_mark_dirty(map.get());
    if (different > allowedDifferentPixels) {
        std::filesystem::create_directories(FAILED_PICTURES_DIR);
        const std::filesystem::path kept = std::filesystem::path(FAILED_PICTURES_DIR) / (name + ".png");
        const std::filesystem::path where = std::filesystem::path(FAILED_PICTURES_DIR) / (name + "-differences.png");
        std::filesystem::copy_file(drawnPath, kept, std::filesystem::copy_options::overwrite_existing);
        cairo_surface_write_to_png(map.get(), where.c_str());
        ADD_FAILURE() << name << ": " << different << " pixels differ by more than " << channelTolerance
                      << " in a channel (at most " << allowedDifferentPixels << " may); the first at " << first
                      << "\n  drawn: " << kept.string() << "\n  where: " << where.string();
    }
}

// Vin typed, R1 and R2 given: Vout computed with its bounds, the current and the power.
const std::string calculated = "set vInLabel Vin: 12V\nset r1_value 1.2K 5%\nset r2_value 4.7K 5%\ncall keypadDone\nadvance 1\n";

} // namespace

TEST(Picture, TheMainScreenAfterACalculation) { expectPicture("main-screen", calculated); }

TEST(Picture, TheKeypadWithAFigureTyped)
{
    expectPicture("keypad", calculated + "tap vInLabel\nadvance 0.3\nkey 1\nkey 2\nkey .\nkey 5\n");
}

TEST(Picture, ThePickerOnAValueTurnedTo)
{
    expectPicture("picker", calculated + "tap r1_value\nadvance 0.3\nwheel 0 3\nkey Right\nadvance 1\n");
}

TEST(Picture, AFrameOfTheSpin)
{
    expectPicture("spin", "set vInLabel Vin: 2354V\nset r1_value 1.2K 5%\nset r2_value 4.7K 5%\ncall keypadDone\nadvance 1.5\n");
}

// The circuit panel turned to a load, with the feedback pin chosen; then the main screen with the
// load on the tap and the circuit's figures.
TEST(Picture, TheCircuitPanel)
{
    expectPicture("circuit", calculated + "key c\nadvance 0.3\ntap mode1\nwheel 0 10\nwheel 1 5\nadvance 1\n");
}

TEST(Picture, TheMainScreenWithALoad)
{
    expectPicture("main-screen-loaded", calculated + "key c\nadvance 0.3\nwheel 0 10\ntap done\nadvance 1\n");
}

// An adjust-pin regulator's output from R1 and R2: Vin plays no part.
TEST(Picture, TheMainScreenAsARegulator)
{
    expectPicture("main-screen-regulator", "set r1_value 240 5%\nset r2_value 720 5%\ncall keypadDone\nkey c\nadvance 0.3\n"
                                           "tap mode2\nwheel 1 11\nwheel 2 6\nwheel 3 5\ntap done\nadvance 1\n");
}

// The best pairs of an adjust-pin regulator, 1.25 V ± 4 % and 50 µA, for 5 V, R1 + R2 from 100 Ω:
// the request names Vref and the least current through R1 that the pairs keep.
TEST(Picture, TheBestPairsOfARegulator)
{
    expectPicture("best-pairs-regulator", "set vOutLabel Vout: 5V\nkey c\nadvance 0.3\ntap mode2\nwheel 1 11\nwheel 2 6\n"
                                          "wheel 3 5\ntap done\nadvance 1\nkey p\nadvance 0.3\nwheel 1 2\nadvance 1\n");
}

TEST(Picture, TheHelpPanel) { expectPicture("help", "key F1\nadvance 1\n"); }

// At a scale that is not a whole number text is shaped for the pixels it covers and the 3-D view
// is drawn at its own pixel size; a picture scaled from another would blur both.
TEST(Picture, TheMainScreenAtOneAndAHalf) { expectPicture("main-screen-1.5", "scale 1.5\n" + calculated); }

TEST(Picture, ThePickerAtOneAndAHalf)
{
    expectPicture("picker-1.5", "scale 1.5\n" + calculated + "tap r1_value\nadvance 0.3\nwheel 0 3\nkey Right\nadvance 1\n");
}

// The geometric check of every screen: no key hint comes near a figure or another text, no
// two texts side by side run into each other, none reaches the screen's sides; at 1, where
// pixels are fewest, and at 2. The selector and the picker are opened by keys, so their focus
// rings are drawn too.
TEST(Picture, NoKeyHintOrTextCrowdsAnotherOnAnyScreen)
{
    const std::vector<std::pair<std::string, std::string>> screens = {
        {"the main screen after a calculation", ""},
        {"the keypad", "tap vInLabel\nadvance 0.3\nkey 1\nkey 2\n"},
        {"the picker", "tap r1_value\nadvance 0.3\n"},
        {"the selector", "tap vOutLabel\nadvance 0.3\nkey Enter\nadvance 0.3\n"},
        {"the best pairs", "key p\nadvance 0.3\n"},
        {"the best pairs at 1%", "key p\nadvance 0.3\nkey Down\nadvance 1\n"},
        {"the circuit panel at the adjust pin", "key c\nadvance 0.3\ntap mode2\nadvance 1\n"},
        {"the best pairs of a regulator", "key c\nadvance 0.3\ntap mode2\ntap done\nadvance 1\nkey p\nadvance 1\n"},
        {"the help", "key F1\nadvance 0.3\n"},
    };
    for (const char* scale : {"1", "2"})
        for (const auto& [screen, script] : screens) {
            Outcome outcome = drive(std::string("scale ") + scale + "\n" + calculated + script + "crowded\n");
            EXPECT_EQ(outcome.errors, "") << screen << " at " << scale;
            EXPECT_EQ(outcome.answers, "") << screen << " at " << scale;
        }
}
