/// \file The log line.
#include "Log.h"

#include "Text.h"

#include <sys/stat.h>
#include <syslog.h>

#include <cstdarg>
#include <cstdio>

namespace foundation {

namespace {

struct Destination {
    std::function<void(const std::string&)> sink;
    bool systemLog = false;
    bool standardError = true;
};

Destination& destination()
{
    static Destination destination;
    return destination;
}

void write(int priority, bool mustBeSeen, const char* fmt, va_list args)
{
    std::string line = formatList(fmt, args);
    const Destination& to = destination();
    if (to.sink) {
        to.sink(line);
        return;
    }
    if (to.systemLog)
        syslog(priority, "%s", line.c_str());
    if (to.standardError || mustBeSeen)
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
    // openlog never fails visibly, and syslog drops lines that no daemon takes: without the
    // socket the journal or a syslog daemon listens on, the lines would be lost.
    struct stat status;
    bool reachable = stat(socketPath, &status) == 0 && S_ISSOCK(status.st_mode);
    if (reachable)
        openlog("divider", LOG_PID, LOG_USER);
    destination().systemLog = reachable;
    destination().standardError = alsoStandardError || !reachable;
    return reachable;
}

void setLogSink(std::function<void(const std::string&)> sink) { destination().sink = std::move(sink); }

} // namespace foundation
