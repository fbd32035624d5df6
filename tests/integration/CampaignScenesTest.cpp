// The campaign's scenes after the farmstead, each loaded through the real scene loader from the
// game's Data tree and run headless over real frames: what each one places, its script played
// from the first trigger to its end conditions, and what the campaign as a whole shows the player
// (every enemy type of the game, every kind of door, locked and not).
#include "SceneWorld.h"

#include "FactoryWrapper.h"
#include "camera/Camera.h"
#include "characters/enemies/EnemyTypeFactory.h"
#include "messaging/MessageType.h"
#include "scene/events/EnemySpawner.h"
#include "scene/events/SpriteToggler.h"
#include "scene/loading/LoadScene.h"
#include "scene/map/TileType.h"
#include "scene/objects/DoorObject.h"
#include "scene/objects/HitboxObject.h"
#include "scene/state/SceneZone.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <set>
#include <string>
#include <vector>

namespace
{
const char* const SAWMILL = "Data\\Scenes\\scene_sawmill\\";

std::string Text(const Message& aMessage, const std::string& aKey)
{
    std::string text = "-";
    aMessage.TryGet(aKey, text);
    return text;
}

class CampaignScenesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myWorld.Record({SCRIPTED_EVENT, ADD_OBJECTIVE, CHANGE_OBJECTIVE_TEXT, SECONDARY_OBJECTIVE_STATUS,
                        END_SCENE_CONDITION, PLAY_SOUND});
    }

    Scene& Load(const std::string& aFolder)
    {
        myWorld.myScene.reset();
        myWorld.myScene.reset(LoadScene(aFolder, myWorld.myContext->myFactoryWrapper->mySceneLoader));
        return *myWorld.myScene;
    }

    SceneHandler& Handler() { return myWorld.myScene->mySceneHandler; }
    int Tile(int aCol, int aRow) { return aCol + aRow * myWorld.myScene->myTileMap.GetWidth(); }

    bool WasRaised(const std::string& aId)
    {
        for (const Message& message : myWorld.Recorded(SCRIPTED_EVENT))
        {
            if (Text(message, "event-id") == aId)
            {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> ObjectiveTexts(const std::string& aKey)
    {
        std::vector<std::string> texts;
        for (const Message& message : myWorld.Recorded(CHANGE_OBJECTIVE_TEXT))
        {
            if (Text(message, "key-id") == aKey)
            {
                texts.push_back(Text(message, "new-string"));
            }
        }
        return texts;
    }

    // What the position triggers hear when a player character steps onto a tile.
    void StepOnto(int aCol, int aRow)
    {
        Message moved(PLAYER_CHARACTER_MOVED);
        moved.Set("tile-index", Tile(aCol, aRow));
        myWorld.myPostMaster.Post(moved);
        myWorld.Frame();
    }

    // What a hit box posts when a player character uses it.
    void Raise(const std::string& aId, const std::string& aAction)
    {
        Message raised(SCRIPTED_EVENT);
        raised.Set("event-id", aId);
        raised.Set("action", aAction);
        myWorld.myPostMaster.Post(raised);
        myWorld.Frame();
    }

    // Ends the players' turn and runs frames until the enemies' side is over.
    void PlayEnemySide()
    {
        myWorld.myScene->EndTurn();
        for (int i = 0; i < 6000 && !myWorld.myScene->myIsPlayersTurn; ++i)
        {
            ASSERT_TRUE(myWorld.Frame());
        }
        ASSERT_TRUE(myWorld.myScene->myIsPlayersTurn);
    }

    // Runs frames until the camera has finished its path (the opening sweep).
    void WaitForTheCamera()
    {
        for (int i = 0; i < 3000 && myWorld.myCamera->myIsMoving; ++i)
        {
            ASSERT_TRUE(myWorld.Frame());
        }
        ASSERT_FALSE(myWorld.myCamera->myIsMoving);
    }

    // The title names of the enemies a scene fields, those waiting in its spawners included.
    std::set<std::string> EnemyNames()
    {
        std::set<std::string> names;
        for (int i = 0; i < Handler().myEnemies.Count(); ++i)
        {
            names.insert(Handler().myEnemies[i]->myName);
        }
        for (int i = 0; i < Handler().myEnemySpawners.Count(); ++i)
        {
            const GrowingArray<Character*>& queue = Handler().myEnemySpawners[i]->myQueue;
            for (int j = 0; j < queue.Count(); ++j)
            {
                names.insert(queue[j]->myName);
            }
        }
        return names;
    }

    scenetest::SceneWorld myWorld;
};

TEST_F(CampaignScenesTest, TheSawmillPlacesItsGuardsDoorsAndHeldBackPatrol)
{
    Scene& scene = Load(SAWMILL);
    ASSERT_EQ(Handler().myPlayerCharacters.Count(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(scene.myTileMap.GetTileType(Handler().myPlayerCharacters[i]->myTileIndex),
                  TILE_PLAYER_CHARACTER);
    }
    ASSERT_EQ(Handler().myEnemies.Count(), 4);
    for (int i = 0; i < Handler().myEnemies.Count(); ++i)
    {
        EXPECT_TRUE(Handler().myEnemies[i]->myHasAggroRange)
            << "every guard dozes until the squad comes near";
    }
    ASSERT_EQ(Handler().myEnemySpawners.Count(), 1);
    EXPECT_FALSE(Handler().myEnemySpawners[0]->myIsSpawning) << "the patrol waits for the mill to be entered";
    EXPECT_EQ(Handler().myEnemySpawners[0]->myQueue.Count(), 3);

    // The boom bars the road: its tiles are closed until the lever is pulled.
    for (int row = 8; row <= 10; ++row)
    {
        EXPECT_EQ(scene.myTileMap.GetTileType(Tile(15, row)), TILE_NOT_WALKABLE) << row;
    }
    ASSERT_EQ(Handler().myHitboxObjects.Count(), 1);
    EXPECT_EQ(Handler().myHitboxObjects[0]->myClickEventId, "lever_pulled");
    ASSERT_NE(scene.myZone, nullptr);
    EXPECT_GE(Handler().myPickups.Count(), 2);

    // The opening sweep shows the mill, rings there and comes back to the squad.
    ASSERT_TRUE(myWorld.Frame());
    EXPECT_EQ(myWorld.Recorded(ADD_OBJECTIVE).size(), 3u);
    WaitForTheCamera();
    EXPECT_TRUE(WasRaised("mill_seen"));
    const Vector2<float> start = scene.myTileMap.GetTilePosition(Tile(2, 9));
    const Vector2<float> centre = myWorld.myCamera->myPosition + myWorld.myCamera->GetScreenSize() * 0.5f;
    EXPECT_NEAR(centre.x, start.x, 1.0f);
    EXPECT_NEAR(centre.y, start.y, 1.0f);
}

TEST_F(CampaignScenesTest, TheSawmillIsPlayedFromTheMillDoorToTheTruck)
{
    Scene& scene = Load(SAWMILL);
    ASSERT_TRUE(myWorld.Frame());
    WaitForTheCamera();

    // Into the mill: the road patrol comes on, the objective tells of the lever, the camera looks
    // down the road.
    StepOnto(8, 5);
    EXPECT_TRUE(Handler().myEnemySpawners[0]->myIsSpawning);
    EXPECT_EQ(
        ObjectiveTexts("reach_the_truck"),
        std::vector<std::string>{"Pull the saw lever by the still: it swings the log boom off the road"});
    EXPECT_TRUE(myWorld.myCamera->myIsMoving);
    WaitForTheCamera();

    // The lever: the boom swings aside and its tiles open, the lever shows thrown, the lantern
    // falls off the wall and crashes.
    std::vector<SpriteToggler*> boom;
    SpriteToggler* lever = nullptr;
    for (int i = 0; i < Handler().myEvents.Count(); ++i)
    {
        if (auto* toggler = dynamic_cast<SpriteToggler*>(Handler().myEvents[i]))
        {
            (toggler->GetEventId() == "boom_swung" ? boom.push_back(toggler) : void(lever = toggler));
        }
    }
    ASSERT_EQ(boom.size(), 3u);
    ASSERT_NE(lever, nullptr);
    Raise("lever_pulled", "toggle");
    for (int row = 8; row <= 10; ++row)
    {
        EXPECT_EQ(scene.myTileMap.GetTileType(Tile(15, row)), TILE_WALKABLE) << row;
    }
    for (SpriteToggler* log : boom)
    {
        EXPECT_EQ(log->myCurrentSprite, nullptr);
    }
    EXPECT_EQ(lever->myCurrentSprite, lever->myActiveSprite);
    EXPECT_EQ(ObjectiveTexts("reach_the_truck").back(), "Get everybody to the truck past the boom");
    for (int i = 0; i < 600 && !WasRaised("lantern_down"); ++i)
    {
        ASSERT_TRUE(myWorld.Frame());
    }
    EXPECT_TRUE(WasRaised("lantern_down"));

    // One of the patrol a round; the spawner reports its condition with the last one.
    for (int side = 1; side <= 3; ++side)
    {
        PlayEnemySide();
        EXPECT_EQ(Handler().myEnemies.Count(), 4 + side) << side;
    }
    EXPECT_EQ(Handler().myEnemySpawners.Count(), 0);
    bool reported = false;
    for (const Message& message : myWorld.Recorded(END_SCENE_CONDITION))
    {
        reported = reported || Text(message, "end_scene_condition") == "last_patrol_in";
    }
    EXPECT_TRUE(reported);

    // At the truck: the objective is won, and with the squad standing in the zone the scene ends.
    StepOnto(19, 3);
    const std::vector<Message> reports = myWorld.Recorded(SECONDARY_OBJECTIVE_STATUS);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Text(reports[0], "key-id"), "reach_the_truck");
    bool succeeded = false;
    EXPECT_TRUE(reports[0].TryGet("secondary-objective-status-success", succeeded));
    EXPECT_TRUE(succeeded);
    for (int i = 0; i < Handler().myPlayerCharacters.Count(); ++i)
    {
        Handler().myPlayerCharacters[i]->myTileIndex = Tile(18 + i, 3);
    }
    bool running = true;
    for (int i = 0; i < 5 && running; ++i)
    {
        running = myWorld.Frame();
    }
    EXPECT_FALSE(running);
}

TEST_F(CampaignScenesTest, TheCampaignFieldsEveryEnemyTypeAndEveryKindOfDoor)
{
    TiXmlDocument types("Data/enemytypes.xml");
    ASSERT_TRUE(types.LoadFile());
    std::set<std::string> titles;
    for (const TiXmlElement* enemy =
             types.RootElement()->FirstChildElement("enemies")->FirstChildElement("enemy");
         enemy != nullptr; enemy = enemy->NextSiblingElement("enemy"))
    {
        const EnemyType* type = myWorld.myContext->myFactoryWrapper->myEnemyTypeFactory.FindType(
            enemy->FirstChildElement("type")->Attribute("id"));
        ASSERT_NE(type, nullptr);
        titles.insert(type->myTitleName);
    }
    ASSERT_FALSE(titles.empty());

    for (const char* folder : {SAWMILL})
    {
        Load(folder);
        EXPECT_EQ(EnemyNames(), titles) << folder;
        std::set<std::string> doorKinds;
        std::set<bool> lockings;
        for (int i = 0; i < Handler().myDoors.Count(); ++i)
        {
            doorKinds.insert(Handler().myDoors[i]->myTypeName);
            lockings.insert(Handler().myDoors[i]->myIsLocked);
        }
        EXPECT_EQ(doorKinds.size(), 4u) << folder;
        EXPECT_EQ(lockings.size(), 2u) << folder << ": locked doors and open ones";
    }
}
} // namespace
