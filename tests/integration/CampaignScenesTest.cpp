// The campaign's scenes after the farmstead, each loaded through the real scene loader from the
// game's Data tree and run headless over real frames: what each one places, its script played
// from the first trigger to its end conditions, and what the campaign as a whole shows the player
// (every enemy type of the game, every kind of door, locked and not); and their cutscenes, read
// by the cutscene factory and played to their end.
#include "FrontEndWorld.h"
#include "SceneWorld.h"

#include "FactoryWrapper.h"
#include "GameOverState.h"
#include "camera/Camera.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneObject.h"
#include "enemies/EnemyTypeFactory.h"
#include "enemies/SmallTentacles.h"
#include "events/EnemySpawner.h"
#include "events/HentaiSpawner.h"
#include "events/SaveToFileEvent.h"
#include "events/SpriteToggler.h"
#include "loading/LoadScene.h"
#include "map/TileType.h"
#include "messaging/MessageType.h"
#include "objects/DestroyableObject.h"
#include "objects/DoorObject.h"
#include "objects/HitboxObject.h"
#include "random/Random.h"
#include "sound/SoundManager.h"
#include "state/SceneZone.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
const char* const SAWMILL = "Data\\Scenes\\scene_sawmill\\";
const char* const DEPOT = "Data\\Scenes\\scene_depot\\";

std::string Text(const Message& aMessage, const std::string& aKey)
{
    std::string text = "-";
    aMessage.TryGet(aKey, text);
    return text;
}

class CampaignScenesTest : public ::testing::Test
{
protected:
    // The scenes load their sounds and cutscenes, which need a sound manager in the context.
    void SetUp() override
    {
        Random::Seed(27);
        mySounds = std::make_unique<SoundManager>();
        myWorld.myContext->mySoundManager = mySounds.get();
        myWorld.Record({SCRIPTED_EVENT, ADD_OBJECTIVE, CHANGE_OBJECTIVE_TEXT, SECONDARY_OBJECTIVE_STATUS,
                        END_SCENE_CONDITION, PLAY_SOUND});
    }

    void TearDown() override
    {
        myWorld.myScene.reset();
        myWorld.myPostMaster.ClearMessages();
        myWorld.myContext->mySoundManager = nullptr;
    }

    Scene& Load(const std::string& aFolder)
    {
        // What the scene before posted and never delivered goes with it.
        myWorld.myScene.reset();
        myWorld.myPostMaster.ClearMessages();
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

    // The first of the scene's events of kind T (with aId, when one is given).
    template <typename T> T* FindEvent(const std::string& aId = "")
    {
        for (int i = 0; i < Handler().myEvents.Count(); ++i)
        {
            T* event = dynamic_cast<T*>(Handler().myEvents[i]);
            if (event != nullptr && (aId.empty() || event->GetEventId() == aId))
            {
                return event;
            }
        }
        return nullptr;
    }

    DestroyableObject* FindObject(const std::string& aTypeName)
    {
        for (int i = 0; i < Handler().myDestroyableObjects.Count(); ++i)
        {
            if (Handler().myDestroyableObjects[i]->myTypeName == aTypeName)
            {
                return Handler().myDestroyableObjects[i];
            }
        }
        return nullptr;
    }

    // The state that a script pushed on the stack (a cutscene, the game-over menu), taken off and
    // owned by the caller; null when nothing was pushed.
    template <typename T> std::unique_ptr<T> TakePushedState()
    {
        if (myWorld.myStateStack.myTop == 0)
        {
            return nullptr;
        }
        State* top = myWorld.myStateStack.Pop();
        EXPECT_NE(dynamic_cast<T*>(top), nullptr);
        return std::unique_ptr<T>(dynamic_cast<T*>(top));
    }

    // So that a long script is played to its end without the squad being shot down or the posse
    // smashing the still on the way, whatever the dice say.
    void Toughen()
    {
        for (int i = 0; i < Handler().myPlayerCharacters.Count(); ++i)
        {
            Handler().myPlayerCharacters[i]->myMaxHealth = 100000.0f;
            Handler().myPlayerCharacters[i]->myHealth = 100000.0f;
        }
        for (int i = 0; i < Handler().myDestroyableObjects.Count(); ++i)
        {
            if (Handler().myDestroyableObjects[i]->myTypeName == "still")
            {
                Handler().myDestroyableObjects[i]->myHealth = 100000.0f;
            }
        }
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

    std::unique_ptr<SoundManager> mySounds;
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
    const Vector2<float> start = scene.myTileMap.GetTilePosition(Tile(6, 10));
    const Vector2<float> centre = myWorld.myCamera->myPosition + myWorld.myCamera->GetScreenSize() * 0.5f;
    EXPECT_NEAR(centre.x, start.x, 1.0f);
    EXPECT_NEAR(centre.y, start.y, 1.0f);
}

TEST_F(CampaignScenesTest, TheSawmillIsPlayedFromTheMillDoorToTheTruck)
{
    Scene& scene = Load(SAWMILL);
    ASSERT_TRUE(myWorld.Frame());
    WaitForTheCamera();
    Toughen();

    // Into the mill: the road patrol comes on, the objective tells of the lever, the camera looks
    // down the road.
    StepOnto(8, 5);
    EXPECT_TRUE(Handler().myEnemySpawners[0]->myIsSpawning);
    EXPECT_EQ(ObjectiveTexts("reach_the_truck"),
              std::vector<std::string>{"%wPull the saw lever to swing the log boom aside"});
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
    EXPECT_EQ(ObjectiveTexts("reach_the_truck").back(), "%wGet everybody to the truck past the boom");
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

// Every place a scene's script or objectives send the squad to can be walked to from the start,
// with the doors opened on the way (locked ones by the squad's door abilities); the sawmill's
// truck and office only once the boom has swung aside.
TEST_F(CampaignScenesTest, TheSquadCanWalkToEveryPlaceItsScriptSendsItTo)
{
    const struct
    {
        const char* myFolder;
        int myCol;
        int myRow;
        bool myNeedsTheBoom;
        const char* myWhat;
    } PLACES[] = {
        {SAWMILL, 8, 5, false, "inside the mill's west door"},
        {SAWMILL, 12, 5, false, "the saw lever's way-point"},
        {SAWMILL, 11, 8, false, "outside the mill's iron door"},
        {SAWMILL, 4, 13, false, "inside the tool shed"},
        {SAWMILL, 14, 3, false, "beside the powder keg"},
        {SAWMILL, 17, 13, true, "inside the office"},
        {SAWMILL, 19, 3, true, "the truck"},
        {DEPOT, 9, 9, false, "inside the depot's front door"},
        {DEPOT, 12, 5, false, "beside the ledger's crate"},
        {DEPOT, 11, 2, false, "the loading yard behind the back door"},
        {DEPOT, 3, 16, false, "inside the house west of the street"},
        {DEPOT, 15, 16, false, "inside the house east of the street"},
    };
    std::string loaded;
    for (const auto& place : PLACES)
    {
        if (loaded != place.myFolder)
        {
            Load(place.myFolder);
            loaded = place.myFolder;
            ASSERT_TRUE(myWorld.Frame());
            for (int i = 0; i < Handler().myDoors.Count(); ++i)
            {
                myWorld.myScene->myTileMap.SetTileType(Handler().myDoors[i]->myTileIndex, TILE_WALKABLE);
            }
        }
        TileMap& map = myWorld.myScene->myTileMap;
        const int start = Handler().myPlayerCharacters[0]->myTileIndex;
        GrowingArray<PathStep> path;
        path.Init(64, 64);
        const bool reached = map.FindPath(start, Tile(place.myCol, place.myRow), path, TILE_WALKABLE, false);
        EXPECT_EQ(reached, !place.myNeedsTheBoom) << place.myFolder << ": " << place.myWhat;
        if (place.myNeedsTheBoom)
        {
            Raise("lever_pulled", "toggle");
            EXPECT_TRUE(map.FindPath(start, Tile(place.myCol, place.myRow), path, TILE_WALKABLE, false))
                << place.myWhat << " once the boom has swung";
            Load(place.myFolder);
            loaded.clear();
        }
    }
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

    for (const char* folder : {SAWMILL, DEPOT})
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
        EXPECT_GE(Handler().myPickups.Count(), 3) << folder;
        EXPECT_EQ(lockings.size(), 2u) << folder << ": locked doors and open ones";
    }
}
TEST_F(CampaignScenesTest, TheDepotPlacesItsWatchThePosseAndTheCellar)
{
    Scene& scene = Load(DEPOT);
    ASSERT_EQ(Handler().myPlayerCharacters.Count(), 3);
    ASSERT_EQ(Handler().myEnemies.Count(), 4);
    int awake = 0;
    for (int i = 0; i < Handler().myEnemies.Count(); ++i)
    {
        awake += Handler().myEnemies[i]->myHasAggroRange ? 0 : 1;
    }
    EXPECT_EQ(awake, 1) << "the revenuer in the side lane walks his round from the start";
    ASSERT_EQ(Handler().myEnemySpawners.Count(), 1);
    EXPECT_TRUE(Handler().myEnemySpawners[0]->myIsSpawning);
    EXPECT_EQ(Handler().myEnemySpawners[0]->myQueue.Count(), 3);
    ASSERT_EQ(Handler().myHentaiSpawners.Count(), 1);
    EXPECT_EQ(Handler().myHentaiSpawners[0]->myPendingTentacles.Count(), 4);
    EXPECT_EQ(scene.myTurnLimit, 8);
    EXPECT_EQ(scene.myZone, nullptr);
    EXPECT_EQ(scene.myTileMap.GetTileType(Tile(12, 7)), TILE_NOT_WALKABLE) << "nobody stands on the hatch";
    ASSERT_NE(FindObject("evidence_crate"), nullptr);
    EXPECT_EQ(FindObject("evidence_crate")->myEventId, "ledger_burned");

    ASSERT_TRUE(myWorld.Frame());
    EXPECT_EQ(myWorld.Recorded(ADD_OBJECTIVE).size(), 4u);
    WaitForTheCamera();
    EXPECT_TRUE(WasRaised("depot_seen"));
}

TEST_F(CampaignScenesTest, TheDepotIsPlayedThroughTheNightToDawn)
{
    Scene& scene = Load(DEPOT);
    ASSERT_TRUE(myWorld.Frame());
    WaitForTheCamera();
    Toughen();

    StepOnto(9, 9);
    EXPECT_EQ(ObjectiveTexts("burn_the_ledger"),
              std::vector<std::string>{"%wShoot the red-sealed crate in the office"});

    // Rounds 1 and 2: a man of the posse on the first, none on the second; a tentacle on each.
    PlayEnemySide();
    EXPECT_EQ(Handler().myEnemies.Count(), 5);
    EXPECT_EQ(Handler().mySmallTentacles.Count(), 1);
    PlayEnemySide();
    EXPECT_EQ(Handler().myEnemies.Count(), 5);
    EXPECT_EQ(Handler().mySmallTentacles.Count(), 2);
    EXPECT_EQ(myWorld.myStateStack.myTop, 0);

    // Round 3: the hatch bursts open, the floor round it caves in, the cellar cutscene starts.
    myWorld.myScene->EndTurn();
    myWorld.Frame();
    SpriteToggler* hatch = FindEvent<SpriteToggler>("hatch_burst");
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->myCurrentSprite, hatch->myActiveSprite);
    EXPECT_EQ(scene.myTileMap.GetTileType(Tile(11, 7)), TILE_NOT_WALKABLE);
    EXPECT_EQ(scene.myTileMap.GetTileType(Tile(12, 8)), TILE_NOT_WALKABLE);
    EXPECT_EQ(ObjectiveTexts("cellar_things"),
              std::vector<std::string>{"%wTentacles are coming up the cellar hatch"});
    std::unique_ptr<Cutscene> cellar = TakePushedState<Cutscene>();
    ASSERT_NE(cellar, nullptr);
    EXPECT_EQ(cellar->GetId(), "depot_cellar");
    EXPECT_EQ(cellar->GetMusicToResume(), scene.myMusicPath);
    for (int i = 0; i < 6000 && !myWorld.myScene->myIsPlayersTurn; ++i)
    {
        ASSERT_TRUE(myWorld.Frame());
    }
    EXPECT_EQ(Handler().myEnemies.Count(), 6);

    // A tentacle dies: the cellar objective counts down.
    Handler().mySmallTentacles[0]->myHealth = 0.0f;
    myWorld.Frame();
    EXPECT_EQ(ObjectiveTexts("cellar_things").back(), "%wTentacles still writhing: 3");

    // The ledger burns: its objective is won and the note for the boss is written (here into a
    // file of the test's own, so the game's flag files stay as they are).
    SaveToFileEvent* note = FindEvent<SaveToFileEvent>("ledger_burned");
    ASSERT_NE(note, nullptr);
    std::filesystem::create_directories("flags");
    tilemaptest::WriteText("flags/extraobjects.xml",
                           "<Global><attributes><data-tag attribute=\"1\"/></attributes></Global>");
    note->SetFile("flags\\extraobjects.xml", SaveToFileEvent::FLAG_TAG, "0");
    FindObject("evidence_crate")->ApplyDamage(-100.0f);
    myWorld.Frame();
    EXPECT_FALSE(SaveToFileEvent::ReadFlag("flags\\extraobjects.xml"));
    const std::vector<Message> reports = myWorld.Recorded(SECONDARY_OBJECTIVE_STATUS);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Text(reports[0], "key-id"), "burn_the_ledger");

    // Rounds 4 to 7; on 5 the last of the posse comes and, the ledger being ash, the truck is on
    // its way. Dawn, round 8, ends the scene.
    for (int round = 4; round <= 7; ++round)
    {
        PlayEnemySide();
    }
    EXPECT_EQ(Handler().myEnemySpawners.Count(), 0);
    EXPECT_EQ(ObjectiveTexts("hold_till_dawn"),
              (std::vector<std::string>{"%wThree more rounds till dawn: guard the still",
                                        "%wThe ledger is ash, the truck is near: hold on"}));
    if (myWorld.myStateStack.myTop > 0)
    {
        std::unique_ptr<GameOverState> gameOver = TakePushedState<GameOverState>();
        FAIL() << "game over on the way: " << (gameOver != nullptr ? gameOver->GetText() : "?");
    }
    myWorld.myScene->EndTurn();
    bool running = true;
    for (int i = 0; i < 6000 && running; ++i)
    {
        running = myWorld.Frame();
    }
    EXPECT_FALSE(running);
    EXPECT_EQ(Text(myWorld.Recorded(SECONDARY_OBJECTIVE_STATUS).back(), "key-id"), "hold_till_dawn");
}

TEST_F(CampaignScenesTest, TheDepotIsLostWithItsStill)
{
    Load(DEPOT);
    ASSERT_TRUE(myWorld.Frame());
    DestroyableObject* still = FindObject("still");
    ASSERT_NE(still, nullptr);
    still->ApplyDamage(-1000.0f);
    myWorld.Frame();
    std::unique_ptr<GameOverState> gameOver = TakePushedState<GameOverState>();
    ASSERT_NE(gameOver, nullptr);
    EXPECT_EQ(gameOver->GetText(), "The posse smashed Cletus's still: no going home without it");
}

// The intro cutscenes and the depot's cellar cutscene, each played from the game's own files to
// its end: every picture is there, every sound cue plays, and the cutscene ends by its clock.
class CampaignCutscenesTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        std::error_code error;
        std::filesystem::create_directories("Data/Scenes", error);
        std::filesystem::create_directory_symlink(std::string(GAME_DIR) + "/Data/Scenes/Cutscenes",
                                                  "Data/Scenes/Cutscenes", error);
        for (const char* sounds : {"music", "cutscenes", "tentacles"})
        {
            std::filesystem::create_directory_symlink(std::string(GAME_DIR) + "/Data/Sounds/" + sounds,
                                                      std::string("Data/Sounds/") + sounds, error);
        }
        myWorld.Build();
    }

    testsupport::FrontEndWorld myWorld;
};

TEST_P(CampaignCutscenesTest, PlaysToItsEnd)
{
    std::unique_ptr<Cutscene> cutscene(myWorld.myContext->myFactoryWrapper->myCutsceneFactory.LoadCutscenes(
        std::string("Data\\Scenes\\Cutscenes\\") + GetParam()));
    ASSERT_NE(cutscene, nullptr);
    ASSERT_GT(cutscene->GetObjects().Count(), 0);
    for (int i = 0; i < cutscene->GetObjects().Count(); ++i)
    {
        EXPECT_NE(cutscene->GetObjects()[i]->GetSprite(), nullptr) << i;
    }
    const int cues = cutscene->GetSoundCues().Count();
    ASSERT_GT(cues, 0);
    const float duration = cutscene->GetDuration();
    const float frame = 1.0f / 30.0f;
    int frames = 0;
    while (cutscene->Update(frame))
    {
        myWorld.FillBuffer().RemoveAll();
        cutscene->Render();
        ASSERT_LT(++frames, static_cast<int>((duration + 2.0f) / frame));
    }
    EXPECT_GE(frames * frame, duration - 2.0f * frame);
    // The music, each cue once, then the music stopped.
    EXPECT_EQ(myWorld.PlayedPaths().size(), static_cast<size_t>(cues + 1));
    EXPECT_EQ(myWorld.StoppedPaths(), std::vector<std::string>{cutscene->GetBackgroundMusic()});
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignCutscenesTest,
                         ::testing::Values("SawmillIntro.xml", "DepotIntro.xml", "DepotCellar.xml"));
} // namespace
