// The small tentacles and their handler on a real scene: sinking, coming up next to the nearest
// living player character, striking on the next enemies' side from the distance they need, the
// tiles they take and give back, the cues, the drawing, the deaths and the settings file.
#include "SceneWorld.h"

#include "AnimationKind.h"
#include "enemies/SmallTentacleHandler.h"
#include "enemies/SmallTentacles.h"
#include "events/Event.h"
#include "messaging/MessageType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Type-16 tiles ('#') round a floor; the map is 10 wide.
const std::vector<std::string> POOL = {
    "##########", "#........#", "#........#", "#........#", "#........#", "##########",
};
const int WIDTH = 10;

int At(int aCol, int aRow)
{
    return aRow * WIDTH + aCol;
}

class SmallTentaclesTest : public ::testing::Test
{
protected:
    SmallTentaclesTest()
    {
        Rebuild();
        myWorld.Record({PLAY_SOUND_GROUP, CAMERA_WAYPOINT, SCRIPTED_EVENT});
    }

    // A fresh scene over the pool; what the old one and the new one posted while being built
    // (their buttons) is dropped, since no frame runs between them.
    void Rebuild()
    {
        myWorld.Build(POOL);
        myWorld.myPostMaster.ClearMessages();
    }

    Scene& TheScene() { return *myWorld.myScene; }
    TileMap& Map() { return myWorld.myScene->myTileMap; }
    SmallTentacleHandler& Handler() { return myWorld.myScene->mySceneHandler.mySmallTentacleHandler; }

    PlayerControlledCharacter* AddPlayer(int aIndex)
    {
        PlayerControlledCharacter* player = myWorld.AddPlayer(aIndex);
        player->myHealth = 100.0f;
        player->myMaxHealth = 100.0f;
        return player;
    }

    // A tentacle with two-frame animations; on aIndex when given (as if it had risen there), else
    // fresh from its spawner.
    SmallTentacles* AddTentacle(int aIndex = -1, float aDistance = 2.5f, float aDamage = 30.0f)
    {
        SmallTentacles* tentacle =
            new SmallTentacles(myWorld.myContext.get(), &TheScene().mySceneHandler.myPlayerCharacters);
        tentacle->SetAnimations(charactertest::MakeFrameContainer(
            myWorld.mySprites->GetSprite(scenetest::SceneWorld::FLOOR, false), 2));
        tentacle->SetAnimationKind(KIND_WALK);
        tentacle->myHealth = 50.0f;
        tentacle->myMaxHealth = 50.0f;
        tentacle->myDistanceRequirement = aDistance;
        tentacle->myAttackDamage = aDamage;
        if (aIndex >= 0)
        {
            tentacle->TakeTile(Map(), aIndex);
        }
        TheScene().mySceneHandler.mySmallTentacles.Add(tentacle);
        return tentacle;
    }

    // One enemies' side of the tentacles: the round starts and the handler runs until it is done.
    // Returns the frames it took.
    int RunSide()
    {
        Handler().StartNewRound();
        int frames = 0;
        while (Handler().Update(scenetest::SceneWorld::FRAME, Map()))
        {
            myWorld.myPostMaster.DeliverMessages();
            ++frames;
            EXPECT_LT(frames, 1000) << "the tentacles' side never ends";
            if (frames >= 1000)
            {
                break;
            }
        }
        myWorld.myPostMaster.DeliverMessages();
        return frames;
    }

    std::vector<std::string> SoundGroups() { return myWorld.RecordedTexts(PLAY_SOUND_GROUP, "Group"); }

    void ExpectTile(int aIndex, int aType, int aBaseType)
    {
        EXPECT_EQ(Map().GetTile(aIndex)->myType, aType) << "tile " << aIndex;
        EXPECT_EQ(Map().GetTile(aIndex)->myBaseType, aBaseType) << "tile " << aIndex;
    }

    scenetest::SceneWorld myWorld;
};

TEST_F(SmallTentaclesTest, SinksRisesNextToTheNearestPlayerAndStrikesOnTheNextSide)
{
    PlayerControlledCharacter* near = AddPlayer(At(3, 1));
    PlayerControlledCharacter* far = AddPlayer(At(7, 4));
    SmallTentacles* tentacle = AddTentacle(At(0, 5));
    ExpectTile(At(0, 5), TILE_CHARACTER, TILE_NOT_WALKABLE);

    // First side: it sinks, leaves its tile as it was and comes up on the first free pool tile
    // round its target (the ring starts north-west of the target).
    RunSide();
    EXPECT_EQ(tentacle->myTarget, near);
    EXPECT_EQ(tentacle->myAIState, SmallTentacles::AI_UP);
    EXPECT_EQ(tentacle->myTileIndex, At(2, 0));
    EXPECT_EQ(tentacle->GetPosition(), Map().GetTilePosition(At(2, 0)));
    ExpectTile(At(2, 0), TILE_CHARACTER, TILE_NOT_WALKABLE);
    ExpectTile(At(0, 5), TILE_NOT_WALKABLE, TILE_NOT_WALKABLE);
    EXPECT_FLOAT_EQ(near->myHealth, 100.0f);
    ASSERT_FALSE(myWorld.Recorded(CAMERA_WAYPOINT).empty());
    bool fast = false;
    EXPECT_TRUE(myWorld.Recorded(CAMERA_WAYPOINT)[0].TryGet("fast-mode", fast));
    EXPECT_TRUE(fast);

    // The players' turn: the handler only animates it and keeps it turned to its target.
    EXPECT_FALSE(Handler().Update(scenetest::SceneWorld::FRAME, Map()));
    EXPECT_EQ(tentacle->myAIState, SmallTentacles::AI_UP);

    // Second side: the strike, from rows plus columns 2 under the requirement of 2.5.
    myWorld.myRecorder.myMessages.clear();
    RunSide();
    EXPECT_EQ(tentacle->myAIState, SmallTentacles::AI_RESTING);
    EXPECT_FLOAT_EQ(near->myHealth, 70.0f);
    EXPECT_FLOAT_EQ(far->myHealth, 100.0f);
    const std::vector<std::string> groups = SoundGroups();
    EXPECT_EQ(std::count(groups.begin(), groups.end(), "small-tentakle-attack"), 1);
    // Striking from the tile it holds does not bury the tile's own type under the mark.
    ExpectTile(At(2, 0), TILE_CHARACTER, TILE_NOT_WALKABLE);

    // Third side: it sinks again and gives the tile back as the pool tile it was.
    near->SetPosition(Map().GetTilePosition(At(8, 4)).x, Map().GetTilePosition(At(8, 4)).y, 0.0f);
    Map().SetTileType(near->myTileIndex, TILE_WALKABLE);
    near->myTileIndex = At(8, 4);
    Map().SetTileType(near->myTileIndex, TILE_PLAYER_CHARACTER);
    RunSide();
    ExpectTile(At(2, 0), TILE_NOT_WALKABLE, TILE_NOT_WALKABLE);
    EXPECT_NE(tentacle->myTileIndex, At(2, 0));
    ExpectTile(tentacle->myTileIndex, TILE_CHARACTER, TILE_NOT_WALKABLE);
}

TEST_F(SmallTentaclesTest, TheTargetIsTheNearestLivingPlayerTheEarliestOnATie)
{
    // The tentacle stands on (0, 3); players on (3, 3) and (0, 0)... at rows plus columns 3 each.
    struct Case
    {
        const char* myName;
        std::vector<int> myPlayers;
        std::vector<bool> myAlive;
        int myExpected; // index in the list, -1 none
    };
    const std::vector<Case> cases = {
        {"a tie goes to the earlier", {At(3, 3), At(1, 1)}, {true, true}, 0},
        {"a tie goes to the earlier, other order", {At(1, 1), At(3, 3)}, {true, true}, 0},
        {"strictly nearer wins", {At(4, 3), At(1, 3)}, {true, true}, 1},
        {"the dead are passed over", {At(1, 3), At(5, 3)}, {false, true}, 1},
        {"nobody alive", {At(1, 3), At(5, 3)}, {false, false}, -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myName);
        Rebuild();
        std::vector<PlayerControlledCharacter*> players;
        for (size_t i = 0; i < test.myPlayers.size(); ++i)
        {
            players.push_back(AddPlayer(test.myPlayers[i]));
            players.back()->myIsActive = test.myAlive[i];
        }
        SmallTentacles* tentacle = AddTentacle(At(0, 3));
        tentacle->myAIState = SmallTentacles::AI_GONE_UNDER;
        PlayerControlledCharacter* target = tentacle->FindNearestPlayerCharacter(Map());
        EXPECT_EQ(target, test.myExpected < 0 ? nullptr : players[test.myExpected]);
        EXPECT_EQ(tentacle->myAIState,
                  test.myExpected < 0 ? SmallTentacles::AI_RESTING : SmallTentacles::AI_GONE_UNDER);
    }
}

TEST_F(SmallTentaclesTest, WithNobodyAliveATentacleStaysWhereItIsAndItsSideEnds)
{
    PlayerControlledCharacter* dead = AddPlayer(At(3, 1));
    dead->myIsActive = false;
    SmallTentacles* fresh = AddTentacle();
    SmallTentacles* placed = AddTentacle(At(0, 2));
    RunSide();
    EXPECT_EQ(placed->myTarget, nullptr);
    EXPECT_EQ(placed->myAIState, SmallTentacles::AI_RESTING);
    EXPECT_EQ(placed->myTileIndex, At(0, 2));
    ExpectTile(At(0, 2), TILE_CHARACTER, TILE_NOT_WALKABLE);
    // The fresh one never came onto the map: it marked nothing and draws nothing.
    EXPECT_EQ(fresh->myTarget, nullptr);
    EXPECT_FALSE(fresh->myHoldsTile);
    ExpectTile(0, TILE_NOT_WALKABLE, TILE_NOT_WALKABLE);
    // A second side goes the same way, and so does the players' turn.
    RunSide();
    EXPECT_FALSE(Handler().Update(scenetest::SceneWorld::FRAME, Map()));
    EXPECT_FLOAT_EQ(dead->myHealth, 100.0f);
}

TEST_F(SmallTentaclesTest, AStrikeHurtsOnlyUnderTheDistanceRequirement)
{
    struct Case
    {
        float myRequirement;
        float myExpectedHealth;
    };
    // The target stands at rows plus columns 2 from the tentacle.
    for (const Case& test : {Case{2.5f, 75.0f}, Case{2.0f, 100.0f}, Case{3.0f, 75.0f}})
    {
        SCOPED_TRACE(test.myRequirement);
        Rebuild();
        myWorld.myRecorder.myMessages.clear();
        PlayerControlledCharacter* target = AddPlayer(At(2, 1));
        SmallTentacles* tentacle = AddTentacle(At(0, 1), test.myRequirement, 25.0f);
        tentacle->myAIState = SmallTentacles::AI_UP;
        tentacle->myTarget = target;
        RunSide();
        EXPECT_FLOAT_EQ(target->myHealth, test.myExpectedHealth);
        EXPECT_EQ(tentacle->myAIState, SmallTentacles::AI_RESTING);
        const std::vector<std::string> groups = SoundGroups();
        const bool attacked =
            std::find(groups.begin(), groups.end(), "small-tentakle-attack") != groups.end();
        EXPECT_EQ(attacked, test.myExpectedHealth < 100.0f);
    }
}

TEST_F(SmallTentaclesTest, AStrikeOnATargetThatDiedMeanwhileOnlyAnimates)
{
    PlayerControlledCharacter* target = AddPlayer(At(1, 1));
    SmallTentacles* tentacle = AddTentacle(At(0, 1));
    tentacle->myAIState = SmallTentacles::AI_UP;
    tentacle->myTarget = target;
    target->myIsActive = false;
    RunSide();
    EXPECT_FLOAT_EQ(target->myHealth, 100.0f);
    EXPECT_EQ(tentacle->myAIState, SmallTentacles::AI_RESTING);
}

TEST_F(SmallTentaclesTest, TwoTentaclesAfterOneTargetTakeDifferentTiles)
{
    AddPlayer(At(1, 1));
    SmallTentacles* first = AddTentacle(At(9, 5));
    SmallTentacles* second = AddTentacle(At(9, 4));
    RunSide();
    EXPECT_EQ(first->myAIState, SmallTentacles::AI_UP);
    EXPECT_EQ(second->myAIState, SmallTentacles::AI_UP);
    EXPECT_EQ(first->myTileIndex, At(0, 0));
    EXPECT_EQ(second->myTileIndex, At(1, 0));
    ExpectTile(At(0, 0), TILE_CHARACTER, TILE_NOT_WALKABLE);
    ExpectTile(At(1, 0), TILE_CHARACTER, TILE_NOT_WALKABLE);
}

TEST_F(SmallTentaclesTest, WithoutRoomToSearchATentacleRisesWhereItSank)
{
    for (int limit : {1, 0, -3})
    {
        SCOPED_TRACE(limit);
        Rebuild();
        Handler().myMaxSearchIndex = limit;
        AddPlayer(At(4, 2));
        SmallTentacles* placed = AddTentacle(At(9, 3));
        SmallTentacles* fresh = AddTentacle();
        RunSide();
        EXPECT_EQ(placed->myAIState, SmallTentacles::AI_UP);
        EXPECT_EQ(placed->myTileIndex, At(9, 3));
        ExpectTile(At(9, 3), TILE_CHARACTER, TILE_NOT_WALKABLE);
        // Never on the map, the fresh one has no place to rise in: it stays under.
        EXPECT_EQ(fresh->myAIState, SmallTentacles::AI_RESTING);
        EXPECT_FALSE(fresh->myHoldsTile);
    }
}

// A limit past the map searches as far as the map reaches and no further: the side ends, with the
// tentacle on the tile a limit the map's size finds.
TEST_F(SmallTentaclesTest, ASearchLimitPastTheMapSearchesTheWholeMapAndEnds)
{
    for (int limit : {1000, 2147483647})
    {
        SCOPED_TRACE(limit);
        Rebuild();
        Handler().myMaxSearchIndex = limit;
        AddPlayer(At(1, 1));
        SmallTentacles* tentacle = AddTentacle(At(9, 5));
        RunSide();
        EXPECT_EQ(tentacle->myAIState, SmallTentacles::AI_UP);
        EXPECT_EQ(tentacle->myTileIndex, At(0, 0));
    }
}

TEST_F(SmallTentaclesTest, OnlyATentacleRisingWellInsideTheWorldCallsTheCameraAndPlaysItsSound)
{
    struct Case
    {
        Vector2<float> myPosition;
        bool myCues;
    };
    SmallTentacles* tentacle = AddTentacle(At(4, 0));
    for (const Case& test :
         {Case{{100.0f, 300.0f}, false}, Case{{300.0f, 100.0f}, false}, Case{{101.0f, 101.0f}, true}})
    {
        myWorld.myRecorder.myMessages.clear();
        tentacle->myAIState = SmallTentacles::AI_RISING;
        tentacle->StartAnimation(KIND_ABILITY_TWO);
        tentacle->SetPosition(test.myPosition.x, test.myPosition.y, 1.0f);
        int frames = 0;
        while (tentacle->Emerge(Map()) && ++frames < 100)
        {
            tentacle->UpdateAnimation(scenetest::SceneWorld::FRAME);
        }
        myWorld.myPostMaster.DeliverMessages();
        EXPECT_GT(frames, 0);
        EXPECT_EQ(tentacle->myAnimations->myCurrentAnimation, KIND_WALK);
        EXPECT_EQ(SoundGroups().size(), test.myCues ? 1u : 0u);
        EXPECT_EQ(myWorld.Recorded(CAMERA_WAYPOINT).size(), test.myCues ? 1u : 0u);
        if (test.myCues)
        {
            EXPECT_EQ(SoundGroups()[0], "small-tentakle-appear");
        }
    }
}

TEST_F(SmallTentaclesTest, DrawnInEveryStateButGoneUnderAlsoOnAFoggedTile)
{
    SmallTentacles* tentacle = AddTentacle(At(5, 0));
    Map().GetTile(At(5, 0))->myIsFogged = true;
    for (int state = SmallTentacles::AI_SINKING; state <= SmallTentacles::AI_RESTING; ++state)
    {
        SCOPED_TRACE(state);
        tentacle->myAIState = state;
        myWorld.Queued().RemoveAll();
        tentacle->Render(Vector2<float>(0.0f, 0.0f));
        EXPECT_EQ(myWorld.Queued().Count() > 0, state != SmallTentacles::AI_GONE_UNDER);
    }
    // Off the map (fresh from its spawner) it is not drawn either.
    SmallTentacles* fresh = AddTentacle();
    myWorld.Queued().RemoveAll();
    fresh->Render(Vector2<float>(0.0f, 0.0f));
    EXPECT_EQ(myWorld.Queued().Count(), 0);
}

TEST_F(SmallTentaclesTest, ADeadTentacleIsRemovedGivesItsTileBackAndReportsOnce)
{
    SmallTentacles* dying = AddTentacle(At(0, 4));
    SmallTentacles* living = AddTentacle(At(0, 3));
    dying->ChangeHealth(-50.0f, false);
    myWorld.myRecorder.myMessages.clear();
    EXPECT_TRUE(TheScene().mySceneHandler.RemoveDeadSmallTentacles());
    myWorld.myPostMaster.DeliverMessages();
    ASSERT_EQ(TheScene().mySceneHandler.mySmallTentacles.Count(), 1);
    EXPECT_EQ(TheScene().mySceneHandler.mySmallTentacles[0], living);
    ExpectTile(At(0, 4), TILE_NOT_WALKABLE, TILE_NOT_WALKABLE);
    int died = 0;
    for (const Message& message : myWorld.Recorded(SCRIPTED_EVENT))
    {
        std::string id;
        died += message.TryGet("event-id", id) && id == Event::SMALL_TENTACLE_DIED_ID ? 1 : 0;
    }
    EXPECT_EQ(died, 1);
}

TEST_F(SmallTentaclesTest, ANewTentacleRestsBehindItsOwnDepthWithTheSmallTentacleArt)
{
    SmallTentacles tentacle(myWorld.myContext.get(), &TheScene().mySceneHandler.myPlayerCharacters);
    EXPECT_EQ(tentacle.myAIState, SmallTentacles::AI_RESTING);
    EXPECT_EQ(tentacle.myTarget, nullptr);
    EXPECT_FLOAT_EQ(tentacle.myZ, 10000.0f);
    EXPECT_FLOAT_EQ(tentacle.myAccuracyDecrease, 10.0f);
    EXPECT_EQ(tentacle.myOccupantTileType, TILE_CHARACTER);
    ASSERT_NE(tentacle.myAnimations, nullptr);
    EXPECT_EQ(tentacle.myAnimations->myCurrentAnimation, KIND_WALK);
    tentacle.myReportsDeath = false;
}

TEST(SmallTentacleHandlerSettings, TheSearchLimitComesFromTheSettingsFileAndIsRequired)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    scenetest::SceneWorld world;
    world.Build(POOL);
    SmallTentacleHandler& handler = world.myScene->mySceneHandler.mySmallTentacleHandler;
    EXPECT_EQ(handler.myCurrentIndex, 0);
    tilemaptest::WriteText("tentacles/good.xml", "<Global><Tentacle-Handler-Settings><limit n=\"7\"/>"
                                                 "<max-search-index anything=\"13\"/>"
                                                 "</Tentacle-Handler-Settings></Global>");
    handler.LoadSettings("tentacles/good.xml");
    EXPECT_EQ(handler.myMaxSearchIndex, 13);

    tilemaptest::WriteText("tentacles/no-element.xml", "<Global><Tentacle-Handler-Settings/></Global>");
    tilemaptest::WriteText("tentacles/no-section.xml", "<Global/>");
    tilemaptest::WriteText(
        "tentacles/no-value.xml",
        "<Global><Tentacle-Handler-Settings><max-search-index/></Tentacle-Handler-Settings>"
        "</Global>");
    EXPECT_DEATH(handler.LoadSettings("tentacles/missing.xml"),
                 "Could not open file \\[tentacles/missing.xml\\]");
    EXPECT_DEATH(handler.LoadSettings("tentacles/no-section.xml"), "Tentacle-Handler-Settings");
    EXPECT_DEATH(handler.LoadSettings("tentacles/no-element.xml"), "max-search-index");
    EXPECT_DEATH(handler.LoadSettings("tentacles/no-value.xml"), "max-search-index");
    // Any limit loads: the search stops where its rings leave the map.
    tilemaptest::WriteText("tentacles/endless.xml", "<Global><Tentacle-Handler-Settings>"
                                                    "<max-search-index n=\"2147483647\"/>"
                                                    "</Tentacle-Handler-Settings></Global>");
    handler.LoadSettings("tentacles/endless.xml");
    EXPECT_EQ(handler.myMaxSearchIndex, 2147483647);
}
} // namespace
