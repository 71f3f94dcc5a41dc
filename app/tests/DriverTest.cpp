#include "app/TarvelleAppDelegate.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    std::string answers;
    std::string errors; // the driver's own lines on standard error
    std::vector<std::string> log; // the program's log lines, which share standard error
    int status;
};

// Runs the real driver program on `script`, as an outside check would, with `environment`
// (assignments of the shell's form) put before the command.
Outcome drive(const std::string& script, const std::string& environment = "")
{
    auto dir = std::filesystem::temp_directory_path() /
               ("driver-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script") << script;
    std::string command = environment + " " + std::string(DRIVER_PATH) + " " + (dir / "script").string() + " 2>" +
                          (dir / "errors").string();
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        outcome.answers.append(buffer.data(), n);
    int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(dir / "errors");
    for (std::string line; std::getline(errors, line);) {
        if (line.starts_with("divider: "))
            outcome.log.push_back(line.substr(9));
        else
            outcome.errors += line + "\n";
    }
    std::filesystem::remove_all(dir);
    return outcome;
}

} // namespace

TEST(Driver, SolvesThroughTheLabelsEndToEnd)
{
    auto outcome = drive(R"(text vInLabel
shown currentLabel
set vInLabel Vin: 10V
set r1_value 4.7K 5%
set r2_value 4.7K 5%
call keypadDone
state
text vOutLabel
text vOutHi
text vOutLo
text currentLabel
text powerLabel
shown currentLabel
color r1_value
set vOutLabel Vout: 2.5V
set r1_value ?
call solve
state
text r1_value
color r1_value
advance 0.5
)");
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.answers, "Vin: ?\n0\n1 0\nVout: 5.000V\nHi: 5.250V\nLo: 4.750V\nCurrent: 1.064mA\n"
                               "Power: 10.638mW\n1\n1 1 1 1\n1 0\n?\n1 1 1 1\n");
}

TEST(Driver, TapsReachTheFieldsByTheirLabelsAndRaiseTheSelectorFlag)
{
    auto outcome = drive(R"(set vInLabel Vin: 10V
set r1_value 1K 5%
set r2_value 1K 5%
call keypadDone
tap vOutLabel
state
tap vInLabel
text voltageInstructions
)");
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(outcome.answers, "1 1\n\n");
}

TEST(Driver, NamesTheLineOfEveryMistakeAndExitsNonZero)
{
    auto outcome = drive("text vInLabel\nfly away\ntext nothing\ntap vInHi\ncall explode\nadvance soon\nstate\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.answers, "Vin: ?\n5 0\n");
    EXPECT_NE(outcome.errors.find("line 2: unknown command \"fly\""), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find("line 3: text: no view named \"nothing\""), std::string::npos);
    EXPECT_NE(outcome.errors.find("line 4: tap: \"vInHi\" is neither a control nor inside one"), std::string::npos);
    EXPECT_NE(outcome.errors.find("line 5: call: unknown operation \"explode\""), std::string::npos);
    EXPECT_NE(outcome.errors.find("line 6: advance: expects a number of seconds, not \"soon\""), std::string::npos);
}

TEST(Driver, ReportsTheModelsTheSpinAndTheFrameTimer)
{
    auto outcome = drive(R"(bands r1Model
value r1Model
spin
interval
set vInLabel Vin: 10V
set r1_value 4.7K 5%
set r2_value 47.5 1%
call keypadDone
bands r1Model
bands r2Model
value r2Model
spin
interval
set vInLabel Vin: 2354V
call keypadDone
spin
interval
)");
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(outcome.status, 0);
    // A new model shows 1 kΩ at 5 %; the picker's tolerance row, not the text, makes R2 a 5 % part.
    EXPECT_EQ(outcome.answers, "255,204,153 81,45,12 0,0,0 254,0,0 182,143,8 255,204,153\n"
                               "1000 5\n0\n0.0333333\n"
                               "255,204,153 255,255,0 114,5,222 254,0,0 182,143,8 255,204,153\n"
                               "255,204,153 255,255,0 114,5,222 0,0,0 182,143,8 255,204,153\n"
                               "47.5 5\n0\n0.5\n1\n0.0333333\n");
    EXPECT_EQ(outcome.log, std::vector<std::string>{"Size: 0.128694, boundsWidth: 312.000000, boundsHeight: 426.000000"});
}

TEST(Driver, FrameWritesTheLastPresentedImageAsPng)
{
    const auto png = std::filesystem::temp_directory_path() / "driver-test-frame.png";
    std::filesystem::remove(png);
    auto outcome = drive("set vInLabel Vin: 10V\nset r1_value 4.7K 5%\nset r2_value 4.7K 5%\ncall keypadDone\nframe " +
                         png.string() + "\n");
    EXPECT_EQ(outcome.errors, "");
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // The layout's GL view is 312 × 426 points, drawn at 2 pixels a point.
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    EXPECT_EQ(width, 624);
    EXPECT_EQ(height, 852);
    const auto alpha = [&](int x, int y) {
        const unsigned char* row = cairo_image_surface_get_data(image) + std::ptrdiff_t(y) * cairo_image_surface_get_stride(image);
        return row[x * 4 + 3];
    };
    EXPECT_EQ(alpha(0, 0), 0);
    int opaque = 0;
    for (int y = 0; y < height; ++y)
        opaque += alpha(width / 2, y) == 255;
    EXPECT_GT(opaque, height / 2) << "the middle column crosses both resistors";
    cairo_surface_destroy(image);
    std::filesystem::remove(png);
}

TEST(Driver, NamesWhatIsWrongWithTheSceneWords)
{
    auto outcome = drive("bands r3Model\nvalue\nspin now\ninterval 2\nframe\nframe /nonexistent/folder/f.png\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.answers, "");
    for (const char* expected : {"line 1: bands: no model named \"r3Model\" (r1Model or r2Model)",
                                 "line 2: value: expects a model name", "line 3: spin: takes no arguments",
                                 "line 4: interval: takes no arguments", "line 5: frame: expects the name of a PNG file",
                                 "line 6: frame: cannot write \"/nonexistent/folder/f.png\""})
        EXPECT_NE(outcome.errors.find(expected), std::string::npos) << expected << "\n" << outcome.errors;
}

// glvnd finds no EGL vendor through an empty vendor list, as on a machine without Mesa.
TEST(Driver, WithoutAGLContextTheFiguresWorkAndOneLogLineSaysWhy)
{
    auto outcome = drive(R"(set vInLabel Vin: 2354V
set r1_value 1K 5%
set r2_value 1K 5%
call keypadDone
advance 1
text vOutLabel
spin
bands r1Model
interval
frame nowhere.png
)",
                         "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent");
    if (!outcome.log.empty() && outcome.log[0].starts_with("Size:"))
        GTEST_SKIP() << "this EGL still gives a context without vendors";
    EXPECT_EQ(outcome.answers, "Vout: 1177.000V\n1\n255,204,153 81,45,12 0,0,0 254,0,0 182,143,8 255,204,153\n");
    ASSERT_EQ(outcome.log.size(), 1u);
    EXPECT_NE(outcome.log[0].find("no OpenGL ES 1 context"), std::string::npos) << outcome.log[0];
    EXPECT_NE(outcome.errors.find("line 9: interval: the main screen has no GL view"), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find("line 10: frame: the main screen has no GL view"), std::string::npos) << outcome.errors;
}

TEST(Launch, AMalformedLayoutStopsWithOneMessageAndAFailingStatus)
{
    auto& bundle = foundation::Bundle::mainBundle();
    std::string saved = bundle.resourcePath();
    auto dir = std::filesystem::temp_directory_path() / "launch-test-layouts";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "MainViewController.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>view</key><dict><key>class</key>"
           "<string>Veiw</string></dict></dict></plist>";
    bundle.setResourcePath(dir.string());
    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& line) { lines.push_back(line); });

    struct NeverRuns : ui::EventLoop {
        int run(ui::Application&) override { return 0; }
    } loop;
    registerApplicationClasses();
    int status = ui::UIApplicationMain(0, nullptr, nullptr, TarvelleAppDelegate::className, loop);

    foundation::setLogSink({});
    bundle.setResourcePath(saved);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("layout \"MainViewController\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("entry view: unknown class \"Veiw\""), std::string::npos) << lines[0];
}

TEST(Driver, ThePanelsThroughTheDriverAloneFromTypingToChoosingWhatToCompute)
{
    auto outcome = drive(R"(tap vInLabel
panels
advance 0.125
panels
advance 0.125
panels
text voltageID
tap key1
tap key0
text value
tap done
text vInLabel
panels
advance 0.25
panels
# R1: the picker opens on the model's 1000 ohms at 5 %
tap r1_value
advance 0.25
text resistorID
rows 2
rows 3
selected 0
selected 1
selected 2
selected 3
wheel 0 3
rows 1
wheel 1 1
tap done
text r1_value
advance 0.25
tap r2_value
advance 0.25
text resistorID
wheel 0 3
wheel 1 1
tap done
advance 0.25
text r2_value
text vOutLabel
text vOutHi
text vOutLo
text currentLabel
text powerLabel
state
# Editing Vout, the solved quantity, asks what to compute next
tap vOutLabel
advance 0.25
tap key2
tap done
panels
advance 0.25
panels
tap solve2
text r1_value
color r1_value
state
advance 0.25
panels
)");
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.answers, "KeypadController 0 460 320 460\n"
                               "KeypadController 0 230 320 460\n"
                               "KeypadController 0 0 320 460\n"
                               "Vin\n10\nVin: 10V\n"
                               "KeypadController 0 0 320 460\n" // sliding out, not yet moved; then none
                               "R1\n\u03A9|K|M\n1%|5%\n0\n0\n1\n1\n"
                               ".3|.7\n"
                               "4.7K 5%\n"
                               "R2\n"
                               "4.7K 5%\nVout: 5.000V\nHi: 5.250V\nLo: 4.750V\nCurrent: 1.064mA\nPower: 10.638mW\n"
                               "1 0\n"
                               "KeypadController 0 0 320 460\nSolveController 0 460 320 460\n"
                               "SolveController 0 0 320 460\n"
                               "18.800K\n1 1 0 1\n2 0\n");
}

TEST(Driver, ThePickerWordsNameWhatIsWrong)
{
    auto outcome = drive("rows 0\ntap r1_value\nwheel 9 0\nwheel 0 57\nselected x\nrows\nwheel 0\nselected 0\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.answers, "0\n");
    EXPECT_NE(outcome.errors.find("line 1: rows: no picker is open"), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find("line 3: wheel: the picker has no wheel 9 (it has 4)"), std::string::npos);
    EXPECT_NE(outcome.errors.find("line 4: wheel: wheel 0 has no row 57 (it has 57)"), std::string::npos);
    EXPECT_NE(outcome.errors.find("line 5: selected: expects a wheel, a whole number from 0, not \"x\""), std::string::npos);
    EXPECT_NE(outcome.errors.find("line 6: rows: expects a wheel"), std::string::npos);
    EXPECT_NE(outcome.errors.find("line 7: wheel: expects a row"), std::string::npos);
}

TEST(Driver, KeysWorkThePanelsAsTheWindowsKeysDo)
{
    const auto png = std::filesystem::temp_directory_path() / "driver-test-shot.png";
    std::filesystem::remove(png);
    auto outcome = drive(R"(tap vInLabel
advance 0.3
key 1
key ,
key 5
key .
key 0
key Enter
advance 0.3
text vInLabel
tap r1_value
advance 0.3
key Right
key Down
key Down
key Up
key Enter
advance 0.3
text r1_value
tap r2_value
advance 0.3
key Escape
key Enter
advance 0.3
text r2_value
text vOutLabel
tap vOutLabel
advance 0.3
key 2
key Enter
advance 0.3
key t
advance 0.3
state
key Tab
where vInLabel
shot )" + png.string() + "\n");
    EXPECT_EQ(outcome.status, 1) << "the unknown key";
    EXPECT_EQ(outcome.answers, "Vin: 1.5V\n1.1K 5%\n1.0K 5%\nVout: 0.714V\n2 0\n9 26 138 30\n");
    EXPECT_NE(outcome.errors.find("key: unknown key \"Tab\""), std::string::npos) << outcome.errors;
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 640);
    EXPECT_EQ(cairo_image_surface_get_height(image), 960);
    cairo_surface_destroy(image);
    std::filesystem::remove(png);
}
