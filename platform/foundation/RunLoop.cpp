/// \file Timers on the main run loop.
#include "RunLoop.h"

#include "Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace foundation {

namespace {
constexpr double minimumInterval = 0.0001;
// Beyond this many ticks within one advance, a repeating timer is not stepped through tick by tick.
constexpr double maxTicksPerAdvance = 1000;
} // namespace

RunLoop& RunLoop::main()
{
    static RunLoop loop;
    return loop;
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats, std::function<void()> action)
{
    interval = std::max(interval, minimumInterval);
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, clock().now() + interval, std::move(action)));
    timers_.push_back(timer);
    return timer;
}

void RunLoop::fireDueTimers() { fireDue(false); }

void RunLoop::wakeIdleTimers()
{
    fireDue(true);
    endIdleness();
}

void RunLoop::endIdleness()
{
    for (auto& timer : timers_)
        timer->idle_ = false;
}

void RunLoop::fireDue(bool idleOnly)
{
    double now = clock().now();
    if (nextFireDate() > now)
        return;
    // Each timer fires at most once per call, so a timer that reschedules itself cannot spin here.
    // The list is kept between calls (a tick allocates nothing), and taken while in use, so an
    // action that runs the timers itself gets a list of its own.
    std::vector<std::shared_ptr<Timer>> due;
    due.swap(due_);
    for (auto& timer : timers_)
        if (timer->valid_ && timer->fireDate_ <= now && (timer->idle_ || !idleOnly))
            due.push_back(timer);
    if (due.size() > 1)
        std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a->fireDate_ < b->fireDate_; });
    for (auto& timer : due) {
        if (!timer->valid_)
            continue;
        if (timer->repeats_) {
            double behind = std::floor((now - timer->fireDate_) / timer->interval_);
            timer->fireDate_ += (behind + 1) * timer->interval_;
            // So far on that the interval is lost in the clock's rounding: the nearest later date.
            if (timer->fireDate_ <= now)
                timer->fireDate_ = std::nextafter(now, std::numeric_limits<double>::infinity());
        } else {
            timer->valid_ = false;
        }
        endIdleness();
        auto action = timer->action_; // the action may invalidate or drop its own timer
        action();
    }
    due.clear();
    due_.swap(due);
    std::erase_if(timers_, [](auto& timer) { return !timer->valid_; });
}

double RunLoop::nextFireDate() const { return earliestFireDate(true); }

double RunLoop::nextWakeDate() const { return earliestFireDate(false); }

double RunLoop::earliestFireDate(bool withIdle) const
{
    double next = std::numeric_limits<double>::infinity();
    for (auto& timer : timers_)
        if (timer->valid_ && (withIdle || !timer->idle_))
            next = std::min(next, timer->fireDate_);
    return next;
}

void RunLoop::advance(ManualClock& clock, double seconds, const std::function<void()>& afterEachStop)
{
    const double target = clock.now() + seconds;
    for (;;) {
        // A repeating timer that would fall due many times on the way runs as on a run loop that
        // was busy all the while: once, at the end, then re-armed from there.
        for (auto& timer : timers_)
            if (timer->valid_ && timer->repeats_ && (target - timer->fireDate_) / timer->interval_ > maxTicksPerAdvance)
                timer->fireDate_ = target;
        const double next = nextFireDate();
        if (next > target)
            break;
        clock.setNow(std::max(clock.now(), next));
        fireDueTimers();
        if (afterEachStop)
            afterEachStop();
    }
    clock.setNow(target);
}

size_t RunLoop::timerCount() const
{
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return t->valid_; }));
}

void RunLoop::removeAllTimers()
{
    for (auto& timer : timers_)
        timer->valid_ = false;
    timers_.clear();
}

} // namespace foundation
