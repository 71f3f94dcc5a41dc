/// \file The main thread's run loop and its timers, all on the process-wide clock.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace foundation {

class ManualClock;

/// A scheduled action. The run loop keeps a timer alive until it is invalidated
/// or, for a one-shot timer, until it has fired.
///
/// A repeating timer whose next firings would change nothing until something else happens (a
/// frame timer over a scene at rest) can be made idle: its schedule stays as it was, but a loop
/// that waits on input need not wake for it (RunLoop::nextWakeDate). Idleness ends as soon as
/// any timer fires or the loop is woken (RunLoop::wakeIdleTimers), since either may have changed
/// what the idle timer's next firing would do.
class Timer {
public:
    void invalidate() { valid_ = false; }
    bool isValid() const { return valid_; }
    /// Its owner says its firings change nothing until the next wake; a new timer is not idle.
    void idleUntilWoken() { idle_ = true; }
    bool isIdle() const { return idle_; }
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
    bool idle_ = false;
};

class RunLoop {
public:
    /// The run loop of the main thread, the only one the program has.
    static RunLoop& main();

    /// Schedules `action` to run `interval` seconds from now, and then every `interval`
    /// seconds when `repeats`. Intervals below 0.1 ms are taken as 0.1 ms.
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void()> action);

    /// Runs, in fire-date order, every timer whose fire date has come by the clock's present,
    /// idle or not. A repeating timer that fell behind fires once and then keeps its phase.
    /// Before each action runs, every timer's idleness ends: the action may change what the
    /// others' next firings would do.
    void fireDueTimers();

    /// The earliest fire date of a valid timer; infinity when none is scheduled.
    double nextFireDate() const;

    /// The earliest fire date of a valid timer that is not idle; infinity when there is none.
    /// A loop that waits on input sleeps until then.
    double nextWakeDate() const;

    /// To be called after every wait on input, whatever ended it, before handling what did:
    /// runs, as fireDueTimers would, each idle timer whose fire date has passed (its skipped
    /// firings fall into this one), so that what it keeps up is as fresh as if it had fired all
    /// along; then ends every timer's idleness, so that what the input changes is seen at their
    /// next firings.
    void wakeIdleTimers();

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
    /// fireDueTimers, or with `idleOnly` only the due timers that are idle.
    void fireDue(bool idleOnly);
    void endIdleness();
    double earliestFireDate(bool withIdle) const;

    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Timer>> due_; // fireDueTimers' list, kept for its capacity
};

} // namespace foundation
