#include "app/TarvelleAppDelegate.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"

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
