// A trigger chain raises its pairs in ascending order of event id when its own id is raised; a
// chain that names itself is refused, and chains that raise each other in a ring are stopped by
// the post office with the last event id.
#include "events/TriggerChain.h"
#include "ScriptWorld.h"

#include <gtest/gtest.h>

#include <memory>

using namespace scripttest;

using TriggerChainTest = ScriptTest;

TEST_F(TriggerChainTest, ATriggerChainRaisesItsPairsInKeyOrderOnItsOwnId)
{
    TriggerChain chain(&myWorld.myContext, nullptr, "chain");
    chain.AddEventID("b", "x");
    chain.AddEventID("a", "y");
    chain.AddEventID("B", "z");

    EXPECT_EQ(myWorld.Raise("Chain"), (Lines{"Chain/-"}));
    EXPECT_EQ(myWorld.Raise("other", "chain"), (Lines{"other/chain"}));
    EXPECT_TRUE(chain.IsActive());
    // The action is not read; byte order puts the capital first.
    EXPECT_EQ(myWorld.Raise("chain", "whatever"), (Lines{"chain/whatever", "B/z", "a/y", "b/x"}));
    EXPECT_FALSE(chain.IsActive());
}

TEST_F(TriggerChainTest, ASpentChainStillFiresUntilItIsDeleted)
{
    TriggerChain chain(&myWorld.myContext, nullptr, "chain");
    chain.AddEventID("a", "y");
    myWorld.Deliver({ScriptWorld::Scripted("chain"), ScriptWorld::Scripted("chain")});
    EXPECT_EQ(myWorld.TakeLines(), (Lines{"chain/-", "chain/-", "a/y", "a/y"}));
}

TEST_F(TriggerChainTest, ChainsOfChainsRunToTheirEndInOnePass)
{
    // A line of 500 chains, each raising the next: a long script, not a loop.
    std::vector<std::unique_ptr<TriggerChain>> chains;
    for (int i = 0; i < 500; ++i)
    {
        chains.push_back(
            std::make_unique<TriggerChain>(&myWorld.myContext, nullptr, "link" + std::to_string(i)));
        chains.back()->AddEventID("link" + std::to_string(i + 1), "go");
    }
    const Lines lines = myWorld.Raise("link0");
    ASSERT_EQ(lines.size(), 501u);
    EXPECT_EQ(lines.back(), "link500/go");
}

TEST_F(TriggerChainTest, AChainThatNamesItselfOrAnIdTwiceIsRefused)
{
    EXPECT_DEATH(
        {
            TriggerChain chain(&myWorld.myContext, nullptr, "chain");
            chain.AddEventID("a", "x");
            chain.AddEventID("chain", "x");
        },
        "A TriggerChain raises its own event id \\[chain\\]: the script would loop for ever");
    EXPECT_DEATH(
        {
            TriggerChain chain(&myWorld.myContext, nullptr, "chain");
            chain.AddEventID("a", "x");
            chain.AddEventID("a", "y");
        },
        "Tried to add an existing EventID to a TriggerChain");
}

TEST_F(TriggerChainTest, ChainsRaisingEachOtherInARingAreStoppedWithTheLastEventId)
{
    TriggerChain ping(&myWorld.myContext, nullptr, "ping");
    ping.AddEventID("pong", "go");
    TriggerChain pong(&myWorld.myContext, nullptr, "pong");
    pong.AddEventID("ping", "go");
    // Each delivery raises one more message, for ever; the stop names one of the two.
    EXPECT_DEATH(
        myWorld.Raise("ping"),
        "A script loops: more than [0-9]+ messages were raised in one delivery pass; the last scripted event "
        "was \\[p[io]ng\\]");
}
