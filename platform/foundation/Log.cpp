/// \file The log line.
#include "Log.h"

#include "Text.h"

#include <cstdarg>
#include <cstdio>

namespace foundation {

namespace {
std::function<void(const std::string&)>& logSink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}
} // namespace

void log(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string line = formatList(fmt, args);
    va_end(args);
    if (logSink())
        logSink()(line);
    else
        std::fprintf(stderr, "divider: %s\n", line.c_str());
}

void setLogSink(std::function<void(const std::string&)> sink) { logSink() = std::move(sink); }

} // namespace foundation
