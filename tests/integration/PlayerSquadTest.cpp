// The squad in a scene with real frames: a death hands the selection on, frees the tile and locks
// the portrait; the last death keeps the selection on the dead without an assertion; the death
// is told once; a portrait's choice moves the selection, or only the camera, or nothing while the
// selected character walks; the portraits are locked while the selected character acts.
#include "SceneWorld.h"

#include "CharacterState.h"
#include "messaging/MessageType.h"
#include "players/CharacterSwitchFunctorn.h"
#include "players/SceneCharacterHandler.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const std::vector<std::string> YARD = {"......", "......", "......", "......"};

class PlayerSquadTest : public ::testing::Test
{
protected:
    Scene& Build(int aSquad)
    {
        Scene& scene = myWorld.Build(YARD);
        for (int i = 0; i < aSquad; ++i)
        {
            PlayerControlledCharacter* player = myWorld.AddPlayer(i);
            player->myHealth = 30.0f;
            player->myMaxHealth = 30.0f;
            player->myActionPoints = 10.0f;
        }
        scene.Setup();
        myWorld.Record({SELECT_PLAYER_CHARACTER, LOCK_PORTRAIT, UNLOCK_PORTRAIT, TOGGLE_PORTRAIT_SELECTION,
                        PLAYER_CHARACTER_DIED, CAMERA_WAYPOINT, ALL_PLAYERS_DEAD, PLAY_SOUND_GROUP});
        myWorld.Frame();
        myWorld.myRecorder.myMessages.clear();
        return scene;
    }

    PlayerControlledCharacter* Player(int aIndex)
    {
        return myWorld.myScene->mySceneHandler.myPlayerCharacters[aIndex];
    }
    SceneCharacterHandler& Handler() { return myWorld.myScene->mySceneCharacterHandler; }

    void Kill(int aIndex)
    {
        Player(aIndex)->ChangeHealth(-100.0f, false);
        myWorld.myPostMaster.DeliverMessages();
    }

    std::vector<int> Ints(int aType, const char* aKey)
    {
        std::vector<int> values;
        for (const Message& message : myWorld.Recorded(aType))
        {
            int value = -1;
            message.TryGet(aKey, value);
            values.push_back(value);
        }
        return values;
    }

    scenetest::SceneWorld myWorld;
};

TEST_F(PlayerSquadTest, TheSelectedCharactersDeathHandsTheSelectionToTheFirstLivingOne)
{
    Build(3);
    Kill(0);
    EXPECT_EQ(Handler().mySelectedIndex, 1);
    EXPECT_EQ(Handler().GetSelectedCharacter(), Player(1));
    EXPECT_EQ(Ints(SELECT_PLAYER_CHARACTER, "PlayerIndex"), (std::vector<int>{1}));
    EXPECT_EQ(Ints(LOCK_PORTRAIT, "Index"), (std::vector<int>{0}));
    EXPECT_EQ(Ints(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex"), (std::vector<int>{0, 1}));
    EXPECT_EQ(myWorld.myScene->myTileMap.GetTileType(0), TILE_WALKABLE);
    EXPECT_EQ(Player(0)->myState, STATE_DEAD);
    EXPECT_EQ(myWorld.Recorded(PLAYER_CHARACTER_DIED).size(), 1u);
    // The camera goes to the body, then (the offered portrait choosing the new selection) to it.
    EXPECT_EQ(myWorld.Recorded(CAMERA_WAYPOINT).size(), 2u);

    // More damage on the dead tells nothing again.
    myWorld.myRecorder.myMessages.clear();
    Kill(0);
    EXPECT_TRUE(myWorld.Recorded(PLAYER_CHARACTER_DIED).empty());

    // The death animation (none here) is over in the next frame: the body lies idle.
    myWorld.Frame();
    EXPECT_EQ(Player(0)->myState, STATE_IDLE);
}

TEST_F(PlayerSquadTest, AnotherCharactersDeathOffersTheFirstOtherLivingOne)
{
    Build(3);
    Kill(2);
    EXPECT_EQ(Ints(SELECT_PLAYER_CHARACTER, "PlayerIndex"), (std::vector<int>{0}));
    EXPECT_EQ(Ints(LOCK_PORTRAIT, "Index"), (std::vector<int>{2}));
    EXPECT_TRUE(myWorld.Recorded(TOGGLE_PORTRAIT_SELECTION).empty());
    EXPECT_EQ(Handler().mySelectedIndex, 0);
}

TEST_F(PlayerSquadTest, TheLastDeathKeepsTheSelectionAndTheSquadIsReportedDeadOnceTheAnimationsEnd)
{
    for (int squad : {2, 3})
    {
        Build(squad);
        for (int i = squad - 1; i >= 0; --i)
        {
            Kill(i);
        }
        EXPECT_EQ(Handler().mySelectedIndex, 0);
        EXPECT_EQ(Handler().GetSelectedCharacter(), Player(0));
        myWorld.myRecorder.myMessages.clear();
        myWorld.Frame();
        myWorld.Frame();
        // A squad of fewer than three is never reported dead, and no portrait past it is touched.
        EXPECT_EQ(myWorld.Recorded(ALL_PLAYERS_DEAD).empty(), squad < 3) << squad;
        for (int index : Ints(LOCK_PORTRAIT, "Index"))
        {
            EXPECT_LT(index, squad);
        }
        for (int index : Ints(UNLOCK_PORTRAIT, "Index"))
        {
            EXPECT_LT(index, squad);
        }
    }
}

TEST_F(PlayerSquadTest, APortraitSwitchesTheSelectionCentresTheCameraOrWaitsForTheWalk)
{
    Build(3);
    CharacterSwitchFunctorn* portraits = Handler().myCharacterSwitchFunctor;
    ASSERT_NE(portraits, nullptr);
    EXPECT_TRUE(portraits->Execute(2));
    myWorld.myPostMaster.DeliverMessages();
    EXPECT_EQ(Handler().mySelectedIndex, 2);
    EXPECT_EQ(Ints(TOGGLE_PORTRAIT_SELECTION, "CharacterIndex"), (std::vector<int>{0, 2}));
    EXPECT_EQ(myWorld.Recorded(CAMERA_WAYPOINT).size(), 1u);
    ASSERT_EQ(myWorld.Recorded(PLAY_SOUND_GROUP).size(), 1u);
    std::string group;
    EXPECT_TRUE(myWorld.Recorded(PLAY_SOUND_GROUP)[0].TryGet("Group", group));
    EXPECT_EQ(group, "character-switch-dora");

    // The selected one's portrait only centres the camera.
    myWorld.myRecorder.myMessages.clear();
    portraits->Execute(2);
    myWorld.myPostMaster.DeliverMessages();
    EXPECT_TRUE(myWorld.Recorded(TOGGLE_PORTRAIT_SELECTION).empty());
    EXPECT_EQ(myWorld.Recorded(CAMERA_WAYPOINT).size(), 1u);

    // While the selected one walks, nothing changes; the dead cannot be chosen.
    Player(2)->myState = STATE_WALKING;
    portraits->Execute(1);
    EXPECT_EQ(Handler().mySelectedIndex, 2);
    Player(2)->myState = STATE_IDLE;
    Kill(1);
    // The first living character is offered to the portraits, whose choice moves the selection.
    EXPECT_EQ(Handler().mySelectedIndex, 0);
    myWorld.myRecorder.myMessages.clear();
    portraits->Execute(1);
    myWorld.myPostMaster.DeliverMessages();
    EXPECT_EQ(Handler().mySelectedIndex, 0);
    EXPECT_TRUE(myWorld.myRecorder.myMessages.empty());
}

TEST_F(PlayerSquadTest, ThePortraitsOfTheOthersAreLockedWhileTheSelectedOneActs)
{
    Build(3);
    myWorld.Frame();
    EXPECT_EQ(Ints(UNLOCK_PORTRAIT, "Index"), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(myWorld.Recorded(LOCK_PORTRAIT).empty());
    myWorld.myRecorder.myMessages.clear();
    Player(0)->myState = STATE_AIMING;
    myWorld.Frame();
    EXPECT_EQ(Ints(LOCK_PORTRAIT, "Index"), (std::vector<int>{1, 2}));
    EXPECT_TRUE(myWorld.Recorded(UNLOCK_PORTRAIT).empty());
}
} // namespace
