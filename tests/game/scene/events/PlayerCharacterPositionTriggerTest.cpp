// A position trigger fires once, for the first of its tiles that a player character enters, with
// the tile's action or "movement"; scripted events do not move it.
#include "events/PlayerCharacterPositionTrigger.h"
#include "ScriptWorld.h"

#include <gtest/gtest.h>

using namespace scripttest;

namespace
{
Message Moved(int aTileIndex)
{
    Message message(PLAYER_CHARACTER_MOVED);
    message.Set("tile-index", aTileIndex);
    return message;
}

class PlayerCharacterPositionTriggerTest : public ScriptTest
{
protected:
    PlayerCharacterPositionTriggerTest() : myTrigger(&myWorld.myContext, nullptr, "trigger")
    {
        myTrigger.AddTileEvent(10, "gate");
        myTrigger.AddTileAction(10, "open");
        myTrigger.AddTileEvent(11, "ambush");
    }

    PlayerCharacterPositionTrigger myTrigger;
};
} // namespace

TEST_F(PlayerCharacterPositionTriggerTest, FiresOnceForTheFirstOfItsTilesEntered)
{
    myWorld.Deliver({Moved(12)});
    EXPECT_EQ(myWorld.TakeLines(), (Lines{"moved:12"}));
    // A tile without an action raises its event with "movement".
    myWorld.Deliver({Moved(11)});
    EXPECT_EQ(myWorld.TakeLines(), (Lines{"moved:11", "ambush/movement"}));
    EXPECT_FALSE(myTrigger.IsActive());
    myWorld.Deliver({Moved(10), Moved(11)});
    EXPECT_EQ(myWorld.TakeLines(), (Lines{"moved:10", "moved:11"}));
}

TEST_F(PlayerCharacterPositionTriggerTest, OnlyTheFirstTileOfOnePassFiresAndTheTileActionIsSent)
{
    myWorld.Deliver({Moved(10), Moved(11)});
    EXPECT_EQ(myWorld.TakeLines(), (Lines{"moved:10", "moved:11", "gate/open"}));
}

TEST_F(PlayerCharacterPositionTriggerTest, ScriptedEventsAndMovesWithoutATileChangeNothing)
{
    EXPECT_EQ(myWorld.Raise("trigger", "movement"), (Lines{"trigger/movement"}));
    Message noTile(PLAYER_CHARACTER_MOVED);
    myWorld.Deliver({noTile});
    EXPECT_EQ(myWorld.TakeLines(), (Lines{"moved:-"}));
    EXPECT_TRUE(myTrigger.IsActive());
}

TEST_F(PlayerCharacterPositionTriggerTest, ATileListedTwiceIsRefused)
{
    EXPECT_DEATH(myTrigger.AddTileEvent(11, "again"),
                 "Tried to add same tileindex twice to a PlayerCharacterPositionTrigger");
    EXPECT_DEATH(myTrigger.AddTileAction(10, "again"),
                 "Tried to add same tileindex twice to a PlayerCharacterPositionTrigger");
    // A tile's first action is allowed after its event.
    myTrigger.AddTileAction(11, "spring");
}
