/// \file The picker's wheels under the pointer and the keys: throws, settling, clicks, notches, arrows.
#include "backend/Pointer.h"
#include "backend/Wheels.h"
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "ui/PickerView.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// A window with a picker of two wheels of 50 rows, unless told otherwise; the picker's reports
// are written down.
struct Screen : ui::PickerViewDataSource, ui::PickerViewDelegate {
    // Members are destroyed in reverse order, so the clock outlives the views and wheels declared
    // after it. In the same way wheels must stand before pointer, which is built on it.
    foundation::ManualClock clock;
    ui::Window window{ui::Rect{0, 0, 320, 480}};
    std::shared_ptr<ui::View> main = std::make_shared<ui::View>(ui::Rect{0, 20, 320, 460});
    std::shared_ptr<ui::PickerView> picker = std::make_shared<ui::PickerView>(ui::Rect{0, 84, 320, 216});
    std::vector<std::pair<long, long>> reports; // row, component
    backend::Wheels wheels;
    backend::Pointer pointer{wheels};
    long rows = 50;

    Screen()
    {
        // The clock is replaced first, so that nothing below starts on another one. The data
        // source has to be in place before row 10 is chosen, since the number of rows comes from
        // it. That choice is not reported, so each test begins with reports empty.
        foundation::setClock(&clock);
        picker->setDataSource(this);
        picker->setDelegate(this);
        main->addSubview(picker);
        window.addSubview(main);
        picker->selectRow(10, 0, false);
        wheels.setWindow(&window);
    }
    ~Screen() override
    {
        // The run loop and the clock setting are shared by the whole process. Timers left running
        // could reach into this object after it is gone, and the next screen would inherit them.
        // For the same reason only one Screen may exist at a time.
        foundation::RunLoop::main().removeAllTimers();
        foundation::setClock(nullptr);
    }
    long numberOfComponentsInPickerView(ui::PickerView&) override { return 2; }
    long pickerViewNumberOfRowsInComponent(ui::PickerView&, long) override { return rows; }
    std::string pickerViewTitleForRow(ui::PickerView&, long row, long) override { return std::to_string(row); }
    void pickerViewDidSelectRow(ui::PickerView&, long row, long component) override { reports.push_back({row, component}); }

    void wait(double seconds) { foundation::RunLoop::main().advance(clock, seconds); }
    // A drag on wheel 0 (window points) in `steps` moves of `dt` seconds each.
    void dragWheel(double fromY, double toY, int steps, double dt)
    {
        // The finger stays down when this returns: the caller releases it, or leaves it held on
        // purpose.
        pointer.press(window, {40, fromY}, clock.now());
        for (int i = 1; i <= steps; ++i) {
            // Only the clock is moved here, not the run loop, so each move carries a time dt after
            // the one before. The last step lands exactly on toY.
            clock.setNow(clock.now() + dt);
            pointer.move({40, fromY + (toY - fromY) * i / steps}, clock.now());
        }
    }
};

// Screen is kept apart from the gtest fixture because the plain tests further down build a fresh
// one for each case or flick.
struct PickerScreen : Screen, ::testing::Test {};

} // namespace

TEST_F(PickerScreen, AThrownWheelRunsOnAndReportsOnceWhereItSettles)
{
    // The middle of the band in window points: main starts at 20, the picker at 84 within it, and
    // half its height of 216 is 108, which gives 212.
    double centre = 20 + 84 + 108;
    dragWheel(centre + 60, centre - 42, 6, 0.02); // 3 rows up in 0.12 s
    pointer.release(window, {40, centre - 42}, clock.now());
    EXPECT_TRUE(reports.empty()) << "nothing is reported while it moves";
    wait(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].second, 0);
    // The wheel began on row 10 and the finger carried it 3 rows, so a wheel that merely stopped
    // at the lift would report 13.
    EXPECT_GT(reports[0].first, 13) << "it ran on past where the finger left it";
    EXPECT_EQ(picker->selectedRowInComponent(0), reports[0].first);
    // An exact comparison: the wheel has to come to rest on the row itself, not just close to it.
    EXPECT_EQ(wheels.position(*picker, 0), reports[0].first);
    EXPECT_EQ(foundation::RunLoop::main().timerCount(), 0u) << "a wheel at rest needs no ticks";
}

TEST_F(PickerScreen, AWheelHeldStillBeforeLettingGoSettlesOnTheNearestRow)
{
    double centre = 20 + 84 + 108;
    dragWheel(centre, centre - 2.2 * backend::Wheels::rowHeight, 10, 0.03);
    // The pause separates this from a throw: the finger has been still for 0.3 s when it lifts, so
    // the earlier movement must not carry the wheel on. It lies at 10 + 2.2 = 12.2 and settles on
    // 12.
    clock.setNow(clock.now() + 0.3);
    pointer.release(window, {40, centre - 2.2 * backend::Wheels::rowHeight}, clock.now());
    wait(2);
    EXPECT_EQ(reports, (std::vector<std::pair<long, long>>{{12, 0}}));
}

TEST_F(PickerScreen, AClickBringsTheRowUnderItToTheBandAndAClickOnTheBandChangesNothing)
{
    double centre = 20 + 84 + 108;
    // At x 200 the pointer is over wheel 1, which is still on row 0. A point 1.1 row heights below
    // the centre lies on the next row, so row 1 is reported.
    pointer.press(window, {200, centre + backend::Wheels::rowHeight * 1.1}, clock.now());
    pointer.release(window, {200, centre + backend::Wheels::rowHeight * 1.1}, clock.now());
    wait(1);
    EXPECT_EQ(reports, (std::vector<std::pair<long, long>>{{1, 1}}));
    pointer.press(window, {200, centre}, clock.now());
    pointer.release(window, {200, centre}, clock.now());
    wait(1);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(PickerScreen, TheMouseWheelTurnsByNotchesAndStopsAtTheEnds)
{
    double centre = 20 + 84 + 108;
    // Both scrolls arrive before any time passes, so the second must add to where the first is
    // heading: 10 + 2 + 1 = 13, with one report for the two.
    pointer.scroll(window, {40, centre}, -2); // scrolled down: later rows
    pointer.scroll(window, {40, centre}, -1);
    wait(1);
    EXPECT_EQ(reports, (std::vector<std::pair<long, long>>{{13, 0}}));
    // From row 13, a hundred notches back would lead to -87; the wheel stops at row 0.
    pointer.scroll(window, {40, centre}, 100);
    wait(1);
    EXPECT_EQ(reports.back(), (std::pair<long, long>{0, 0}));
}

TEST_F(PickerScreen, ArrowKeysChooseAWheelAndTurnItAtOnce)
{
    EXPECT_EQ(wheels.focusedComponent(*picker), std::nullopt);
    // With no wheel chosen yet the turn goes to wheel 0, from row 10 to 11.
    wheels.turnFocused(*picker, 1);
    EXPECT_EQ(reports, (std::vector<std::pair<long, long>>{{11, 0}})) << "reported at once, for Enter right after";
    wheels.moveFocus(*picker, 1);
    wheels.moveFocus(*picker, 1);
    EXPECT_EQ(wheels.focusedComponent(*picker), 1) << "there is no third wheel";
    wheels.turnFocused(*picker, -1);
    EXPECT_EQ(reports.size(), 1u) << "wheel 1 is on its first row already";
    wait(1);
    EXPECT_EQ(reports.size(), 1u) << "settling reports nothing more";
}

TEST_F(PickerScreen, APickerTakenAwayWhileItsWheelRunsIsLetGo)
{
    double centre = 20 + 84 + 108;
    dragWheel(centre + 60, centre - 42, 6, 0.02);
    // The picker goes while the press on it is unfinished, so the release below arrives for a
    // wheel that no longer exists.
    picker->removeFromSuperview();
    picker.reset();
    pointer.release(window, {40, centre - 42}, clock.now());
    wait(2);
    EXPECT_TRUE(reports.empty());
}

TEST(Wheels, ASelectionMadeOtherThanByTheMotionEndsTheMotionAtOnce)
{
    double centre = 20 + 84 + 108;
    auto keyTurn = [](Screen& s) { s.wheels.turnFocused(*s.picker, 1); };
    auto click = [&](Screen& s) {
        s.pointer.press(s.window, {40, centre + 40}, s.clock.now());
        s.pointer.release(s.window, {40, centre + 40}, s.clock.now());
    };
    auto fling = [&](Screen& s) {
        s.dragWheel(centre + 60, centre - 42, 6, 0.02);
        s.pointer.release(s.window, {40, centre - 42}, s.clock.now());
    };
    // There is no release here, so the finger is still down when the selection comes.
    auto hold = [&](Screen& s) { s.dragWheel(centre, centre - 60, 3, 0.02); };
    auto select = [](Screen& s) { s.picker->selectRow(5, 0, false); };
    auto reload = [](Screen& s) { s.picker->reloadComponent(0); }; // stays on row 10
    auto userTurn = [](Screen& s) { s.picker->userSelectRow(5, 0); }; // as the driver's wheel word
    struct Case {
        const char* what;
        std::function<void(Screen&)> start, then;
        long row;
        size_t reports; // those of the selection itself
    } cases[] = {
        {"a key turn still drawing, then a selection", keyTurn, select, 5, 0},
        {"a click still moving, then a reload", click, reload, 10, 0},
        {"a throw coasting, then a selection", fling, select, 5, 0},
        {"a drag held, then a selection", hold, select, 5, 0},
        {"a key turn still drawing, then another turn", keyTurn, userTurn, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen screen;
        c.start(screen);
        screen.wait(0.05);
        // Counted after the start, because a key turn reports its own row at once; only what
        // follows is compared.
        auto reportsBefore = screen.reports.size();
        c.then(screen);
        EXPECT_EQ(screen.wheels.position(*screen.picker, 0), c.row) << "drawn on the new row at once";
        EXPECT_FALSE(screen.wheels.isHolding());
        // In the held case this move would drag the wheel off its new row if the hold had survived
        // the selection. In the others no finger is down, and it must change nothing.
        screen.pointer.move({40, centre - 120}, screen.clock.now());
        screen.pointer.release(screen.window, {40, centre - 120}, screen.clock.now());
        screen.wait(3);
        EXPECT_EQ(screen.reports.size(), reportsBefore + c.reports) << "the motion reports nothing after it";
        EXPECT_EQ(screen.picker->selectedRowInComponent(0), c.row);
        EXPECT_EQ(foundation::RunLoop::main().timerCount(), 0u);
    }
}

namespace {

// Where a wheel of 193 rows, on row 10, comes to rest after an upward flick of `distance` points
// at `speed` points a second, its motion events `every` seconds apart and stamped to the
// millisecond as SDL stamps them, handled `together` at a time as the event loop takes what has
// queued (0: all in one pass after the finger has lifted).
long flickEnd(double distance, double speed, double every, int together)
{
    Screen s;
    s.rows = 193;
    // The picker has to be told that the number of rows changed. With 193 rows a long throw has
    // room to end by itself, not at the last row.
    s.picker->reloadAllComponents();
    struct Event {
        double time, y;
    };
    const double start = 1, fromY = 20 + 84 + 108 + 40;
    std::vector<Event> events{{start, fromY}};
    // The bound runs one interval past the end of the movement so that the last event reaches the
    // full distance, where min holds it. For 80 points at 380 a second and 0.016 s apart, the 13th
    // move is at 79.04 and the 14th at 80.
    for (double t = every; t < distance / speed + every; t += every)
        events.push_back({start + t, fromY - std::min(speed * t, distance)});
    events.push_back({events.back().time + 0.004, events.back().y}); // the finger lifts
    for (Event& e : events)
        e.time = std::round(e.time * 1000) / 1000;
    size_t group = together ? size_t(together) : events.size();
    for (size_t first = 0; first < events.size(); first += group) {
        size_t end = std::min(first + group, events.size());
        // The clock goes to the group's last event, so the earlier ones are handled late but keep
        // their own stamps. Speed worked out from the handling times, a microsecond apart, would
        // come out enormous.
        s.wait(events[end - 1].time - s.clock.now()); // they queue until the loop takes them
        for (size_t i = first; i < end; ++i) {
            s.clock.setNow(s.clock.now() + 1e-6); // microseconds apart, as one pass handles them
            ui::Point at{40, events[i].y};
            if (i == 0)
                s.pointer.press(s.window, at, events[i].time);
            else if (i + 1 == events.size())
                s.pointer.release(s.window, at, events[i].time);
            else
                s.pointer.move(at, events[i].time);
        }
    }
    s.wait(5);
    return s.picker->selectedRowInComponent(0);
}

} // namespace

TEST(Wheels, AFlickEndsInTheSamePlaceHoweverItsEventsAreHandled)
{
    long slower = 0;
    for (double speed : {380.0, 520.0, 670.0}) {
        SCOPED_TRACE(::testing::Message() << speed << " points a second");
        // 125 and 60 events a second, handled as they come, two at a time, and all in one pass.
        long ends[] = {flickEnd(80, speed, 0.008, 1), flickEnd(80, speed, 0.016, 1), flickEnd(80, speed, 0.008, 2),
                       flickEnd(80, speed, 0.008, 0), flickEnd(80, speed, 0.016, 0)};
        // One row of difference is allowed, since a slightly different speed can tip the wheel to
        // the neighbouring row.
        auto [lowest, highest] = std::minmax_element(std::begin(ends), std::end(ends));
        EXPECT_LE(*highest - *lowest, 1) << ends[0] << " " << ends[1] << " " << ends[2] << " " << ends[3] << " " << ends[4];
        EXPECT_GT(*lowest, 10 + 3) << "it ran on past where the finger left it";
        EXPECT_LT(*highest, 30) << "a few rows on, far from the end";
        EXPECT_GE(*lowest, slower) << "a faster flick goes no shorter";
        // The shortest run at this speed becomes the floor for the next, which works only because
        // the speeds are listed in rising order.
        slower = *lowest;
    }
}

TEST(Wheels, NoFlickThrowsAWheelFasterThanItsTopSpeed)
{
    // 80 points in a millisecond, in one pass: a throw at the top speed, not to the end.
    EXPECT_LT(flickEnd(80, 80000, 0.001, 0), 40);
    // The second flick is ten times slower and spread over three moves handled one by one, yet
    // ends on the same row because both exceed the limit.
    EXPECT_EQ(flickEnd(80, 80000, 0.001, 0), flickEnd(80, 8000, 0.004, 1)) << "both at the top speed";
}
