// The frame clock with a counter the test drives.
#include "time/TimerManager.h"
#include "Clock.h"
#include "time/Timer.h"

#include <gtest/gtest.h>

namespace
{
// The fixture replaces the platform's counter with ourCounter, so time moves only when a test adds
// to it; 16'000'000 ticks read as 0.016 seconds. The paused-timer test passes its intervals to
// Timer directly and needs no counter.
int64_t ourCounter = 0;
int64_t FakeCounter()
{
    return ourCounter;
}

class TimerManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every fixture test starts from the same nonzero count, whatever the previous one left
        // behind.
        ourCounter = 5'000'000'000;
        platform::SetCounterSource(&FakeCounter);
    }
    void TearDown() override { platform::SetCounterSource(nullptr); }
};
} // namespace

TEST_F(TimerManagerTest, FrameTimeIsTheIntervalSinceTheLastInitOrUpdate)
{
    TimerManager timers;
    ourCounter += 2'000'000'000; // time before the second Init does not count
    timers.Init();
    ourCounter += 16'000'000;
    timers.Update();
    EXPECT_DOUBLE_EQ(timers.GetFrameTime(), 0.016);
    timers.Update();
    EXPECT_DOUBLE_EQ(timers.GetFrameTime(), 0.0);
    ourCounter += 3'000'000'000; // a stall is carried whole
    timers.Update();
    EXPECT_DOUBLE_EQ(timers.GetFrameTime(), 3.0);
    // The total is 0.016 + 0.0 + 3.0; the two seconds before Init are absent.
    EXPECT_DOUBLE_EQ(timers.GetGameTimer()->GetTotalTime(), 3.016);
}

TEST_F(TimerManagerTest, InitAddsSlotsAndKeepsTheGameTimer)
{
    TimerManager timers;
    EXPECT_EQ(timers.GetNrOfSlots(), 50);
    Timer* gameTimer = timers.GetGameTimer();
    timers.Init();
    EXPECT_EQ(timers.GetNrOfSlots(), 70);
    EXPECT_EQ(timers.GetGameTimer(), gameTimer);
}

TEST(Timer, PausedTimerReportsNothingAndPassesNothingOn)
{
    Timer parent;
    Timer child;
    parent.AddChild(&child);
    EXPECT_TRUE(parent.Update(0.5));
    EXPECT_DOUBLE_EQ(child.GetElapsedTime(), 0.5);
    parent.SetPaused(true);
    // While paused, the 0.25 is dropped: elapsed falls to zero and both totals stay at 0.5.
    EXPECT_FALSE(parent.Update(0.25));
    EXPECT_DOUBLE_EQ(parent.GetElapsedTime(), 0.0);
    EXPECT_DOUBLE_EQ(parent.GetTotalTime(), 0.5);
    EXPECT_DOUBLE_EQ(child.GetTotalTime(), 0.5);
}
