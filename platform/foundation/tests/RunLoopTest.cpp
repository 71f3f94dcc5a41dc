/// \file Timers on the run loop and the manual clock: repeats, one-shots, invalidation, order, catching up.
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <vector>

using namespace foundation;

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override { setClock(&clock_); }
    void TearDown() override
    {
        loop_.removeAllTimers();
        setClock(nullptr);
    }
    ManualClock clock_{100.0};
    RunLoop loop_;
};

TEST_F(RunLoopTest, RepeatingTimerTicksAtEachIntervalOnTheManualClock)
{
    std::vector<double> ticks;
    loop_.scheduleTimer(0.5, true, [&] { ticks.push_back(clock_.now()); });
    loop_.advance(clock_, 1.6);
    EXPECT_EQ(ticks, (std::vector<double>{100.5, 101.0, 101.5}));
    EXPECT_DOUBLE_EQ(clock_.now(), 101.6);
    EXPECT_DOUBLE_EQ(loop_.nextFireDate(), 102.0);
}

TEST_F(RunLoopTest, OneShotTimerFiresOnceAndLeaves)
{
    int fired = 0;
    loop_.scheduleTimer(0.25, false, [&] { ++fired; });
    loop_.advance(clock_, 0.24);
    EXPECT_EQ(fired, 0);
    loop_.advance(clock_, 0.01);
    EXPECT_EQ(fired, 1);
    loop_.advance(clock_, 5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(loop_.timerCount(), 0u);
}

TEST_F(RunLoopTest, InvalidatedTimerNeverFiresAgainEvenFromItsOwnAction)
{
    int fired = 0;
    std::shared_ptr<Timer> timer;
    timer = loop_.scheduleTimer(0.1, true, [&] {
        ++fired;
        timer->invalidate();
    });
    loop_.advance(clock_, 1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, TimersFireInFireDateOrderAndCanScheduleOthers)
{
    std::vector<int> order;
    loop_.scheduleTimer(0.3, false, [&] { order.push_back(3); });
    loop_.scheduleTimer(0.1, false, [&] {
        order.push_back(1);
        loop_.scheduleTimer(0.1, false, [&] { order.push_back(2); });
    });
    loop_.advance(clock_, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RunLoopTest, ATimerThatFellBehindFiresOnceAndKeepsItsPhase)
{
    int fired = 0;
    loop_.scheduleTimer(1.0, true, [&] { ++fired; });
    clock_.setNow(105.5); // a jump, as after the machine slept
    loop_.fireDueTimers();
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(loop_.nextFireDate(), 106.0);
}

// Stepping through every tick of a long advance would never end: a timer that would fall due
// many times on the way runs as on a run loop that was busy all the while, once, then re-armed.
TEST_F(RunLoopTest, AHugeAdvanceRunsAManyTimesDueTimerOnceAndOthersAtTheirTimes)
{
    std::vector<double> frames, slides;
    loop_.scheduleTimer(1.0 / 30, true, [&] { frames.push_back(clock_.now()); });
    loop_.scheduleTimer(0.25, false, [&] { slides.push_back(clock_.now()); });
    loop_.advance(clock_, 1e7);
    EXPECT_EQ(frames, std::vector<double>{100 + 1e7});
    EXPECT_EQ(slides, std::vector<double>{100.25});
    EXPECT_DOUBLE_EQ(loop_.nextFireDate(), 100 + 1e7 + 1.0 / 30);
    loop_.advance(clock_, 0.1);
    EXPECT_EQ(frames.size(), 4u) << "ordinary ticks again from there";
}

TEST_F(RunLoopTest, AClockSoFarOnThatTheIntervalIsLostInItsRoundingStillEndsTheAdvance)
{
    clock_.setNow(1e15);
    int fired = 0;
    loop_.scheduleTimer(1.0 / 30, true, [&] { ++fired; });
    loop_.advance(clock_, 1e300);
    EXPECT_EQ(fired, 1);
    EXPECT_GT(loop_.nextFireDate(), clock_.now());
    loop_.advance(clock_, 1);
    EXPECT_EQ(fired, 1) << "no date an interval later can be told from now";
}
