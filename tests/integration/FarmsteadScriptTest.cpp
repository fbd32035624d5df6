// The bundled farmstead's script, on the scene the loader builds from Data\Scenes\scene_farmstead
// and over real frames headless, driven the way a player drives it: the opening camera sweep
// rings at the campfire; the squad's hillbilly slips the side gate's latch by a click from the
// path outside (picture, floor and creak, the objective reported done; shut, the gate hides the
// shed, open it lets the view in) and walks up to the shed door, which the revenuers see (their
// wagon bars the lane, the alarm sounds, the orders change, their reinforcements come one a
// round); the night is won with the squad by the campfire once the last of them has come, and
// lost when the still is smashed.
#include "SceneWorld.h"

#include "CharacterState.h"
#include "FactoryWrapper.h"
#include "GameOverState.h"
#include "events/EnemySpawner.h"
#include "events/Objectives.h"
#include "events/SpriteToggler.h"
#include "hud/ObjectiveSlider.h"
#include "loading/LoadScene.h"
#include "loading/LoadingSceneThread.h"
#include "manager/GuiManager.h"
#include "map/Tile.h"
#include "map/TileType.h"
#include "objects/HitboxObject.h"
#include "random/Random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
const char* const FOLDER = "Data\\Scenes\\scene_farmstead\\";
const DWORD LATCH_GLOW = 0xFFFFD678;

std::string Text(const Message& aMessage, const std::string& aKey)
{
    std::string text = "-";
    aMessage.TryGet(aKey, text);
    return text;
}

class FarmsteadScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Random::Seed(11);
        myWorld.Record({SCRIPTED_EVENT, PLAY_SOUND, SECONDARY_OBJECTIVE_STATUS, CHANGE_OBJECTIVE_TEXT,
                        END_SCENE_CONDITION});
        LoadingSceneThread thread(myWorld.myContext.get());
        SceneLoader& loader = myWorld.myContext->myFactoryWrapper->mySceneLoader;
        thread.Start([&loader]() { return LoadScene(FOLDER, loader); });
        // A sanitizer build on a busy machine takes up to a minute for this scene.
        for (int i = 0; i < 12000 && !thread.IsDone(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(thread.IsDone());
        myWorld.myScene.reset(thread.TakeScene());
        ASSERT_NE(myWorld.myScene, nullptr);
        // The opening sweep: orders wait until the camera is back on the squad.
        ASSERT_TRUE(Frame());
        for (int i = 0; i < 3000 && myWorld.myCamera->myIsMoving; ++i)
        {
            ASSERT_TRUE(Frame());
        }
        ASSERT_FALSE(myWorld.myCamera->myIsMoving);
        mySweepSounds = myWorld.Recorded(PLAY_SOUND);
        myWorld.myRecorder.myMessages.clear();
    }

    void TearDown() override
    {
        while (myWorld.myStateStack.myTop > 0)
        {
            delete myWorld.myStateStack.Pop();
        }
    }

    SceneHandler& Handler() { return myWorld.myScene->mySceneHandler; }
    TileMap& Map() { return myWorld.myScene->myTileMap; }
    int TileAt(int aCol, int aRow) { return aRow * Map().GetWidth() + aCol; }
    PlayerControlledCharacter& Player(int aIndex) { return *Handler().myPlayerCharacters[aIndex]; }

    // The scripted event of type T that answers to aId; the aSkip-th of them when several do.
    template <typename T> T* EventOf(const std::string& aId, int aSkip = 0)
    {
        for (int i = 0; i < Handler().myEvents.Count(); ++i)
        {
            T* event = dynamic_cast<T*>(Handler().myEvents[i]);
            if (event != nullptr && event->GetEventId() == aId && aSkip-- == 0)
            {
                return event;
            }
        }
        return nullptr;
    }

    // The screen point of a world point, where a real click on it lands.
    Vector2<float> OnScreen(const Vector2<float>& aWorld) { return myWorld.myCamera->WorldToScreen(aWorld); }
    Vector2<float> TileCentre(int aTile)
    {
        return OnScreen(Map().GetTilePosition(aTile) + Vector2<float>(64.0f, 32.0f));
    }

    // One frame with what the mouse sends in every frame: each button's state, then where it is.
    bool Frame(bool aLeftDown = false)
    {
        const char* const buttons[] = {"LEFT", "RIGHT", "MIDDLE"};
        for (const char* button : buttons)
        {
            Message state(MOUSE_BUTTON_STATE);
            state.Set("Button", std::string(button));
            state.Set("IsDown", aLeftDown && std::string(button) == "LEFT");
            myWorld.myPostMaster.Post(state);
        }
        Message position(MOUSE_POSITION);
        position.Set("Position", myMouse);
        myWorld.myPostMaster.Post(position);
        return myWorld.Frame();
    }

    void MoveMouse(const Vector2<float>& aScreenPoint)
    {
        myMouse = aScreenPoint;
        Frame();
        Frame();
    }

    // A left click as the mouse sends it: the button down with the click, then up again.
    void Click(const Vector2<float>& aScreenPoint)
    {
        myMouse = aScreenPoint;
        Message click(MOUSE_CLICK);
        click.Set("Button", std::string("LEFT"));
        click.Set("Position", aScreenPoint);
        myWorld.myPostMaster.Post(click);
        Frame(true);
        Frame();
    }

    // The objectives panel slides out to show a change and stays out; a click on it sends it
    // back. While it is out or moving it takes the clicks meant for the map.
    void CloseThePanel()
    {
        const ObjectiveSlider& panel = *myWorld.myContext->myGuiManager->myObjectiveSlider;
        for (int round = 0; round < 3 && panel.mySlideState != Slider::SLIDE_CLOSED; ++round)
        {
            for (int i = 0; i < 1200 && panel.mySlideState == Slider::SLIDE_SLIDING; ++i)
            {
                Frame();
            }
            if (panel.mySlideState == Slider::SLIDE_OPEN)
            {
                Click(panel.myPosition);
            }
            for (int i = 0; i < 1200 && panel.mySlideState != Slider::SLIDE_CLOSED &&
                            panel.mySlideState != Slider::SLIDE_OPEN;
                 ++i)
            {
                Frame();
            }
        }
        ASSERT_EQ(panel.mySlideState, Slider::SLIDE_CLOSED);
    }

    // Scrolls the view as a player does before clicking there: the camera centres the tile.
    void Look(int aTile)
    {
        myWorld.myCamera->myPosition =
            Map().GetTilePosition(aTile) - myWorld.myCamera->GetScreenSize() * 0.5f;
    }

    // Moves a squad member as a level designer's test would place it: its old tile gets its own
    // type back, the new one is taken.
    void Teleport(int aIndex, int aTile)
    {
        PlayerControlledCharacter& player = Player(aIndex);
        const int base = Map().GetTile(player.myTileIndex)->myBaseType;
        Map().SetTileTypes(player.myTileIndex, base, base);
        myWorld.Place(player, aTile);
    }

    void WalkToTheEnd(PlayerControlledCharacter& aPlayer)
    {
        for (int i = 0; i < 2000 && aPlayer.myState == STATE_WALKING; ++i)
        {
            Frame();
        }
        ASSERT_NE(aPlayer.myState, STATE_WALKING);
    }

    // Ends the players' turn and runs the enemies' side to its end.
    void PlayEnemiesSide()
    {
        myWorld.myScene->EndTurn();
        for (int i = 0; i < 20000 && !myWorld.myScene->myIsPlayersTurn; ++i)
        {
            ASSERT_TRUE(Frame());
        }
        ASSERT_TRUE(myWorld.myScene->myIsPlayersTurn);
    }

    bool Raised(const std::string& aId)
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

    scenetest::SceneWorld myWorld;
    Vector2<float> myMouse = Vector2<float>(512.0f, 384.0f);
    std::vector<Message> mySweepSounds;
};

TEST_F(FarmsteadScriptTest, TheOpeningSweepRingsAtTheCampfireAndComesBackToTheSquad)
{
    // The farmstead's music, then the ring on arrival at the fire.
    ASSERT_EQ(mySweepSounds.size(), 2u);
    EXPECT_EQ(Text(mySweepSounds[0], "Path"), "Data\\Sounds\\music\\scene.mp3");
    EXPECT_EQ(Text(mySweepSounds[1], "Path"), "Data\\Sounds\\ljud\\pling.mp3");
    const Vector2<float> start = Map().GetTilePosition(TileAt(7, 10));
    const Vector2<float> centre = myWorld.myCamera->myPosition + myWorld.myCamera->GetScreenSize() * 0.5f;
    EXPECT_NEAR(centre.x, start.x, 1.0f);
    EXPECT_NEAR(centre.y, start.y, 1.0f);
    // Four revenuers on the farm from the start; the reinforcements wait, switched off.
    EXPECT_EQ(Handler().myEnemies.Count(), 4);
    ASSERT_EQ(Handler().myEnemySpawners.Count(), 1);
    EXPECT_FALSE(Handler().myEnemySpawners[0]->myIsSpawning);
}

TEST_F(FarmsteadScriptTest, TheLatchOpensTheSideGateFromThePathOutside)
{
    const int gate = TileAt(12, 5);
    SpriteToggler* picture = EventOf<SpriteToggler>("side_gate_picture");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(Handler().myHitboxObjects.Count(), 1);
    HitboxObject& latch = *Handler().myHitboxObjects[0];
    // Shut, the gate stands in the way of feet, eyes and shots alike.
    EXPECT_EQ(Map().GetTileType(gate), TILE_OBJECT);
    EXPECT_EQ(picture->myCurrentSprite, picture->myInactiveSprite);

    // The hillbilly on the latch's way-point; the mouse on the gate lights it.
    Teleport(0, latch.myWaypoint);
    Look(gate);
    ASSERT_EQ(latch.myWaypoint, TileAt(11, 5));
    const Vector2<float> inTheShed = Map().GetTilePosition(TileAt(13, 5)) + Vector2<float>(64.0f, 32.0f);
    EXPECT_FALSE(Player(0).HasLineOfSight(inTheShed, Map()));
    const Vector2<float> onGate =
        OnScreen(latch.GetPosition() + latch.myOffset + Vector2<float>(36.0f, 35.0f));
    MoveMouse(onGate);
    EXPECT_EQ(picture->myColour, LATCH_GLOW);

    const float pointsBefore = Player(0).myActionPoints;
    Click(onGate);
    EXPECT_EQ(picture->myCurrentSprite, picture->myActiveSprite);
    EXPECT_NE(picture->myActiveSprite, nullptr);
    EXPECT_EQ(Map().GetTileType(gate), TILE_WALKABLE);
    EXPECT_TRUE(Player(0).HasLineOfSight(inTheShed, Map()));
    EXPECT_FLOAT_EQ(Player(0).myActionPoints, pointsBefore - 2.0f);
    const std::vector<Message> sounds = myWorld.Recorded(PLAY_SOUND);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(Text(sounds[0], "Path"), "Data\\Sounds\\objects\\door_open.wav");
    const std::vector<Message> reports = myWorld.Recorded(SECONDARY_OBJECTIVE_STATUS);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Text(reports[0], "key-id"), "open_side_gate");
    bool succeeded = false;
    EXPECT_TRUE(reports[0].TryGet("secondary-objective-status-success", succeeded));
    EXPECT_TRUE(succeeded);

    // Through the open gate, once the objectives panel that came out to show the report is sent
    // back; the latch is on the gate's upper half, so its floor takes walk orders.
    CloseThePanel();
    Click(TileCentre(gate));
    Click(TileCentre(gate));
    WalkToTheEnd(Player(0));
    EXPECT_EQ(Player(0).myTileIndex, gate);
    EXPECT_EQ(latch.myUsesLeft, 0);
}

TEST_F(FarmsteadScriptTest, TheRevenuersSeeTheSquadAtTheShedAndTheirReinforcementsEndTheNight)
{
    // A step up to the iron door, with a planned path confirmed as a player does.
    Teleport(0, TileAt(14, 8));
    Look(TileAt(14, 8));
    const int doorStep = TileAt(14, 7);
    Click(TileCentre(doorStep));
    Click(TileCentre(doorStep));
    WalkToTheEnd(Player(0));
    ASSERT_EQ(Player(0).myTileIndex, doorStep);
    Frame();

    ASSERT_TRUE(Raised("revenuers_spotted"));
    for (int skip = 0; skip < 2; ++skip)
    {
        SpriteToggler* wagon = EventOf<SpriteToggler>("lane_barricade", skip);
        ASSERT_NE(wagon, nullptr);
        EXPECT_NE(wagon->myCurrentSprite, nullptr);
        EXPECT_EQ(wagon->myCurrentSprite, wagon->myActiveSprite);
    }
    for (int col = 5; col <= 8; ++col)
    {
        EXPECT_EQ(Map().GetTileType(TileAt(col, 14)), TILE_NOT_WALKABLE) << "column " << col;
        EXPECT_EQ(Map().GetTileType(TileAt(col, 15)), TILE_NOT_WALKABLE) << "column " << col;
    }
    const std::vector<Message> sounds = myWorld.Recorded(PLAY_SOUND);
    bool alarm = false;
    for (const Message& sound : sounds)
    {
        alarm = alarm || Text(sound, "Path") == "Data\\Sounds\\cutscenes\\banjo_sting.wav";
    }
    EXPECT_TRUE(alarm);
    const std::vector<Message> texts = myWorld.Recorded(CHANGE_OBJECTIVE_TEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Text(texts[0], "key-id"), "hold_the_yard");
    EXPECT_EQ(Text(texts[0], "new-string"), "%wRevenuers! Hold them off, gather by the fire");
    ASSERT_EQ(Handler().myEnemySpawners.Count(), 1);
    EXPECT_TRUE(Handler().myEnemySpawners[0]->myIsSpawning);

    // The squad gathers by the campfire first: one condition of two, the night goes on.
    Teleport(0, TileAt(11, 10));
    Teleport(1, TileAt(13, 10));
    Teleport(2, TileAt(11, 12));
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());

    // One reinforcement a round, each for the still. The third comes on the third enemies' side,
    // the spawner reports and goes, and with both conditions met the scene ends in that side.
    const int before = Handler().myEnemies.Count();
    for (int round = 1; round <= 3; ++round)
    {
        if (round < 3)
        {
            PlayEnemiesSide();
        }
        else
        {
            myWorld.myScene->EndTurn();
        }
        ASSERT_FALSE(HasFatalFailure()) << "round " << round;
        ASSERT_EQ(Handler().myEnemies.Count(), before + round) << "round " << round;
        Character& newcomer = *Handler().myEnemies[before + round - 1];
        ASSERT_EQ(newcomer.myStatusTexts.Count(), 1);
        EXPECT_EQ(newcomer.myStatusTexts[0], "guard_the_still");
        EXPECT_EQ(Handler().myEnemySpawners.Count(), round < 3 ? 1 : 0) << "round " << round;
    }
    // The report is delivered at the end of a frame; the scene ends in the next.
    bool running = true;
    for (int i = 0; i < 3 && running; ++i)
    {
        running = Frame();
    }
    EXPECT_FALSE(running) << "both conditions are met: the scene ends";
    bool spent = false;
    for (const Message& condition : myWorld.Recorded(END_SCENE_CONDITION))
    {
        spent = spent || Text(condition, "end_scene_condition") == "reinforcements_spent";
    }
    EXPECT_TRUE(spent);
}

TEST_F(FarmsteadScriptTest, TheStillSmashedLosesTheNight)
{
    ASSERT_NE(Handler().myObjectives, nullptr);
    Handler().myObjectives->ModifyHP("guard_the_still", -100000.0f);
    for (int i = 0; i < 120 && !Raised("still_lost"); ++i)
    {
        Frame();
    }
    EXPECT_TRUE(Raised("still_lost"));
    Frame();
    ASSERT_GT(myWorld.myStateStack.myTop, 0);
    EXPECT_NE(dynamic_cast<GameOverState*>(myWorld.myStateStack.Top()), nullptr);
}
} // namespace
