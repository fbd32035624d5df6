// The bundled boss scene, loaded through the real scene loader from the one folder that gets the
// boss, and played headless over real frames: the boss on its block with the generators its flag
// files give, the generators' guards and switches, the small tentacles rising next to the squad
// and striking every second enemies' side, a buffer tentacle rising beside a squad member on the
// beach, and the boss blown up by the powder kegs and the event until the scene is won.
#include "SceneWorld.h"

#include "FactoryWrapper.h"
#include "boss/BossCharacter.h"
#include "boss/BufferTentacleCharacter.h"
#include "enemies/SmallTentacles.h"
#include "events/EnemySpawner.h"
#include "events/HentaiSpawner.h"
#include "events/SpriteToggler.h"
#include "loading/LoadScene.h"
#include "messaging/MessageType.h"
#include "sound/SoundManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
class BossSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mySounds = std::make_unique<SoundManager>();
        myWorld.myContext->mySoundManager = mySounds.get();
        myWorld.Record({SCRIPTED_EVENT, END_SCENE_CONDITION, PLAY_SOUND_GROUP});
        myWorld.myScene.reset(
            LoadScene(BOSS_SCENE_FOLDER, myWorld.myContext->myFactoryWrapper->mySceneLoader));
        ASSERT_NE(myWorld.myScene, nullptr);
        // The loader's messages reach the scene in its first frame.
        ASSERT_TRUE(myWorld.Frame());
    }

    void TearDown() override
    {
        myWorld.myScene.reset();
        myWorld.myPostMaster.ClearMessages();
        myWorld.myContext->mySoundManager = nullptr;
    }

    Scene& TheScene() { return *myWorld.myScene; }
    SceneHandler& Handler() { return myWorld.myScene->mySceneHandler; }
    TileMap& Map() { return myWorld.myScene->myTileMap; }
    int Tile(int aCol, int aRow) { return aRow * Map().GetWidth() + aCol; }

    void Raise(const std::string& aId)
    {
        Message raised(SCRIPTED_EVENT);
        raised.Set("event-id", aId);
        raised.Set("action", std::string("toggle"));
        myWorld.myPostMaster.Post(raised);
        myWorld.Frame();
    }

    void PlayEnemySide()
    {
        TheScene().EndTurn();
        for (int i = 0; i < 20000 && !TheScene().myIsPlayersTurn; ++i)
        {
            ASSERT_TRUE(myWorld.Frame());
        }
        ASSERT_TRUE(TheScene().myIsPlayersTurn) << "the enemies' side never ends";
    }

    template <typename T> T* FindEvent(const std::string& aId)
    {
        for (int i = 0; i < Handler().myEvents.Count(); ++i)
        {
            T* event = dynamic_cast<T*>(Handler().myEvents[i]);
            if (event != nullptr && event->GetEventId() == aId)
            {
                return event;
            }
        }
        return nullptr;
    }

    EnemySpawner* Guards(const std::string& aName)
    {
        for (int i = 0; i < Handler().myEnemySpawners.Count(); ++i)
        {
            if (Handler().myEnemySpawners[i]->GetEventId() == "guards_" + aName)
            {
                return Handler().myEnemySpawners[i];
            }
        }
        return nullptr;
    }

    // Puts a squad member on another tile, as a finished walk would.
    void MoveTo(PlayerControlledCharacter& aCharacter, int aCol, int aRow)
    {
        Map().SetTileType(aCharacter.myTileIndex, TILE_WALKABLE);
        aCharacter.myTileIndex = Tile(aCol, aRow);
        const Vector2<float> position = Map().GetTilePosition(aCharacter.myTileIndex);
        aCharacter.SetPosition(position.x, position.y, 0.0f);
        Map().SetTileType(aCharacter.myTileIndex, TILE_PLAYER_CHARACTER);
    }

    scenetest::SceneWorld myWorld;
    std::unique_ptr<SoundManager> mySounds;
};

TEST_F(BossSceneTest, TheBossStandsInTheLakeWithItsRunningGeneratorsAndTheirGuards)
{
    BossCharacter* boss = TheScene().myBoss;
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->myTileIndex, Tile(11, 5));
    EXPECT_FLOAT_EQ(boss->myHealth, 300.0f);
    EXPECT_EQ(Map().GetTileType(Tile(8, 2)), TILE_CHARACTER);
    EXPECT_EQ(Map().GetTile(Tile(8, 2))->myBaseType, TILE_NOT_WALKABLE);
    EXPECT_EQ(Handler().myPlayerCharacters.Count(), 3);
    ASSERT_EQ(Handler().myHentaiSpawners.Count(), 1);
    EXPECT_EQ(Handler().myHentaiSpawners[0]->myPendingTentacles.Count(), 5);
    // The game ships every generator running: each shows lit and its guards are on their way.
    for (const char* name : {"one", "two", "three"})
    {
        SCOPED_TRACE(name);
        SpriteToggler* generator = FindEvent<SpriteToggler>(std::string("generator_") + name);
        ASSERT_NE(generator, nullptr);
        EXPECT_EQ(generator->myCurrentSprite, generator->myActiveSprite);
        ASSERT_NE(Guards(name), nullptr);
        EXPECT_TRUE(Guards(name)->myIsSpawning);
    }
    // Its area stays clear of fog.
    EXPECT_FALSE(Map().IsTileFogged(Tile(7, 1)));
    EXPECT_FALSE(Map().IsTileFogged(Tile(12, 6)));

    // A switch shuts its generator down and stops its guards; the others run on.
    Raise("shut_two");
    SpriteToggler* two = FindEvent<SpriteToggler>("generator_two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->myCurrentSprite, two->myInactiveSprite);
    EXPECT_FALSE(Guards("two")->myIsSpawning);
    EXPECT_TRUE(Guards("one")->myIsSpawning);
}

TEST_F(BossSceneTest, SmallTentaclesRiseNextToTheSquadAndBufferTentaclesBesideTheBeach)
{
    // Round 1: the first small tentacle comes out of the spawner, sinks and rises on water near
    // the squad member nearest to it; no one is on the beach, so no buffer tentacle rises.
    PlayEnemySide();
    ASSERT_EQ(Handler().mySmallTentacles.Count(), 1);
    SmallTentacles* tentacle = Handler().mySmallTentacles[0];
    ASSERT_NE(tentacle->myTarget, nullptr);
    EXPECT_EQ(tentacle->myAIState, SmallTentacles::AI_UP);
    EXPECT_EQ(Map().GetTileType(tentacle->myTileIndex), TILE_CHARACTER);
    EXPECT_EQ(Map().GetTile(tentacle->myTileIndex)->myBaseType, TILE_NOT_WALKABLE);
    const Vector2<int> at = Map().GetColRow(tentacle->myTileIndex);
    const Vector2<int> target = Map().GetColRow(tentacle->myTarget->myTileIndex);
    EXPECT_LE(std::abs(at.x - target.x) + std::abs(at.y - target.y), 4);
    for (int i = 0; i < Handler().myBufferTentacles.Count(); ++i)
    {
        EXPECT_EQ(Handler().myBufferTentacles[i]->myAIState, BufferTentacleCharacter::AI_HIDDEN);
    }

    // Round 2: it strikes the target it chose (from where it stands, rows plus columns under 2.5)
    // and a second tentacle comes up. One of the squad goes down to the beach meanwhile.
    PlayerControlledCharacter* wader = Handler().myPlayerCharacters[2];
    MoveTo(*wader, 6, 8);
    const float before = tentacle->myTarget->myHealth;
    const bool inReach = std::abs(at.x - target.x) + std::abs(at.y - target.y) < 2.5f;
    PlayEnemySide();
    EXPECT_EQ(Handler().mySmallTentacles.Count(), 2);
    EXPECT_EQ(tentacle->myAIState, SmallTentacles::AI_RESTING);
    if (inReach)
    {
        EXPECT_LT(tentacle->myTarget->myHealth, before);
    }
    // A buffer tentacle stands on the shore just north of the squad member on the beach.
    ASSERT_EQ(Handler().myBufferTentacles.Count(), 1);
    BufferTentacleCharacter* buffer = Handler().myBufferTentacles[0];
    EXPECT_EQ(buffer->myAIState, BufferTentacleCharacter::AI_STANDING);
    EXPECT_EQ(buffer->myTile, Vector2<int>(6, 7));
    EXPECT_EQ(buffer->myTargetTile, Vector2<int>(6, 8));

    // Round 3: it strikes across the beach in front of it and lies there.
    const float waderBefore = wader->myHealth;
    PlayEnemySide();
    EXPECT_EQ(buffer->myAIState, BufferTentacleCharacter::AI_EXTENDED);
    EXPECT_EQ(Map().GetTileType(Tile(6, 9)), TILE_TENTACLE_BLOCKED);
    EXPECT_LT(wader->myHealth, waderBefore);
}

TEST_F(BossSceneTest, TheKegsAndTheDamageEventBringTheBossDownAndTheSceneIsWon)
{
    BossCharacter* boss = TheScene().myBoss;
    ASSERT_NE(boss, nullptr);
    Raise("keg_west_blown");
    EXPECT_FLOAT_EQ(boss->myHealth, 210.0f);
    Raise("keg_east_blown");
    Raise("damage_boss");
    EXPECT_FLOAT_EQ(boss->myHealth, 30.0f);
    EXPECT_TRUE(myWorld.Frame());
    Raise("damage_boss");
    EXPECT_EQ(boss->myDeathState, 1);
    bool running = true;
    for (int i = 0; i < 2000 && running; ++i)
    {
        running = myWorld.Frame();
    }
    EXPECT_FALSE(running) << "the scene goes on after the boss's death";
    bool reported = false;
    for (const Message& message : myWorld.Recorded(END_SCENE_CONDITION))
    {
        std::string condition;
        reported = reported || (message.TryGet("end_scene_condition", condition) && condition == "boss_dead");
    }
    EXPECT_TRUE(reported);
}
} // namespace
