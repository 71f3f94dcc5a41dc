/// \file The process-wide clock.
#include "Clock.h"

#include <chrono>

namespace foundation {

namespace {
// Seconds between the Unix epoch and 2001-01-01 00:00:00 UTC.
constexpr double referenceDateSinceUnixEpoch = 978307200.0;

SystemClock systemClock;
Clock* installedClock = &systemClock;
} // namespace

double SystemClock::now() const
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count() - referenceDateSinceUnixEpoch;
}

Clock& clock() { return *installedClock; }

void setClock(Clock* clock) { installedClock = clock ? clock : &systemClock; }

} // namespace foundation
