// A round counter fires on the turn cycle's "new-round" that equals its limit, whatever the
// message's event id, and only once.
#include "events/RoundCounter.h"
#include "ScriptWorld.h"

#include <gtest/gtest.h>

using namespace scripttest;

using RoundCounterTest = ScriptTest;

namespace
{
Message NewRound(int aRound)
{
    Message message(SCRIPTED_EVENT);
    message.Set("new-round", aRound);
    return message;
}
} // namespace

TEST_F(RoundCounterTest, ARoundCounterFiresOnTheRoundOfItsLimit)
{
    RoundCounter counter(&myWorld.myContext, nullptr, "counter");
    counter.SetRoundLimit(3);
    counter.SetEventToSend("reinforcements", "toggle");

    // Its own id without a round, and the rounds before, change nothing.
    EXPECT_EQ(myWorld.Raise("counter", "toggle"), (Lines{"counter/toggle"}));
    for (int round = 1; round <= 2; ++round)
    {
        myWorld.Deliver({NewRound(round)});
        EXPECT_EQ(myWorld.TakeLines(), (Lines{"new-round=" + std::to_string(round)}));
    }
    EXPECT_TRUE(counter.IsActive());

    myWorld.Deliver({NewRound(3)});
    EXPECT_EQ(myWorld.TakeLines(), (Lines{"new-round=3", "reinforcements/toggle"}));
    EXPECT_FALSE(counter.IsActive());
    EXPECT_FALSE(counter.Update(0.016f));
}

TEST_F(RoundCounterTest, ARoundCounterReadsTheRoundWhateverTheEventIdSays)
{
    RoundCounter counter(&myWorld.myContext, nullptr, "counter");
    counter.SetRoundLimit(2);
    counter.SetEventToSend("late", "go");
    Message message = ScriptWorld::Scripted("someone-else", "toggle");
    message.Set("new-round", 2);
    myWorld.Deliver({message});
    EXPECT_EQ(myWorld.TakeLines(), (Lines{"new-round=2", "late/go"}));
}
