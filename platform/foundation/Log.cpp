/// \file The log line.
#include "Log.h"

#include "Text.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace foundation {

namespace {

struct Destination {
    std::function<void(const std::string&)> sink;
    int systemLog = -1; // a datagram socket connected to the system log's, or -1
    bool standardError = true;
};

Destination& destination()
{
    static Destination destination;
    return destination;
}

// A line as syslog(3) sends it (RFC 3164's form): priority, local time, tag and process id.
bool sendToSystemLog(int socket, int priority, const std::string& line)
{
    time_t now = time(nullptr);
    struct tm local {};
    char stamp[32] = "";
    if (localtime_r(&now, &local))
        strftime(stamp, sizeof stamp, "%b %e %T ", &local);
    std::string message = format("<%d>%sdivider[%d]: %s", LOG_USER | priority, stamp, static_cast<int>(getpid()), line.c_str());
    return send(socket, message.data(), message.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(message.size());
}

void write(int priority, bool mustBeSeen, const char* fmt, va_list args)
{
    std::string line = formatList(fmt, args);
    const Destination& to = destination();
    if (to.sink) {
        to.sink(line);
        return;
    }
    // A line the system log did not take goes to standard error rather than nowhere.
    bool logged = to.systemLog >= 0 && sendToSystemLog(to.systemLog, priority, line);
    if (to.standardError || mustBeSeen || !logged)
        std::fprintf(stderr, "divider: %s\n", line.c_str());
}

} // namespace

void log(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    write(LOG_INFO, false, fmt, args);
    va_end(args);
}

void alert(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    write(LOG_ERR, true, fmt, args);
    va_end(args);
}

bool useSystemLog(bool alsoStandardError, const char* socketPath)
{
    // The lines go to the socket that was checked, not to whichever syslog(3) would choose: a
    // connection that fails here is a log out of reach, said at once instead of lines lost.
    Destination& to = destination();
    if (to.systemLog >= 0)
        close(to.systemLog);
    to.systemLog = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool reachable = to.systemLog >= 0 && std::strlen(socketPath) < sizeof address.sun_path;
    if (reachable) {
        std::strcpy(address.sun_path, socketPath);
        reachable = connect(to.systemLog, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    if (!reachable && to.systemLog >= 0) {
        close(to.systemLog);
        to.systemLog = -1;
    }
    to.standardError = alsoStandardError || !reachable;
    return reachable;
}

void setLogSink(std::function<void(const std::string&)> sink) { destination().sink = std::move(sink); }

} // namespace foundation
