/// \file Timers on the main run loop.
#include "RunLoop.h"

#include "Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace foundation {

namespace {
constexpr double minimumInterval = 0.0001;
}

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

void RunLoop::fireDueTimers()
{
    double now = clock().now();
    // Each timer fires at most once per call, so a timer that reschedules itself cannot spin here.
    std::vector<std::shared_ptr<Timer>> due;
    for (auto& timer : timers_)
        if (timer->valid_ && timer->fireDate_ <= now)
            due.push_back(timer);
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a->fireDate_ < b->fireDate_; });
    for (auto& timer : due) {
        if (!timer->valid_)
            continue;
        if (timer->repeats_) {
            double behind = std::floor((now - timer->fireDate_) / timer->interval_);
            timer->fireDate_ += (behind + 1) * timer->interval_;
        } else {
            timer->valid_ = false;
        }
        auto action = timer->action_; // the action may invalidate or drop its own timer
        action();
    }
    std::erase_if(timers_, [](auto& timer) { return !timer->valid_; });
}

double RunLoop::nextFireDate() const
{
    double next = std::numeric_limits<double>::infinity();
    for (auto& timer : timers_)
        if (timer->valid_)
            next = std::min(next, timer->fireDate_);
    return next;
}

void RunLoop::advance(ManualClock& clock, double seconds, const std::function<void()>& afterEachStop)
{
    double target = clock.now() + seconds;
    for (double next = nextFireDate(); next <= target; next = nextFireDate()) {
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
