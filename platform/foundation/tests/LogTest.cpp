/*
 * Sends one ordinary log line and one alert through the logger and checks which of three places
 * they reach: standard error, a system log socket or a sink. The fixture plays the system log
 * itself with a datagram socket in a folder of its own, so the result does not depend on a daemon
 * of the machine. The logger's destination outlives a test, so TearDown sets it back and the sink
 * test takes its sink away again.
 */
#include "foundation/Log.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder with a listening datagram socket, as a syslog daemon or the journal keeps at
// /dev/log, and a plain file beside it.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder_ = fs::temp_directory_path() / ("log-test-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "plain") << "not a socket";
        socket_ = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, (folder_ / "log").c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // A socket file that no one listens on any more, as a stopped daemon leaves behind.
        int left = ::socket(AF_UNIX, SOCK_DGRAM, 0);
        // strncpy fills the rest of the field with zeros, so nothing of the first path is left
        // behind the second.
        std::strncpy(address.sun_path, (folder_ / "stale").c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(left);
    }
    // The lines the listening socket has received, without waiting.
    std::vector<std::string> received() const
    {
        std::vector<std::string> lines;
        char buffer[4096];
        // Each recv takes one whole datagram, so one element is one message. On an empty queue
        // MSG_DONTWAIT makes it return -1, which ends the loop.
        for (ssize_t got; (got = ::recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT)) >= 0;)
            lines.emplace_back(buffer, static_cast<size_t>(got));
        return lines;
    }
    void TearDown() override
    {
        foundation::useSystemLog(false, (folder_ / "missing").c_str()); // standard error only, as at start
        ::close(socket_);
        fs::remove_all(folder_);
    }
    // What one log line and one alert write to standard error.
    static std::string standardErrorOfALogLineAndAnAlert()
    {
        ::testing::internal::CaptureStderr();
        foundation::log("Size: %d", 1);
        foundation::alert("layout %s cannot be loaded", "\"X\"");
        return ::testing::internal::GetCapturedStderr();
    }
    fs::path folder_;
    int socket_ = -1;
};

TEST_F(LogTest, StandardErrorGetsLogLinesOnlyWhenAskedOrWhenTheSystemLogIsOutOfReach)
{
    const std::string both = "divider: Size: 1\ndivider: layout \"X\" cannot be loaded\n";
    const std::string alertOnly = "divider: layout \"X\" cannot be loaded\n";
    struct Case {
        const char* socket;
        bool verbose;
        bool reached;
        const std::string& standardError;
    } cases[] = {
        {"log", false, true, alertOnly},
        {"log", true, true, both},
        {"missing", false, false, both},
        {"plain", false, false, both},
        {"stale", false, false, both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.socket) + (c.verbose ? ", verbose" : ""));
        EXPECT_EQ(foundation::useSystemLog(c.verbose, (folder_ / c.socket).c_str()), c.reached);
        EXPECT_EQ(standardErrorOfALogLineAndAnAlert(), c.standardError);
        // Both lines reach the socket whether or not the case is verbose. Reading them also
        // empties the queue, so the next case counts from zero.
        EXPECT_EQ(received().size(), c.reached ? 2u : 0u);
    }
}

TEST_F(LogTest, TheSystemLogGetsItsLinesAtTheSocketItWasGivenAsSyslogFormsThem)
{
    ASSERT_TRUE(foundation::useSystemLog(false, (folder_ / "log").c_str()));
    standardErrorOfALogLineAndAnAlert();
    std::vector<std::string> lines = received();
    ASSERT_EQ(lines.size(), 2u);
    // <facility user (8) + priority>, the local time as "Dec 19 05:41:07 ", the tag and process id.
    const std::string tag = " divider[" + std::to_string(getpid()) + "]: ";
    // 14 is facility 8 plus 6, informational, for the log line; 11 is 8 plus 3, error, for the
    // alert.
    struct Expected {
        const char* priority;
        std::string message;
    } expected[] = {{"<14>", "Size: 1"}, {"<11>", "layout \"X\" cannot be loaded"}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_TRUE(lines[i].starts_with(expected[i].priority));
        EXPECT_TRUE(lines[i].ends_with(tag + expected[i].message));
        // 15 is the length of "Dec 19 05:41:07"; the space after it is counted in the tag. The
        // exact size rules out anything extra between the parts checked above.
        EXPECT_EQ(lines[i].size(), std::string(expected[i].priority).size() + 15 + tag.size() + expected[i].message.size());
    }
}

TEST_F(LogTest, BeforeTheSystemLogIsChosenLinesGoToStandardError)
{
    EXPECT_EQ(standardErrorOfALogLineAndAnAlert(), "divider: Size: 1\ndivider: layout \"X\" cannot be loaded\n");
}

TEST_F(LogTest, ASinkTakesEveryLineInsteadOfStandardError)
{
    // Verbose with a socket in reach would print both lines to standard error, so the empty
    // capture below shows that the sink comes first.
    foundation::useSystemLog(true, (folder_ / "log").c_str());
    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& line) { lines.push_back(line); });
    std::string standardError = standardErrorOfALogLineAndAnAlert();
    // The sink refers to the local `lines`, so it must be gone before the test returns.
    foundation::setLogSink({});
    EXPECT_EQ(standardError, "");
    EXPECT_EQ(lines, (std::vector<std::string>{"Size: 1", "layout \"X\" cannot be loaded"}));
}

} // namespace
