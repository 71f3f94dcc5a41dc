/// \file The picker's wheels under the pointer and the keys: throws, settling, clicks, notches, arrows.
#include "backend/Pointer.h"
#include "backend/Wheels.h"
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "ui/PickerView.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window with a picker of two wheels of 50 rows; the picker's reports are written down.
struct PickerScreen : ui::PickerViewDataSource, ui::PickerViewDelegate, ::testing::Test {
    foundation::ManualClock clock;
    ui::Window window{ui::Rect{0, 0, 320, 480}};
    std::shared_ptr<ui::View> main = std::make_shared<ui::View>(ui::Rect{0, 20, 320, 460});
    std::shared_ptr<ui::PickerView> picker = std::make_shared<ui::PickerView>(ui::Rect{0, 84, 320, 216});
    std::vector<std::pair<long, long>> reports; // row, component
    backend::Wheels wheels;
    backend::Pointer pointer{wheels};

    PickerScreen()
    {
        foundation::setClock(&clock);
        picker->setDataSource(this);
        picker->setDelegate(this);
        main->addSubview(picker);
        window.addSubview(main);
        picker->selectRow(10, 0, false);
        wheels.setWindow(&window);
    }
    ~PickerScreen() override
    {
        foundation::RunLoop::main().removeAllTimers();
        foundation::setClock(nullptr);
    }
    long numberOfComponentsInPickerView(ui::PickerView&) override { return 2; }
    long pickerViewNumberOfRowsInComponent(ui::PickerView&, long) override { return 50; }
    std::string pickerViewTitleForRow(ui::PickerView&, long row, long) override { return std::to_string(row); }
    void pickerViewDidSelectRow(ui::PickerView&, long row, long component) override { reports.push_back({row, component}); }

    void wait(double seconds) { foundation::RunLoop::main().advance(clock, seconds); }
    // A drag on wheel 0 (window points) in `steps` moves of `dt` seconds each.
    void dragWheel(double fromY, double toY, int steps, double dt)
    {
        pointer.press(window, {40, fromY});
        for (int i = 1; i <= steps; ++i) {
            clock.setNow(clock.now() + dt);
            pointer.move({40, fromY + (toY - fromY) * i / steps});
        }
    }
};

} // namespace

TEST_F(PickerScreen, AThrownWheelRunsOnAndReportsOnceWhereItSettles)
{
    double centre = 20 + 84 + 108;
    dragWheel(centre + 60, centre - 42, 6, 0.02); // 3 rows up in 0.12 s
    pointer.release(window, {40, centre - 42});
    EXPECT_TRUE(reports.empty()) << "nothing is reported while it moves";
    wait(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].second, 0);
    EXPECT_GT(reports[0].first, 13) << "it ran on past where the finger left it";
    EXPECT_EQ(picker->selectedRowInComponent(0), reports[0].first);
    EXPECT_EQ(wheels.position(*picker, 0), reports[0].first);
    EXPECT_EQ(foundation::RunLoop::main().timerCount(), 0u) << "a wheel at rest needs no ticks";
}

TEST_F(PickerScreen, AWheelHeldStillBeforeLettingGoSettlesOnTheNearestRow)
{
    double centre = 20 + 84 + 108;
    dragWheel(centre, centre - 2.2 * backend::Wheels::rowHeight, 10, 0.03);
    clock.setNow(clock.now() + 0.3);
    pointer.release(window, {40, centre - 2.2 * backend::Wheels::rowHeight});
    wait(2);
    EXPECT_EQ(reports, (std::vector<std::pair<long, long>>{{12, 0}}));
}

TEST_F(PickerScreen, AClickBringsTheRowUnderItToTheBandAndAClickOnTheBandChangesNothing)
{
    double centre = 20 + 84 + 108;
    pointer.press(window, {200, centre + backend::Wheels::rowHeight * 1.1});
    pointer.release(window, {200, centre + backend::Wheels::rowHeight * 1.1});
    wait(1);
    EXPECT_EQ(reports, (std::vector<std::pair<long, long>>{{1, 1}}));
    pointer.press(window, {200, centre});
    pointer.release(window, {200, centre});
    wait(1);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(PickerScreen, TheMouseWheelTurnsByNotchesAndStopsAtTheEnds)
{
    double centre = 20 + 84 + 108;
    pointer.scroll(window, {40, centre}, -2); // scrolled down: later rows
    pointer.scroll(window, {40, centre}, -1);
    wait(1);
    EXPECT_EQ(reports, (std::vector<std::pair<long, long>>{{13, 0}}));
    pointer.scroll(window, {40, centre}, 100);
    wait(1);
    EXPECT_EQ(reports.back(), (std::pair<long, long>{0, 0}));
}

TEST_F(PickerScreen, ArrowKeysChooseAWheelAndTurnItAtOnce)
{
    EXPECT_EQ(wheels.focusedComponent(*picker), std::nullopt);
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
    picker->removeFromSuperview();
    picker.reset();
    pointer.release(window, {40, centre - 42});
    wait(2);
    EXPECT_TRUE(reports.empty());
}
