/// \file The log line: one line of text to the system log (standard error unless redirected).
#pragma once

#include <functional>
#include <string>

namespace foundation {

/// Writes one printf-style formatted line to the log.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Sends every later log line to `sink` instead of standard error; an empty sink restores it.
void setLogSink(std::function<void(const std::string&)> sink);

} // namespace foundation
