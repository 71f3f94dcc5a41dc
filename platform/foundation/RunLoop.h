/// \file The main thread's run loop and its timers, all on the process-wide clock.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace foundation {

class ManualClock;

/// A scheduled action. The run loop keeps a timer alive until it is invalidated
/// or, for a one-shot timer, until it has fired.
class Timer {
public:
    void invalidate() { valid_ = false; }
    bool isValid() const { return valid_; }
    double timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }
    double fireDate() const { return fireDate_; }

private:
    friend class RunLoop;
    Timer(double interval, bool repeats, double fireDate, std::function<void()> action)
        : interval_(interval), repeats_(repeats), fireDate_(fireDate), action_(std::move(action)) {}

    double interval_;
    bool repeats_;
    double fireDate_;
    std::function<void()> action_;
    bool valid_ = true;
};

class RunLoop {
public:
    /// The run loop of the main thread, the only one the program has.
    static RunLoop& main();

    /// Schedules `action` to run `interval` seconds from now, and then every `interval`
    /// seconds when `repeats`. Intervals below 0.1 ms are taken as 0.1 ms.
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void()> action);

    /// Runs, in fire-date order, every timer whose fire date has come by the clock's present.
    /// A repeating timer that fell behind fires once and then keeps its phase.
    void fireDueTimers();

    /// The earliest fire date of a valid timer; infinity when none is scheduled.
    double nextFireDate() const;

    /// Moves `clock` forward by `seconds`, stopping at each fire date on the way to run what
    /// falls due there, so that every tick happens at its own time; `afterEachStop`, when given,
    /// runs after the timers of each stop, as a window draws between them. A repeating timer that
    /// would fall due more than a thousand times on the way fires once at the end, then every
    /// interval from there, as on a run loop that was busy all that time.
    void advance(ManualClock& clock, double seconds, const std::function<void()>& afterEachStop = {});

    /// The number of valid scheduled timers.
    size_t timerCount() const;

    /// Invalidates and drops every timer (for a clean slate between tests).
    void removeAllTimers();

private:
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Timer>> due_; // fireDueTimers' list, kept for its capacity
};

} // namespace foundation
