// A restart level opens the game-over menu with its condition's text and drops the rest of the
// delivery pass: queued messages are never delivered and the subscribers after it get the message
// without keys.
#include "events/RestartLevel.h"
#include "GameOverState.h"
#include "RecordingHge.h"
#include "ScriptWorld.h"
#include "TestGameData.h"
#include "events/TriggerChain.h"
#include "render/SpriteManager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace scripttest;

namespace
{
class RestartLevelTest : public ScriptTest
{
protected:
    // The game-over menu sets up its cursor when it is made: it needs the sprite cache and the
    // game's cursor files.
    void SetUp() override
    {
        ScriptTest::SetUp();
        testsupport::LinkGameData(GAME_DIR);
        myHge = hgeCreateRecording();
        mySprites = std::make_unique<SpriteManager>(myHge);
        myWorld.myContext.mySpriteManager = mySprites.get();
        // As the start-up code does: the scene's floor does not see the menu it opens.
        myWorld.myContext.myMakeGameOverMenu = [](GameContext* aContext, const std::string& aText) -> State*
        { return new GameOverState(aContext, aText); };
    }

    void TearDown() override
    {
        while (myWorld.myStates.myTop > 0)
        {
            delete myWorld.myStates.Pop();
        }
        mySprites->myReleaseAllowed = true;
        mySprites->ReleaseAll();
        mySprites.reset();
        myHge->Release();
    }

    std::string ShownText()
    {
        EXPECT_EQ(myWorld.myStates.myTop, 1);
        auto* gameOver =
            myWorld.myStates.myTop > 0 ? dynamic_cast<GameOverState*>(myWorld.myStates.Top()) : nullptr;
        return gameOver != nullptr ? gameOver->GetText() : "(no game-over state)";
    }

    RecordingHge* myHge = nullptr;
    std::unique_ptr<SpriteManager> mySprites;
};
} // namespace

TEST_F(RestartLevelTest, OpensTheGameOverMenuAndDropsTheRestOfThePass)
{
    TriggerChain before(&myWorld.myContext, nullptr, "all_died");
    before.AddEventID("before-reacted", "go");
    RestartLevel restart(&myWorld.myContext, nullptr, "");
    restart.AddCondition("all_died", "Your squad has fallen.");
    restart.AddCondition("still_destroyed", "The still is lost.");
    TriggerChain after(&myWorld.myContext, nullptr, "all_died");
    after.AddEventID("after-reacted", "go");

    myWorld.Deliver({ScriptWorld::Scripted("all_died"), ScriptWorld::Scripted("queued-behind")});

    EXPECT_EQ(ShownText(), "Your squad has fallen.");
    // The chain before it reacted, but what it raised went with the queue; the chain after it and
    // the recorder saw the message without keys.
    EXPECT_FALSE(before.IsActive());
    EXPECT_TRUE(after.IsActive());
    EXPECT_EQ(myWorld.TakeLines(), (Lines{"-/-"}));
    EXPECT_EQ(myWorld.myPostMaster.GetNrOfQueuedMessages(), 0);
    EXPECT_FALSE(restart.IsActive());

    // The next frame's messages are delivered again.
    EXPECT_EQ(myWorld.Raise("next-frame"), (Lines{"next-frame/-"}));
}

TEST_F(RestartLevelTest, OfTwoOnOneConditionOnlyTheFirstOpensTheMenu)
{
    RestartLevel first(&myWorld.myContext, nullptr, "");
    first.AddCondition("all_died", "first");
    RestartLevel second(&myWorld.myContext, nullptr, "");
    second.AddCondition("all_died", "second");
    myWorld.Raise("all_died");
    EXPECT_EQ(ShownText(), "first");
    EXPECT_TRUE(second.IsActive());
}

TEST_F(RestartLevelTest, OnlyItsConditionsOpenTheMenuAndALaterTextReplacesAnEarlierOne)
{
    RestartLevel restart(&myWorld.myContext, nullptr, "");
    restart.AddCondition("all_died", "old text");
    restart.AddCondition("all_died", "new text");
    std::string text = "unchanged";
    EXPECT_FALSE(restart.TryGetText("", text));
    EXPECT_FALSE(restart.TryGetText("All_died", text));
    EXPECT_EQ(text, "unchanged");

    EXPECT_EQ(myWorld.Raise(""), (Lines{"/-"}));
    myWorld.Deliver({Message(SCRIPTED_EVENT)});
    EXPECT_EQ(myWorld.myStates.myTop, 0);
    EXPECT_TRUE(restart.IsActive());

    myWorld.Raise("all_died", "anything");
    EXPECT_EQ(ShownText(), "new text");
}
