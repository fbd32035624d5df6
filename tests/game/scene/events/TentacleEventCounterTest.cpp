// A tentacle event counter counts its raises down, below zero as well, and shows the count after
// its text in the objective's text.
#include "events/TentacleEventCounter.h"
#include "ScriptWorld.h"

#include <gtest/gtest.h>

using namespace scripttest;

using TentacleEventCounterTest = ScriptTest;

TEST_F(TentacleEventCounterTest, ATentacleCounterCountsDownPastZeroInTheObjectiveText)
{
    TentacleEventCounter counter(&myWorld.myContext, nullptr, "small_tentacle_died");
    counter.SetCounter("kill-tentacles", "Tentacles left: ", 5);

    EXPECT_EQ(myWorld.Raise("small_tentacle_died"),
              (Lines{"small_tentacle_died/-", "text:kill-tentacles=Tentacles left: 4"}));
    EXPECT_EQ(myWorld.Raise("small_tentacle_died"),
              (Lines{"small_tentacle_died/-", "text:kill-tentacles=Tentacles left: 3"}));
    // Other ids do not count.
    EXPECT_EQ(myWorld.Raise("small_tentacle_Died"), (Lines{"small_tentacle_Died/-"}));
    for (int i = 0; i < 3; ++i)
    {
        myWorld.Raise("small_tentacle_died");
    }
    EXPECT_EQ(myWorld.Raise("small_tentacle_died").back(), "text:kill-tentacles=Tentacles left: -1");
    EXPECT_TRUE(counter.IsActive());
}
