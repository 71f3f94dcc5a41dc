/// \file Timers on the run loop and the manual clock: repeats, one-shots, invalidation, order, catching up.
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <limits>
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

// A frame timer over a scene at rest: it idles itself at every firing, as its owner would.
class IdleTimerTest : public RunLoopTest {
protected:
    void SetUp() override
    {
        RunLoopTest::SetUp();
        frame_ = loop_.scheduleTimer(0.5, true, [this] {
            ticks_.push_back(clock_.now());
            frame_->idleUntilWoken();
        });
    }
    std::shared_ptr<Timer> frame_;
    std::vector<double> ticks_;
};

TEST_F(IdleTimerTest, AnIdleTimerKeepsItsScheduleButNoLongerSetsTheWake)
{
    EXPECT_FALSE(frame_->isIdle()) << "a new timer";
    EXPECT_EQ(loop_.nextWakeDate(), 100.5);
    clock_.setNow(100.5);
    loop_.fireDueTimers();
    ASSERT_TRUE(frame_->isIdle());
    EXPECT_EQ(loop_.nextFireDate(), 101.0);
    EXPECT_EQ(loop_.nextWakeDate(), std::numeric_limits<double>::infinity());
    loop_.scheduleTimer(2.0, false, [] {});
    EXPECT_EQ(loop_.nextWakeDate(), 102.5) << "only the timers that are not idle";

    // The manual clock's advance keeps every tick, idle or not.
    loop_.advance(clock_, 1.1);
    EXPECT_EQ(ticks_, (std::vector<double>{100.5, 101.0, 101.5}));
}

TEST_F(IdleTimerTest, AnyTimerFiringEndsIdlenessBeforeItsActionRuns)
{
    loop_.advance(clock_, 0.5);
    ASSERT_TRUE(frame_->isIdle());
    std::vector<bool> idleWhenOtherRan;
    loop_.scheduleTimer(0.7, false, [&] { idleWhenOtherRan.push_back(frame_->isIdle()); });
    clock_.setNow(101.2);
    loop_.fireDueTimers(); // the frame timer is due first, idles itself, then the other runs
    EXPECT_EQ(ticks_, (std::vector<double>{100.5, 101.2}));
    EXPECT_EQ(idleWhenOtherRan, std::vector<bool>{false});
    EXPECT_FALSE(frame_->isIdle());
    EXPECT_EQ(loop_.nextWakeDate(), 101.5);
}

TEST_F(IdleTimerTest, AnIdleTimerThatFellBehindStillFiresOnceWhenDueAndKeepsItsPhase)
{
    loop_.advance(clock_, 0.5);
    clock_.setNow(105.2);
    loop_.fireDueTimers();
    EXPECT_EQ(ticks_, (std::vector<double>{100.5, 105.2}));
    EXPECT_EQ(loop_.nextFireDate(), 105.5);
    EXPECT_TRUE(frame_->isIdle()) << "it idled itself again";
}

// After a wait, the idle timers catch up at once (their skipped firings in one) before the
// input is handled, and are awake after it; the timers that were awake are left to fireDueTimers.
TEST_F(IdleTimerTest, WakingRunsThePastDueIdleTimersOnceAndLeavesEveryTimerAwake)
{
    loop_.advance(clock_, 0.5);
    int awakeFired = 0;
    loop_.scheduleTimer(1.0, false, [&] { ++awakeFired; });
    clock_.setNow(102.7); // idle for four ticks; the other timer is due too
    loop_.wakeIdleTimers();
    EXPECT_EQ(ticks_, (std::vector<double>{100.5, 102.7}));
    EXPECT_EQ(awakeFired, 0);
    EXPECT_FALSE(frame_->isIdle());
    EXPECT_EQ(loop_.nextWakeDate(), 101.5) << "the other timer, still due";
    loop_.fireDueTimers();
    EXPECT_EQ(awakeFired, 1);
    EXPECT_EQ(loop_.nextFireDate(), 103.0);

    // Woken before its date, an idle timer is only woken: it fires at that date.
    clock_.setNow(103.0);
    loop_.fireDueTimers();
    ASSERT_TRUE(frame_->isIdle());
    clock_.setNow(103.2);
    loop_.wakeIdleTimers();
    EXPECT_EQ(ticks_.size(), 3u);
    EXPECT_FALSE(frame_->isIdle());
    EXPECT_EQ(loop_.nextWakeDate(), 103.5);
}

TEST_F(IdleTimerTest, ATimerMadeInPlaceOfAnIdleOneIsAwake)
{
    loop_.advance(clock_, 0.5);
    frame_->invalidate();
    auto next = loop_.scheduleTimer(1.0 / 30, true, [] {});
    EXPECT_FALSE(next->isIdle());
    EXPECT_DOUBLE_EQ(loop_.nextWakeDate(), 100.5 + 1.0 / 30);
    loop_.removeAllTimers();
    EXPECT_EQ(loop_.nextWakeDate(), std::numeric_limits<double>::infinity());
}
