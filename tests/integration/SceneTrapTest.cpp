// Traps in a running scene: laid through the trap ability's three messages, refused on a tile
// that holds one, kept visible in the fog, set off by an enemy walking through, the enemy stopped
// on the tile and hurt when the fade ends, and the tile given back only once nobody stands on it.
#include "SceneWorld.h"

#include "CharacterState.h"
#include "animation/Animation.h"
#include "messaging/MessageType.h"
#include "render/SpriteManager.h"
#include "traps/Trap.h"

#include <gtest/gtest.h>

namespace
{
const int TRAP_TILE = 7;

class SceneTrapTest : public ::testing::Test
{
protected:
    // Row 1 of a 5 x 3 yard: the enemy starts at its west end and walks east through the trap.
    Scene& BuildYard(float aEnemyHealth)
    {
        myWorld.myRenders = false;
        Scene& scene = myWorld.Build({".....", ".....", "....."});
        myWorld.AddPlayer(0);
        myEnemy = myWorld.AddEnemy(5);
        myEnemy->myHealth = aEnemyHealth;
        myEnemy->myMaxHealth = aEnemyHealth;
        scene.Setup();
        myWorld.Record({CAMERA_WAYPOINT, PLAY_SOUND, SCRIPTED_EVENT, UPDATE_FOG_OF_WAR});
        return scene;
    }

    // The three messages the trap ability posts; the result of the last delivery.
    void LayTrap(int aTile)
    {
        Message sound(PLACE_TRAP);
        sound.Set("trap-sound", std::string("Data\\Sounds\\trap.wav"));
        Message explosion(PLACE_TRAP);
        explosion.Set("expl-path", std::string("Data\\Animations\\hitSplat\\frame"));
        Message place(PLACE_TRAP);
        place.Set("place-trap", myWorld.myScene->myTileMap.GetTile(aTile));
        for (const Message& message : {sound, explosion, place})
        {
            myWorld.myPostMaster.Post(message);
        }
        myWorld.myPostMaster.DeliverMessages();
    }

    // Two frames a stage, so the test does not depend on art on disk.
    void GiveTrapFrames(Trap& aTrap)
    {
        for (int stage = 0; stage < Trap::NR_OF_STAGES; ++stage)
        {
            Animation* animation = new Animation();
            animation->myFPS = 24;
            animation->myReplay = true;
            animation->myFrames.Add(myWorld.mySprites->GetSprite(scenetest::SceneWorld::FLOOR, false));
            animation->myFrames.Add(myWorld.mySprites->GetSprite(scenetest::SceneWorld::FLOOR, false));
            aTrap.SetAnimation(stage, animation);
        }
    }

    void WalkEnemyTo(int aGoal)
    {
        GrowingArray<PathStep> path;
        path.Init(10, 10);
        myEnemy->myActionPoints = 10.0f;
        ASSERT_TRUE(
            myWorld.myScene->myTileMap.FindPath(myEnemy->myTileIndex, aGoal, path, TILE_WALKABLE, false));
        myEnemy->StartMove(path, myWorld.myScene->myTileMap);
    }

    // Frames until aDone holds, at most aLimit; the number run.
    template <typename Done> int RunUntil(Done aDone, int aLimit = 2000)
    {
        int frames = 0;
        while (!aDone() && frames < aLimit)
        {
            myWorld.Frame();
            ++frames;
        }
        return frames;
    }

    scenetest::SceneWorld myWorld;
    Character* myEnemy = nullptr;
};

TEST_F(SceneTrapTest, ATrapIsLaidOncePerTileAndStaysVisibleInTheFog)
{
    Scene& scene = BuildYard(150.0f);
    LayTrap(TRAP_TILE);
    ASSERT_EQ(scene.mySceneHandler.myTraps.Count(), 1);
    Trap& trap = *scene.mySceneHandler.myTraps[0];
    EXPECT_EQ(trap.mySoundPath, "Data\\Sounds\\trap.wav");
    EXPECT_EQ(trap.myExplosionPath, "Data\\Animations\\hitSplat\\frame");
    EXPECT_EQ(trap.myPosition.x, scene.myTileMap.GetTilePosition(TRAP_TILE).x);
    EXPECT_EQ(trap.mySpriteOffset.y, -200.0f);
    EXPECT_TRUE(scene.myTileMap.GetTile(TRAP_TILE)->myHasTrap);

    Message again(PLACE_TRAP);
    again.Set("place-trap", scene.myTileMap.GetTile(TRAP_TILE));
    EXPECT_FALSE(scene.mySceneHandler.ReceiveMessage(again));
    EXPECT_EQ(scene.mySceneHandler.myTraps.Count(), 1);

    scene.myTileMap.FogAllTiles();
    myWorld.myPostMaster.Post(Message(UPDATE_FOG_OF_WAR));
    myWorld.myPostMaster.DeliverMessages();
    EXPECT_FALSE(scene.myTileMap.GetTile(TRAP_TILE)->myIsFogged);
}

TEST_F(SceneTrapTest, AnEnemyWalkingThroughIsStoppedOnTheTrapAndHurtWhenItHasFaded)
{
    Scene& scene = BuildYard(150.0f);
    LayTrap(TRAP_TILE);
    GiveTrapFrames(*scene.mySceneHandler.myTraps[0]);
    myWorld.Frame();
    WalkEnemyTo(9);
    RunUntil([&] { return myEnemy->myState != STATE_WALKING; });

    EXPECT_EQ(myEnemy->myTileIndex, TRAP_TILE);
    EXPECT_EQ(myEnemy->myState, STATE_IDLE);
    EXPECT_EQ(myEnemy->myPath.Count(), 0);
    EXPECT_EQ(myEnemy->GetPosition().x, scene.myTileMap.GetTilePosition(TRAP_TILE).x);
    ASSERT_EQ(scene.mySceneHandler.myTraps.Count(), 1);
    EXPECT_TRUE(scene.mySceneHandler.myTraps[0]->myIsTriggered);
    ASSERT_EQ(myWorld.Recorded(CAMERA_WAYPOINT).size(), 1u);
    ASSERT_EQ(myWorld.Recorded(PLAY_SOUND).size(), 1u);
    bool explosion = false;
    for (const Message& message : myWorld.Recorded(SCRIPTED_EVENT))
    {
        std::string id;
        explosion = explosion || (message.TryGet("event-id", id) && id == "animation-handler");
    }
    EXPECT_TRUE(explosion);
    EXPECT_FLOAT_EQ(myEnemy->myHealth, 150.0f);

    myWorld.myRecorder.myMessages.clear();
    const int frames = RunUntil([&] { return scene.mySceneHandler.myTraps.Count() == 0; });
    EXPECT_GE(frames, 85);
    EXPECT_LT(frames, 120);
    EXPECT_FLOAT_EQ(myEnemy->myHealth, 50.0f);
    EXPECT_FALSE(myWorld.Recorded(UPDATE_FOG_OF_WAR).empty());
    // The enemy still stands there: the tile stays taken, and a new trap may be laid on it later.
    EXPECT_EQ(scene.myTileMap.GetTile(TRAP_TILE)->myType, TILE_CHARACTER);
    EXPECT_FALSE(scene.myTileMap.GetTile(TRAP_TILE)->myHasTrap);
}

TEST_F(SceneTrapTest, AnEnemyKilledByTheTrapFreesItsTile)
{
    Scene& scene = BuildYard(100.0f);
    LayTrap(TRAP_TILE);
    GiveTrapFrames(*scene.mySceneHandler.myTraps[0]);
    myWorld.Frame();
    WalkEnemyTo(9);
    RunUntil([&] { return scene.mySceneHandler.myTraps.Count() == 0; });
    EXPECT_LE(myEnemy->myHealth, 0.0f);
    RunUntil([&] { return scene.mySceneHandler.myCorpses.Count() == 1; }, 200);
    RunUntil([&] { return scene.myTileMap.GetTile(TRAP_TILE)->myType == TILE_WALKABLE; }, 200);
    EXPECT_EQ(scene.mySceneHandler.myCorpses.Count(), 1);
    EXPECT_EQ(scene.mySceneHandler.myEnemies.Count(), 0);
    EXPECT_EQ(scene.myTileMap.GetTile(TRAP_TILE)->myType, TILE_WALKABLE);
}

TEST_F(SceneTrapTest, AFadeEndingWithNobodyOnTheTileHurtsNobody)
{
    Scene& scene = BuildYard(150.0f);
    LayTrap(TRAP_TILE);
    GiveTrapFrames(*scene.mySceneHandler.myTraps[0]);
    scene.mySceneHandler.myTraps[0]->Trigger();
    RunUntil([&] { return scene.mySceneHandler.myTraps.Count() == 0; });
    EXPECT_FLOAT_EQ(myEnemy->myHealth, 150.0f);
    EXPECT_EQ(scene.myTileMap.GetTile(TRAP_TILE)->myType, TILE_WALKABLE);
}
} // namespace
