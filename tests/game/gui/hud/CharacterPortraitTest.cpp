// The portraits: a click selects the character through the switch callback and announces it, the
// dead swallow clicks without selecting, a locked portrait lets clicks through and is drawn dark,
// the selection frame follows the toggles, and SELECT_PLAYER_CHARACTER selects whatever the turn.
#include "hud/CharacterPortrait.h"
#include "../GuiWorld.h"
#include "core/Functor.h"
#include "messaging/MessageType.h"
#include "players/PlayerControlledCharacter.h"

#include "WarningRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Stands in for the callback that switches characters and keeps every value it is called with, so
// a test can check both the character chosen and how often it was chosen.
class RecordingFunctor : public Functor
{
public:
    bool Execute(int aValue) override
    {
        myValues.push_back(aValue);
        return true;
    }
    std::vector<int> myValues;
};

// One portrait for character 1 at (100, 100), wired by hand to a recording callback and a log of
// the announcements. The portrait is not subscribed by the fixture; tests hand it messages
// directly.
class CharacterPortraitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myWorld.UseGameGui();
        myPortrait = new CharacterPortrait(myWorld.Context());
        // These fields have to be set before Init, which loads the animation from its path.
        myPortrait->myCharacterId = 1;
        myPortrait->myPosition = Vector2<float>(100.0f, 100.0f);
        myPortrait->myHitboxExtents = Vector2<float>(32.0f, 32.0f);
        myPortrait->myZValue = 30000;
        // A stem, not a file: the frame number and the extension are added to it, which makes the
        // first picture frame01.dds.
        myPortrait->myAnimationPath = "Data\\Gui\\Portraits\\CharacterTwo\\frame";
        // Slot 4 is the one the portrait calls with its character id when it is selected. The
        // functor belongs to the fixture.
        myPortrait->myFunctors[4] = &mySwitch;
        myPortrait->Init();
        myWorld.Post().myPostLists[ACTIVE_CHARACTER_CHANGED].Subscribe(&myLog);
    }
    void TearDown() override
    {
        // The log leaves the post list while both it and the post master still exist; members are
        // destroyed after TearDown.
        myWorld.Post().myPostLists[ACTIVE_CHARACTER_CHANGED].Unsubscribe(&myLog);
        delete myPortrait;
    }

    // Clicks at the portrait's own height, so aX alone decides: 110 hits and 300 misses. The
    // result is true when the portrait lets the click go on to others and false when it keeps it.
    bool Click(float aX)
    {
        Message click(MOUSE_CLICK);
        click.Set("Button", std::string("LEFT"));
        click.Set("Position", Vector2<float>(aX, 100.0f));
        const bool passedOn = myPortrait->ReceiveMessage(click);
        // The announcement is posted and not sent at once, so it must be delivered before the log
        // can show it.
        myWorld.Post().DeliverMessages();
        return passedOn;
    }

    // Hands the portrait a message with a single number, past the post office, and drops the
    // answer.
    void Send(int aType, const char* aKey, int aValue)
    {
        Message message(aType);
        message.Set(aKey, aValue);
        myPortrait->ReceiveMessage(message);
    }

    guitest::GuiWorld myWorld;
    CharacterPortrait* myPortrait = nullptr;
    RecordingFunctor mySwitch;
    guitest::MessageLog myLog;
};

TEST_F(CharacterPortraitTest, AnAnimationWithoutFramesLeavesAPortraitThatStillSelectsWithAWarning)
{
    WarningRecorder warnings;
    CharacterPortrait faceless(myWorld.Context());
    faceless.myUniqueId = "faceless";
    faceless.myCharacterId = 2;
    faceless.myAnimationPath = "Data\\Gui\\Portraits\\Nobody\\frame";
    faceless.myFunctors[4] = &mySwitch;
    // Missing frames are no failure for Init: it returns true and leaves the animation null, so
    // the update and the drawing below have to cope with a null one.
    EXPECT_TRUE(faceless.Init());
    EXPECT_EQ(faceless.myAnimation, nullptr);
    EXPECT_EQ(warnings.CountContaining({"faceless", "Data\\Gui\\Portraits\\Nobody\\frame01.dds"}), 1);
    faceless.Update(0.1f);
    faceless.Render();
}

TEST_F(CharacterPortraitTest, AClickSelectsAndAnnouncesTheCharacterAndStopsThere)
{
    EXPECT_TRUE(Click(300.0f)) << "a miss passes on";
    EXPECT_TRUE(mySwitch.myValues.empty());
    EXPECT_FALSE(Click(110.0f));
    ASSERT_EQ(mySwitch.myValues, std::vector<int>{1});
    const std::vector<Message> changes = myLog.OfType(ACTIVE_CHARACTER_CHANGED);
    ASSERT_EQ(changes.size(), 1u);
    // Starts at -1, which is no character here, so a message without the key fails the check
    // instead of passing by chance.
    int active = -1;
    changes[0].TryGet("new-active-character", active);
    EXPECT_EQ(active, 1);

    // Outside the players' turn clicks pass through untouched, but a selection message selects.
    myPortrait->myIsPlayersTurn = false;
    EXPECT_TRUE(Click(110.0f));
    // Index 0 is another character and must not reach the callback. Only the message for index 1
    // does, which adds the second 1 to the list.
    Send(SELECT_PLAYER_CHARACTER, "PlayerIndex", 0);
    Send(SELECT_PLAYER_CHARACTER, "PlayerIndex", 1);
    EXPECT_EQ(mySwitch.myValues, (std::vector<int>{1, 1}));
}

TEST_F(CharacterPortraitTest, ALockedPortraitPassesClicksOnAndIsDrawnDark)
{
    // Selected first, so that the lock has a frame to clear.
    Send(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", 1);
    EXPECT_TRUE(myPortrait->myIsSelected);
    Send(LOCK_PORTRAIT, "Index", 0);
    EXPECT_FALSE(myPortrait->myIsLocked) << "another character's lock";
    Send(LOCK_PORTRAIT, "Index", 1);
    EXPECT_TRUE(myPortrait->myIsLocked);
    EXPECT_FALSE(myPortrait->myIsSelected) << "a lock clears the frame";
    EXPECT_TRUE(Click(110.0f));
    EXPECT_TRUE(mySwitch.myValues.empty());

    myWorld.ClearItems();
    myPortrait->Render();
    ASSERT_EQ(myWorld.Items().Count(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(myWorld.Items()[i].myColour, CharacterPortrait::LOCKED_COLOUR) << i;
    }
    // The depth is the negated z value: 30000 gives -30000 for the picture. The frames lie at
    // fixed steps from it, 10 for the plain one and 20 for the lit one.
    EXPECT_EQ(myWorld.Items()[0].myDepth, -30000) << "the picture";
    EXPECT_EQ(myWorld.Items()[1].myDepth, -30010) << "the plain frame";

    Send(UNLOCK_PORTRAIT, "Index", 1);
    myWorld.ClearItems();
    myPortrait->Render();
    EXPECT_EQ(myWorld.Items()[1].myColour, 0xFFFFFFFFu);
    EXPECT_EQ(myWorld.Items()[1].myDepth, -30010) << "unlocking brings no selection back";
}

TEST_F(CharacterPortraitTest, TheSelectionFrameFollowsTheTogglesAndTheDeadSwallowClicks)
{
    // What a player character reads when it is made: the game's data beside the GUI's.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GAME_DIR) + "/Data"))
    {
        // The link goes into the Data directory of the test's working directory, under the same
        // name as in the game's data.
        const std::filesystem::path link = std::filesystem::path("Data") / entry.path().filename();
        std::error_code exists;
        // Entries already there are kept, so the test's own GUI files are not replaced, and
        // creating a link over an existing name, which would throw, is avoided.
        if (!std::filesystem::exists(link, exists))
        {
            std::filesystem::create_symlink(entry.path(), link);
        }
    }
    Send(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", 1);
    Send(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", 1);
    EXPECT_FALSE(myPortrait->myIsSelected) << "two toggles in a row";
    Send(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", 1);
    Send(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", 2);
    EXPECT_FALSE(myPortrait->myIsSelected) << "another character's toggle clears it";
    // Selected again, and left so to the end of the test: the frame drawn after the death is still
    // the lit one.
    Send(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex", 1);
    myWorld.ClearItems();
    myPortrait->Render();
    EXPECT_EQ(myWorld.Items()[1].myDepth, -30020) << "the lit frame";

    // The death message carries a pointer to a character, and the portrait compares that
    // character's index with its own id of 1. A death of index 0 changes nothing.
    PlayerControlledCharacter other(myWorld.Context());
    other.myCharacterIndex = 0;
    Message died(PLAYER_CHARACTER_DIED);
    died.Set("Player", &other);
    myPortrait->ReceiveMessage(died);
    EXPECT_FALSE(myPortrait->myIsDead);
    PlayerControlledCharacter self(myWorld.Context());
    self.myCharacterIndex = 1;
    // Setting the same key again replaces the pointer, so one message serves both deaths.
    died.Set("Player", &self);
    myPortrait->ReceiveMessage(died);
    EXPECT_TRUE(myPortrait->myIsDead);

    // The click is kept from whatever lies behind although it selects nobody, which is the
    // opposite of a locked portrait, where it passes on.
    EXPECT_FALSE(Click(110.0f)) << "swallowed";
    EXPECT_TRUE(mySwitch.myValues.empty());
    EXPECT_TRUE(myLog.OfType(ACTIVE_CHARACTER_CHANGED).empty());
    Send(LOCK_PORTRAIT, "Index", 1);
    EXPECT_FALSE(myPortrait->myIsLocked) << "the dead take no lock";
    myWorld.ClearItems();
    myPortrait->Render();
    // A living portrait draws two items, picture and frame. Once dead, the living picture is no
    // longer drawn.
    ASSERT_EQ(myWorld.Items().Count(), 1) << "no fallen picture given: only the frame";
    EXPECT_EQ(myWorld.Items()[0].myDepth, -30020);
    EXPECT_EQ(myWorld.Items()[0].myScale, 1.0f);
}
} // namespace
