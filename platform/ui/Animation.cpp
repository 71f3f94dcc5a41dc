/// \file Frame animations: the animation being collected, the running ones, their curve and end.
#include "ui/View.h"

#include "foundation/Clock.h"
#include "foundation/RunLoop.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

namespace {

constexpr double defaultDuration = 0.2;
// Moving views are redrawn at the display's refresh rate.
constexpr double refreshInterval = 1.0 / 60;

// One committed animation: its views move together, and it stops once.
struct Animation {
    std::string animationID;
    void* context = nullptr;
    double start = 0;
    double duration = 0;
    std::shared_ptr<void> delegate; // kept until the did-stop call has been made
    View::AnimationDidStop didStop;
    size_t views = 0;     // views it still moves
    bool finished = true; // false once one of its views was taken from it early
    std::weak_ptr<foundation::Timer> end; // fires at start + duration; its action holds this animation
};

// The animation between begin and commit.
struct Collecting {
    std::string animationID;
    void* context = nullptr;
    double duration = defaultDuration;
    std::shared_ptr<void> delegate;
    View::AnimationDidStop didStop;
    std::vector<std::pair<View*, Rect>> changes; // each view once, with where it was drawn before
};

struct Moving {
    std::shared_ptr<Animation> animation;
    Rect from;
};

struct State {
    std::optional<Collecting> collecting;
    std::map<View*, Moving, std::less<>> moving;
    std::shared_ptr<foundation::Timer> refresh;
};

// Never destroyed: views that outlive the static objects still look here when they go.
State& state()
{
    static State& s = *new State;
    return s;
}

// The default timing curve: the cubic Bézier through (0, 0), (0.42, 0), (0.58, 1), (1, 1).
// x(u) rises monotonically, so bisection finds the u of a given time.
double easeInEaseOut(double t)
{
    auto bezier = [](double u, double p1, double p2) {
        double v = 1 - u;
        return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
    };
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1; // exactly: a view at rest is drawn where its frame says
    double lo = 0, hi = 1;
    for (int i = 0; i < 50; ++i) {
        double mid = (lo + hi) / 2;
        (bezier(mid, 0.42, 0.58) < t ? lo : hi) = mid;
    }
    return bezier((lo + hi) / 2, 0, 1);
}

void stopRefreshWhenIdle()
{
    State& s = state();
    if (s.moving.empty() && s.refresh) {
        s.refresh->invalidate();
        s.refresh.reset();
    }
}

void startRefresh()
{
    State& s = state();
    if (s.refresh && s.refresh->isValid())
        return;
    s.refresh = foundation::RunLoop::main().scheduleTimer(refreshInterval, true, [] {
        for (View* view : View::movingViews())
            view->setNeedsDisplay();
    });
}

// Ends `animation` and makes its did-stop call; the animation's views have left it already.
void stop(const std::shared_ptr<Animation>& animation, bool finished)
{
    if (auto end = animation->end.lock())
        end->invalidate();
    stopRefreshWhenIdle();
    std::shared_ptr<void> delegate = std::move(animation->delegate);
    if (delegate && animation->didStop)
        animation->didStop(animation->animationID, finished, animation->context);
}

// Takes `view` from the animation that moves it; returns that animation when it moves nothing more.
std::shared_ptr<Animation> takeFromItsAnimation(const View* view)
{
    State& s = state();
    auto it = s.moving.find(view);
    if (it == s.moving.end())
        return nullptr;
    std::shared_ptr<Animation> animation = std::move(it->second.animation);
    s.moving.erase(it);
    animation->finished = false;
    return --animation->views == 0 ? animation : nullptr;
}

void runToEnd(const std::shared_ptr<Animation>& animation)
{
    State& s = state();
    std::vector<View*> arrived;
    for (auto it = s.moving.begin(); it != s.moving.end();) {
        if (it->second.animation == animation) {
            arrived.push_back(it->first);
            it = s.moving.erase(it);
        } else {
            ++it;
        }
    }
    for (View* view : arrived)
        view->setNeedsDisplay();
    stop(animation, animation->finished);
}

} // namespace

Rect View::presentationFrame() const
{
    State& s = state();
    auto it = s.moving.find(this);
    if (it == s.moving.end())
        return frame_;
    const Animation& animation = *it->second.animation;
    double t = animation.duration > 0 ? (foundation::clock().now() - animation.start) / animation.duration : 1;
    double p = easeInEaseOut(std::clamp(t, 0.0, 1.0));
    const Rect& a = it->second.from;
    auto mix = [p](double from, double to) { return from + (to - from) * p; };
    return {mix(a.x, frame_.x), mix(a.y, frame_.y), mix(a.width, frame_.width), mix(a.height, frame_.height)};
}

void View::frameDidChange(const Rect& drawnBefore)
{
    State& s = state();
    if (s.collecting) {
        auto& changes = s.collecting->changes;
        if (std::none_of(changes.begin(), changes.end(), [this](auto& change) { return change.first == this; }))
            changes.emplace_back(this, drawnBefore);
        return;
    }
    if (auto emptied = takeFromItsAnimation(this))
        stop(emptied, false);
}

void View::forgetAnimations(const View* view)
{
    State& s = state();
    if (s.collecting)
        std::erase_if(s.collecting->changes, [view](auto& change) { return change.first == view; });
    // No did-stop call from inside a destructor: an emptied animation still stops at its end time.
    takeFromItsAnimation(view);
    stopRefreshWhenIdle();
}

std::vector<View*> View::movingViews()
{
    std::vector<View*> views;
    for (auto& [view, moving] : state().moving)
        views.push_back(view);
    return views;
}

void View::beginAnimations(std::string animationID, void* context)
{
    state().collecting = Collecting{std::move(animationID), context, defaultDuration, nullptr, nullptr, {}};
}

void View::setAnimationDuration(double seconds)
{
    if (auto& collecting = state().collecting)
        collecting->duration = std::max(seconds, 0.0);
}

void View::setAnimationDelegate(std::shared_ptr<void> delegate)
{
    if (auto& collecting = state().collecting)
        collecting->delegate = std::move(delegate);
}

void View::setAnimationDidStopSelector(AnimationDidStop didStop)
{
    if (auto& collecting = state().collecting)
        collecting->didStop = std::move(didStop);
}

void View::commitAnimations()
{
    State& s = state();
    if (!s.collecting)
        return;
    Collecting collected = std::move(*s.collecting);
    s.collecting.reset();

    auto animation = std::make_shared<Animation>();
    animation->animationID = std::move(collected.animationID);
    animation->context = collected.context;
    animation->start = foundation::clock().now();
    animation->duration = collected.duration;
    animation->delegate = std::move(collected.delegate);
    animation->didStop = std::move(collected.didStop);
    std::vector<std::shared_ptr<Animation>> cutShort;
    for (auto& [view, from] : collected.changes) {
        if (auto emptied = takeFromItsAnimation(view))
            cutShort.push_back(std::move(emptied));
        s.moving[view] = {animation, from};
        ++animation->views;
    }
    // The timer keeps the animation until it stops, also when no view is left in it.
    animation->end = foundation::RunLoop::main().scheduleTimer(animation->duration, false,
                                                               [animation] { runToEnd(animation); });
    if (animation->views > 0)
        startRefresh();
    // Last, with the new animation in place: these calls may start or end other animations.
    for (auto& older : cutShort)
        stop(older, false);
}

} // namespace ui
