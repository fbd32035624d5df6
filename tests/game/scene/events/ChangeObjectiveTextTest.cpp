// A change-objective-text event posts its text on its id with any action and is then done, though
// a second raise in the same pass still posts.
#include "events/ChangeObjectiveText.h"
#include "ScriptWorld.h"

#include <gtest/gtest.h>

using namespace scripttest;

using ChangeObjectiveTextTest = ScriptTest;

TEST_F(ChangeObjectiveTextTest, AChangeObjectiveTextPostsItsTextAndIsDone)
{
    ChangeObjectiveText change(&myWorld.myContext, nullptr, "found_key");
    change.SetObjective("find-key", "Open the cellar door");
    EXPECT_EQ(myWorld.Raise("other"), (Lines{"other/-"}));
    EXPECT_TRUE(change.IsActive());
    EXPECT_EQ(myWorld.Raise("found_key", "toggle"),
              (Lines{"found_key/toggle", "text:find-key=Open the cellar door"}));
    EXPECT_FALSE(change.IsActive());
    EXPECT_FALSE(change.Update(0.016f));
}

TEST_F(ChangeObjectiveTextTest, AChangeObjectiveTextRaisedTwiceInOnePassPostsTwice)
{
    ChangeObjectiveText change(&myWorld.myContext, nullptr, "found_key");
    change.SetObjective("find-key", "Done");
    myWorld.Deliver({ScriptWorld::Scripted("found_key"), ScriptWorld::Scripted("found_key")});
    EXPECT_EQ(myWorld.TakeLines(),
              (Lines{"found_key/-", "found_key/-", "text:find-key=Done", "text:find-key=Done"}));
}
