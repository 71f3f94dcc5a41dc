/// \file The log line: one line of text to the system log, or to standard error.
#pragma once

#include <functional>
#include <string>

namespace foundation {

/// Writes one printf-style formatted line to the log.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Writes a line the user must see to act on (a layout that cannot be loaded, no display): to
/// the log, and to standard error even while the log goes to the system log only.
void alert(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Sends later log lines to the system log through its socket at `socketPath` (tests name
/// another), as syslog(3) would, and to standard error as well when `alsoStandardError` is set,
/// when no socket there takes a connection, or for a line it does not take. Until this is called,
/// log lines go to standard error only, as the driver's and the tests' do. Returns whether the
/// system log was reached.
bool useSystemLog(bool alsoStandardError, const char* socketPath = "/dev/log");

/// Sends every later log line to `sink` instead of standard error; an empty sink restores it.
void setLogSink(std::function<void(const std::string&)> sink);

} // namespace foundation
