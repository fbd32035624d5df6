// A scene assembled from a fixture map runs real frames on the recording engine: the first frame,
// the turn switch both ways, rounds and the turn limit, the win test with the moonshine
// write-back, the all-dead frame, the keys and the scrolling.
#include "SceneWorld.h"

#include "CharacterState.h"
#include "KeyCodes.h"
#include "PauseMenuState.h"
#include "containers/Stack.h"
#include "core/Functor.h"
#include "events/EnemySpawner.h"
#include "events/Event.h"
#include "messaging/MessageType.h"
#include "state/EndTurnFunctorn.h"
#include "state/SceneMenuFunctor.h"
#include "state/SceneZone.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
// Four rows of six tiles. Tile indices run row by row, so index 20 is row 3, column 2 (3 * 6 + 2)
// and index 9 is row 1, column 3; the indices used below depend on this width.
const std::vector<std::string> YARD = {"......", "......", "......", "......"};

// GoogleTest makes a new fixture object for each TEST_F, so nothing carries over from one test to
// the next. Tests that loop over cases call BuildSquad again in the same world and must use the
// reference it returned last.
class SceneTurnCycleTest : public ::testing::Test
{
protected:
    // Three player characters on the first row, one enemy on the last, set up and recorded.
    Scene& BuildSquad()
    {
        Scene& scene = myWorld.Build(YARD);
        for (int i = 0; i < 3; ++i)
        {
            // Tiles 0, 1 and 2. The order matters, because tests address the characters by index
            // and expect number 0 to be the one selected in the first frame.
            myWorld.AddPlayer(i);
        }
        // Asleep with nobody in range, so that its side ends in the frame it starts.
        Character* enemy = myWorld.AddEnemy(20);
        enemy->myHasAggroRange = true;
        enemy->myAggroRange = 0.0f;
        scene.Setup();
        // An expectation that a type was not posted means something only if the type is in this
        // list. A test that checks another type has to add it first, as the aiming test does with
        // CHARACTER_AIMING.
        myWorld.Record({PLAYERS_TURN, SCRIPTED_EVENT, END_SCENE_CONDITION, CAMERA_WAYPOINT, PLAY_SOUND,
                        STOP_SOUND, PLAY_SOUND_GROUP, TOGGLE_PORTRAIT_SELECTION, UPDATE_FOG_OF_WAR,
                        CURSOR_STATE_CHANGE, PAUSE_MENU_OPENED, ALL_PLAYERS_DEAD, CLEAR_FOG_OF_WAR,
                        HIGHLIGHT_DATA});
        return scene;
    }

    // Posts the key and delivers it at once, so a test can check the effect of a key without
    // running a frame.
    void PressKey(int aKey)
    {
        Message key(KEY_PRESSED);
        key.Set("Key", aKey);
        myWorld.myPostMaster.Post(key);
        myWorld.myPostMaster.DeliverMessages();
    }

    // The pause menu on top of the state stack, closed again so that it keeps no input from the
    // scene.
    void ExpectPauseMenuOpenedAndClose()
    {
        // A failed ASSERT leaves this helper, not the calling test. It keeps Pop from being called
        // on an empty stack.
        ASSERT_GT(myWorld.myStateStack.myTop, 0);
        State* top = myWorld.myStateStack.Pop();
        EXPECT_NE(dynamic_cast<PauseMenuState*>(top), nullptr);
        // Popping hands the state over to the caller, so it is deleted here.
        delete top;
    }

    scenetest::SceneWorld myWorld;
};

TEST_F(SceneTurnCycleTest, FirstFramePostsSelectionFogAndMusicOnlyWhenTheSceneHasMusic)
{
    for (const std::string music : {"", "Data\\Sounds\\music.mp3"})
    {
        Scene& scene = BuildSquad();
        // Set after Setup and before the first frame, since it is the first frame that is expected
        // to start the music.
        scene.myMusicPath = music;
        myWorld.myRecorder.myMessages.clear();
        ASSERT_TRUE(myWorld.Frame());
        // ASSERT rather than EXPECT, because the next lines index element 0 and would read past
        // the end of an empty list.
        ASSERT_EQ(myWorld.Recorded(TOGGLE_PORTRAIT_SELECTION).size(), 1u);
        // Starts at a value the expectation refuses, so index 0 can come only from the message.
        int index = -1;
        EXPECT_TRUE(myWorld.Recorded(TOGGLE_PORTRAIT_SELECTION)[0].TryGet("CharacterIndex", index));
        EXPECT_EQ(index, 0);
        EXPECT_GE(myWorld.Recorded(UPDATE_FOG_OF_WAR).size(), 1u);
        EXPECT_EQ(myWorld.Recorded(PLAY_SOUND).size(), music.empty() ? 0u : 1u) << music;

        // The second frame must repeat neither the selection nor the music: both belong to the
        // first frame alone.
        myWorld.myRecorder.myMessages.clear();
        myWorld.Frame();
        EXPECT_TRUE(myWorld.Recorded(TOGGLE_PORTRAIT_SELECTION).empty());
        EXPECT_TRUE(myWorld.Recorded(PLAY_SOUND).empty());
    }
}

// The two sides are reset at different moments. The enemy has its 10 points as soon as its side
// starts, while the players get theirs when the turn comes back to them, one frame later.
TEST_F(SceneTurnCycleTest, EndTurnSwitchesToTheEnemiesAndBackWithActionPointsReset)
{
    Scene& scene = BuildSquad();
    GrowingArray<PlayerControlledCharacter*>& players = scene.mySceneHandler.myPlayerCharacters;
    for (int i = 0; i < players.Count(); ++i)
    {
        // Differs from the full 10, so that a missing reset would show.
        players[i]->myActionPoints = 2.5f;
    }
    scene.mySceneHandler.myEnemies[0]->myActionPoints = 0.0f;
    // Gets the messages of the first frame out of the way before the record is cleared.
    myWorld.Frame();
    myWorld.myRecorder.myMessages.clear();

    EXPECT_TRUE(scene.myEndTurnFunctor->Execute(0));
    // The switch is checked straight after delivery; no frame has run since the functor was
    // executed.
    myWorld.myPostMaster.DeliverMessages();
    EXPECT_FALSE(scene.myIsPlayersTurn);
    EXPECT_FALSE(scene.mySceneCharacterHandler.myMayGiveOrders);
    EXPECT_EQ(scene.myRound, 1);
    EXPECT_FLOAT_EQ(scene.mySceneHandler.myEnemies[0]->myActionPoints, 10.0f);
    ASSERT_EQ(myWorld.Recorded(PLAYERS_TURN).size(), 1u);
    // Starts as the opposite of what is expected, so the check fails if the message carries no
    // value.
    bool playersTurn = true;
    myWorld.Recorded(PLAYERS_TURN)[0].TryGet("players-turn", playersTurn);
    EXPECT_FALSE(playersTurn);
    ASSERT_EQ(myWorld.Recorded(SCRIPTED_EVENT).size(), 1u);
    int round = 0;
    // Rounds count from 0 after the set up, and the start of the enemies' side makes this one
    // round 1. The same number goes out in the scripted event.
    EXPECT_TRUE(myWorld.Recorded(SCRIPTED_EVENT)[0].TryGet("new-round", round));
    EXPECT_EQ(round, 1);
    std::string group;
    ASSERT_EQ(myWorld.Recorded(PLAY_SOUND_GROUP).size(), 1u);
    myWorld.Recorded(PLAY_SOUND_GROUP)[0].TryGet("Group", group);
    EXPECT_EQ(group, "end-turn-sounds");

    // Nobody on the enemies' side has anything to do: the next frame hands the turn back.
    myWorld.myRecorder.myMessages.clear();
    myWorld.Frame();
    EXPECT_TRUE(scene.myIsPlayersTurn);
    EXPECT_TRUE(scene.mySceneCharacterHandler.myMayGiveOrders);
    for (int i = 0; i < players.Count(); ++i)
    {
        EXPECT_FLOAT_EQ(players[i]->myActionPoints, 10.0f);
    }
    ASSERT_EQ(myWorld.Recorded(PLAYERS_TURN).size(), 1u);
    // The variable still holds false from the first switch, so true must come from this new
    // message.
    myWorld.Recorded(PLAYERS_TURN)[0].TryGet("players-turn", playersTurn);
    EXPECT_TRUE(playersTurn);
    // The camera looked at the sleeping enemy first, then goes to the selected character.
    ASSERT_EQ(myWorld.Recorded(CAMERA_WAYPOINT).size(), 2u);
    Vector2<float> target;
    EXPECT_TRUE(myWorld.Recorded(CAMERA_WAYPOINT).back().TryGet("desired-pos", target));
    EXPECT_EQ(target.x, players[0]->GetPosition().x);
    EXPECT_EQ(target.y, players[0]->GetPosition().y);
    bool fast = false;
    // It is the return value of the lookup that is tested, not the variable: the waypoint back to
    // the players carries no "fast-mode" entry at all.
    EXPECT_FALSE(myWorld.Recorded(CAMERA_WAYPOINT).back().TryGet("fast-mode", fast));
    ASSERT_EQ(myWorld.Recorded(PLAY_SOUND).size(), 1u);
    std::string path;
    myWorld.Recorded(PLAY_SOUND)[0].TryGet("Path", path);
    EXPECT_EQ(path, "Data\\Sounds\\ljud\\pling.mp3");
}

// Runs twice, once with the turn ended from STATE_AIMING and once while the weapon is still going
// up. Both must pass through STATE_LOWERING_WEAPON and end in STATE_IDLE.
TEST_F(SceneTurnCycleTest, ACharacterAimingWhenTheEnemiesSideStartsLowersItsWeaponAndAimsNoMore)
{
    // Idle is refused to an aiming character; it lowers its weapon instead (with four-frame
    // animations), so that nothing aims through the enemies' side or into the next turn.
    for (const bool raised : {true, false})
    {
        SCOPED_TRACE(raised ? "aiming" : "raising the weapon");
        Scene& scene = BuildSquad();
        PlayerControlledCharacter* selected = scene.mySceneCharacterHandler.GetSelectedCharacter();
        ASSERT_NE(selected, nullptr);
        selected->SetAnimations(charactertest::MakeFrameContainer(
            myWorld.mySprites->GetSprite(scenetest::SceneWorld::FLOOR, false), 4));
        myWorld.Record({CHARACTER_AIMING});
        myWorld.Frame();
        ASSERT_TRUE(selected->RequestState(STATE_RAISING_WEAPON, &scene.myTileMap));
        // With raised false the loop body never runs and the character stays in
        // STATE_RAISING_WEAPON. The bound of 100 frames turns a stuck animation into a failure of
        // the assertion below instead of an endless test.
        for (int frame = 0; raised && frame < 100 && selected->myState != STATE_AIMING; ++frame)
        {
            myWorld.Frame();
        }
        ASSERT_EQ(selected->myState, raised ? STATE_AIMING : STATE_RAISING_WEAPON);
        myWorld.myRecorder.myMessages.clear();

        EXPECT_TRUE(scene.myEndTurnFunctor->Execute(0));
        myWorld.myPostMaster.DeliverMessages();
        // The lowering has already begun when the message is delivered, before the enemies' side
        // has had a frame.
        EXPECT_EQ(selected->myState, STATE_LOWERING_WEAPON);
        ASSERT_FALSE(myWorld.Recorded(HIGHLIGHT_DATA).empty()) << "the highlight is switched off";
        for (int frame = 0; frame < 100 && !scene.myIsPlayersTurn; ++frame)
        {
            myWorld.Frame();
        }
        ASSERT_TRUE(scene.myIsPlayersTurn);
        // The turn may come back before the weapon is down, so the lowering gets further frames,
        // again with a bound.
        for (int frame = 0; frame < 200 && selected->myState == STATE_LOWERING_WEAPON; ++frame)
        {
            myWorld.Frame();
        }
        EXPECT_EQ(selected->myState, STATE_IDLE);
        // One more frame in the idle state. The record was last cleared before the turn ended, so
        // the check covers the enemies' side, the lowering and this frame together.
        myWorld.Frame();
        EXPECT_TRUE(myWorld.Recorded(CHARACTER_AIMING).empty());
    }
}

TEST_F(SceneTurnCycleTest, AnEnemiesSideWithoutEnemiesOrWithOnesASpawnerReleasesEnds)
{
    // No enemy on the map; a spawner releases one at the start of the second enemies' side, after
    // the enemy handler has begun its turn.
    Scene& scene = myWorld.Build(YARD);
    for (int i = 0; i < 3; ++i)
    {
        myWorld.AddPlayer(i);
    }
    scene.Setup();
    EnemySpawner* spawner = new EnemySpawner(myWorld.myContext.get(), &scene.mySceneHandler, "spawner", 1.0f);
    Character* reinforcement = new Character(myWorld.myContext.get());
    // The character is built by hand here, so its tile index and its position are set separately
    // and have to agree. Tile 22 is row 3, column 4.
    reinforcement->myTileIndex = 22;
    reinforcement->SetPosition(scene.myTileMap.GetTilePosition(22).x, scene.myTileMap.GetTilePosition(22).y,
                               0.0f);
    spawner->myQueue.Add(reinforcement);
    spawner->myIsSpawning = false;
    scene.mySceneHandler.myEnemySpawners.Add(spawner);
    // Side 0 has no enemy and an idle spawner, side 1 starts empty and receives the reinforcement,
    // and side 2 has that enemy from the beginning. From side 2 on the spawner pointer must not be
    // used.
    for (int side = 0; side < 3; ++side)
    {
        if (side < 2)
        {
            // The spawner is deleted once it has released its last enemy.
            spawner->myIsSpawning = side == 1;
        }
        scene.EndTurn();
        myWorld.myPostMaster.DeliverMessages();
        ASSERT_FALSE(scene.myIsPlayersTurn);
        int frames = 0;
        // The released enemy may need several frames for its turn. The bound of 600 makes a side
        // that never ends fail the expectation below rather than hang.
        while (!scene.myIsPlayersTurn && frames < 600)
        {
            myWorld.Frame();
            ++frames;
        }
        EXPECT_TRUE(scene.myIsPlayersTurn) << "side " << side;
    }
    // The reinforcement joined the handler's list, and did so once, although two sides were played
    // from its release on.
    EXPECT_EQ(scene.mySceneHandler.myEnemies.Count(), 1);
}

// The limit is compared for equality: reported once, at its round; -1, 0 and rounds never reached
// are never reported.
TEST_F(SceneTurnCycleTest, TheTurnLimitIsReportedOnceWhenItsEnemiesSideStarts)
{
    // With limit 3, rounds 1 and 2 pass silently, round 3 is equal and reports, and rounds 4 and 5
    // are silent again. With limit 2000000 the five rounds played never reach it.
    const struct
    {
        int myLimit;
        std::vector<int> myReportedAt;
    } cases[] = {{3, {3}}, {1, {1}}, {-1, {}}, {0, {}}, {2000000, {}}};
    for (const auto& testCase : cases)
    {
        Scene& scene = BuildSquad();
        scene.myTurnLimit = testCase.myLimit;
        std::vector<int> reportedAt;
        // BuildSquad starts each case with a new scene at round 0 and each EndTurn adds one, so
        // the loop variable is the round the scene should announce.
        for (int round = 1; round <= 5; ++round)
        {
            myWorld.myRecorder.myMessages.clear();
            scene.EndTurn();
            myWorld.myPostMaster.DeliverMessages();
            if (!myWorld.Recorded(END_SCENE_CONDITION).empty())
            {
                std::string condition;
                myWorld.Recorded(END_SCENE_CONDITION)[0].TryGet("end_scene_condition", condition);
                EXPECT_EQ(condition, "turns_passed");
                reportedAt.push_back(round);
            }
            int newRound = 0;
            ASSERT_FALSE(myWorld.Recorded(SCRIPTED_EVENT).empty());
            myWorld.Recorded(SCRIPTED_EVENT).back().TryGet("new-round", newRound);
            EXPECT_EQ(newRound, round);
            // One frame is enough for the sleeping enemy's side. The turn has to be back with the
            // players before the next EndTurn can start another round.
            myWorld.Frame();
            ASSERT_TRUE(scene.myIsPlayersTurn);
        }
        // Comparing the whole list catches a report that comes early, late, twice or not at all.
        EXPECT_EQ(reportedAt, testCase.myReportedAt) << "limit " << testCase.myLimit;
    }
}

TEST_F(SceneTurnCycleTest, EndTurnWhileTheSelectedCharacterWalksOnlyRepeatsThePlayersTurn)
{
    Scene& scene = BuildSquad();
    // The state is written straight into the field; no route is set and no frame runs, so the
    // character is still walking when EndTurn looks at it.
    scene.mySceneCharacterHandler.GetSelectedCharacter()->myState = STATE_WALKING;
    scene.EndTurn();
    myWorld.myPostMaster.DeliverMessages();
    EXPECT_TRUE(scene.myIsPlayersTurn);
    EXPECT_EQ(scene.myRound, 0);
    ASSERT_EQ(myWorld.Recorded(PLAYERS_TURN).size(), 1u);
    bool playersTurn = false;
    myWorld.Recorded(PLAYERS_TURN)[0].TryGet("players-turn", playersTurn);
    EXPECT_TRUE(playersTurn);
    // No "new-round" event goes out either, in keeping with the round still being 0.
    EXPECT_TRUE(myWorld.Recorded(SCRIPTED_EVENT).empty());
}

TEST_F(SceneTurnCycleTest, WinningEndsTheSceneStoppingTheMusicAndStoringTheMoonshine)
{
    Scene& scene = BuildSquad();
    scene.myMusicPath = "Data\\Sounds\\music.mp3";
    // The scene now has a condition named "goal" to wait for. The message posted further down
    // fulfils it by carrying the same string.
    scene.myEndSceneConditions->AddCondition("goal");
    GrowingArray<PlayerControlledCharacter*>& players = scene.mySceneHandler.myPlayerCharacters;
    players[0]->myMoonshineCounter = 0;
    players[1]->myMoonshineCounter = 3;
    players[2]->myMoonshineCounter = 1;
    // Two frames with the condition still open must both return true, so adding a condition does
    // not end the scene by itself.
    ASSERT_TRUE(myWorld.Frame());
    ASSERT_TRUE(myWorld.Frame());

    Message condition(END_SCENE_CONDITION);
    condition.Set("end_scene_condition", std::string("goal"));
    myWorld.myPostMaster.Post(condition);
    myWorld.myPostMaster.DeliverMessages();
    myWorld.myRecorder.myMessages.clear();
    // The end shows in the return value of the next frame, which also stores the counters and
    // stops the music.
    EXPECT_FALSE(myWorld.Frame());
    // The stored value is the character's counter plus one, except that 3 stays 3: here 0 gives 1,
    // 3 gives 3 and 1 gives 2.
    EXPECT_EQ(myWorld.myContext->myMoonshineCounters[0], 1);
    EXPECT_EQ(myWorld.myContext->myMoonshineCounters[1], 3);
    EXPECT_EQ(myWorld.myContext->myMoonshineCounters[2], 2);
    ASSERT_EQ(myWorld.Recorded(STOP_SOUND).size(), 1u);
    std::string path;
    myWorld.Recorded(STOP_SOUND)[0].TryGet("Path", path);
    // The scene object is still alive after the frame that ended it, so its path can be read for
    // the comparison.
    EXPECT_EQ(path, scene.myMusicPath);
}

TEST_F(SceneTurnCycleTest, AllDeadRaisesAllDiedWithinItsOwnFrameEverySecondFrame)
{
    Scene& scene = BuildSquad();
    GrowingArray<PlayerControlledCharacter*>& players = scene.mySceneHandler.myPlayerCharacters;
    for (int i = 0; i < players.Count(); ++i)
    {
        // Clearing myIsActive is all that is needed for a character to count as dead here; no
        // damage is dealt.
        players[i]->myIsActive = false;
    }
    std::vector<bool> raised;
    for (int frame = 0; frame < 6; ++frame)
    {
        myWorld.myRecorder.myMessages.clear();
        myWorld.Frame();
        bool allDied = false;
        for (const Message& message : myWorld.Recorded(SCRIPTED_EVENT))
        {
            std::string id;
            // SCRIPTED_EVENT also carries other content, such as "new-round", so a message without
            // an "event-id" is passed over. Once the event is found, the remaining messages are
            // not looked up.
            allDied = allDied || (message.TryGet("event-id", id) && id == Event::ALL_DIED_ID);
        }
        if (allDied)
        {
            // The player side did not run in that frame, so it reported nothing.
            EXPECT_TRUE(myWorld.Recorded(ALL_PLAYERS_DEAD).empty());
        }
        raised.push_back(allDied);
    }
    // The frames alternate: one lets the player side run, the next raises the event in its place.
    // Starting with false shows that the first frame after the deaths does not raise it yet.
    EXPECT_EQ(raised, (std::vector<bool>{false, true, false, true, false, true}));
    // The deaths raise an event but do not stop the scene by themselves.
    EXPECT_TRUE(scene.myIsRunning);
}

TEST_F(SceneTurnCycleTest, EscapeAlwaysPausesAndTheDebugKeysNeedTheDebugFlag)
{
    Scene& scene = BuildSquad();
    scene.myMusicPath = "Data\\Sounds\\music.mp3";
    PressKey(platform::KEY_ESCAPE);
    ASSERT_EQ(myWorld.Recorded(PAUSE_MENU_OPENED).size(), 1u);
    ExpectPauseMenuOpenedAndClose();

    // Differs from the 10 that F3 gives, so the key's effect, or the lack of it, can be seen.
    scene.mySceneHandler.myPlayerCharacters[0]->myActionPoints = 1.0f;
    for (int key : {platform::KEY_F6, platform::KEY_M, platform::KEY_F11, platform::KEY_F3})
    {
        PressKey(key);
    }
    EXPECT_TRUE(myWorld.Recorded(CLEAR_FOG_OF_WAR).empty());
    EXPECT_TRUE(myWorld.Recorded(STOP_SOUND).empty());
    EXPECT_TRUE(scene.myIsRunning);
    EXPECT_FLOAT_EQ(scene.mySceneHandler.myPlayerCharacters[0]->myActionPoints, 1.0f);

    // Set long after the scene was built, so the flag has to be looked up when a key arrives.
    myWorld.mySettings.myIsDebug = true;
    PressKey(platform::KEY_F3);
    EXPECT_FLOAT_EQ(scene.mySceneHandler.myPlayerCharacters[0]->myActionPoints, 10.0f);
    PressKey(platform::KEY_M);
    EXPECT_EQ(myWorld.Recorded(STOP_SOUND).size(), 1u);
    PressKey(platform::KEY_F11);
    // The record is not cleared between the keys: M accounts for the first STOP_SOUND and F11 for
    // the second.
    EXPECT_EQ(myWorld.Recorded(STOP_SOUND).size(), 2u);
    EXPECT_FALSE(myWorld.Frame());
}

TEST_F(SceneTurnCycleTest, AClickOnTheInGameMenuButtonOpensThePauseMenuAndAPlainButtonTakesNone)
{
    // The scene's menu functor in two descriptions: a plain button (gui-type 0) reacts to no click
    // whatever functor it holds; the kind the bundled menu button is (gui-type 8) runs it.
    Scene& scene = BuildSquad();
    const auto describe = [&](int aKind, const char* aId, float aX)
    {
        Message button(ADD_GUI_COMPONENT);
        button.Set("gui-type", aKind);
        button.Set("unique-map-id", std::string(aId));
        button.Set("base-position", Vector2<float>(aX, 30.0f));
        button.Set("button-widths", Vector2<float>(20.0f, 20.0f));
        // Both buttons hold the same functor, which belongs to the scene. The cast makes the
        // argument a pointer to the base class, Functor, instead of the derived type.
        button.Set("functron-func", static_cast<Functor*>(scene.myMenuFunctor));
        button.Set("functron-func-type", 4);
        myWorld.myPostMaster.Post(button);
    };
    describe(0, "plain-test", 900.0f);
    // The buttons are 200 apart and 20 wide, so a click meant for one cannot land on the other.
    describe(8, "menu-test", 700.0f);
    myWorld.myPostMaster.DeliverMessages();

    const auto click = [&](float aX, const char* aSide)
    {
        Message message(MOUSE_CLICK);
        message.Set("Button", std::string(aSide));
        // Five units from the base position in both directions, which is inside a 20 by 20 button
        // whether the position is its corner or its centre.
        message.Set("Position", Vector2<float>(aX + 5.0f, 35.0f));
        myWorld.myPostMaster.Post(message);
        myWorld.myPostMaster.DeliverMessages();
    };
    for (const char* side : {"RIGHT", "LEFT"})
    {
        click(900.0f, side);
    }
    EXPECT_TRUE(myWorld.Recorded(PAUSE_MENU_OPENED).empty()) << "the plain button took a click";

    click(700.0f, "LEFT");
    ASSERT_EQ(myWorld.Recorded(PAUSE_MENU_OPENED).size(), 1u);
    ExpectPauseMenuOpenedAndClose();
}

TEST_F(SceneTurnCycleTest, ExitLevelEndsTheSceneOnlyForTheMenu)
{
    Scene& scene = BuildSquad();
    Message restart(EXIT_LEVEL);
    restart.Set("restart_level", true);
    myWorld.myPostMaster.Post(restart);
    myWorld.myPostMaster.DeliverMessages();
    // EXIT_LEVEL alone is not enough: with "restart_level" the scene keeps running, and only the
    // "exit_to_menu" entry stops it, on delivery and before any frame.
    EXPECT_TRUE(scene.myIsRunning);
    Message leave(EXIT_LEVEL);
    leave.Set("exit_to_menu", true);
    myWorld.myPostMaster.Post(leave);
    myWorld.myPostMaster.DeliverMessages();
    EXPECT_FALSE(scene.myIsRunning);
    EXPECT_FALSE(myWorld.Frame());
}

TEST_F(SceneTurnCycleTest, TheMouseAtTheEdgesAndTheWasdKeysScrollTheCamera)
{
    BuildSquad();
    struct Case
    {
        Vector2<float> myMouse;
        float myDx;
        float myDy;
    };
    const float step = 400.0f * scenetest::SceneWorld::FRAME;
    // The pairs 20 and 19, and 1004 and 1005, pin the horizontal limits: a mouse exactly on 20 or
    // 1004 does not scroll, one unit further out does. The last two cases are in corners and move
    // both axes at once.
    const Case cases[] = {{{512.0f, 384.0f}, 0.0f, 0.0f},  {{20.0f, 384.0f}, 0.0f, 0.0f},
                          {{1004.0f, 384.0f}, 0.0f, 0.0f}, {{19.0f, 384.0f}, -step, 0.0f},
                          {{1005.0f, 384.0f}, step, 0.0f}, {{1010.0f, 5.0f}, step, -step},
                          {{5.0f, 760.0f}, -step, step}};
    for (const Case& test : cases)
    {
        Message mouse(MOUSE_POSITION);
        mouse.Set("Position", test.myMouse);
        myWorld.myPostMaster.Post(mouse);
        myWorld.myPostMaster.DeliverMessages();
        // A copy, taken anew for each case, because the camera keeps what earlier cases scrolled
        // and only the difference is known.
        const Vector2<float> before = myWorld.myCamera->myPosition;
        myWorld.Frame();
        EXPECT_NEAR(myWorld.myCamera->myPosition.x - before.x, test.myDx, 1e-3f) << test.myMouse.x;
        EXPECT_NEAR(myWorld.myCamera->myPosition.y - before.y, test.myDy, 1e-3f) << test.myMouse.y;
    }

    // One entry per key code, where 1 stands for a key held down.
    std::array<unsigned char, 256> keys{};
    keys[platform::KEY_W] = 1;
    keys[platform::KEY_D] = 1;
    Message state(KEYBOARD_STATE);
    state.Set("Keys", keys);
    Message mouse(MOUSE_POSITION);
    mouse.Set("Position", Vector2<float>(512.0f, 384.0f));
    // The last case left the mouse in a corner, so it is moved back to the middle to keep the
    // edges from adding to the movement.
    myWorld.myPostMaster.Post(mouse);
    const Vector2<float> before = myWorld.myCamera->myPosition;
    myWorld.myPostMaster.Post(state);
    myWorld.myPostMaster.DeliverMessages();
    // No frame runs here: the camera moves while KEYBOARD_STATE is delivered. D adds one step to x
    // and W takes one from y.
    EXPECT_NEAR(myWorld.myCamera->myPosition.x - before.x, step, 1e-3f);
    EXPECT_NEAR(myWorld.myCamera->myPosition.y - before.y, -step, 1e-3f);
}

TEST_F(SceneTurnCycleTest, TheZoneConditionNeedsEverySquadMemberInsideTheDeadIncluded)
{
    Scene& scene = BuildSquad();
    scene.myZone = new SceneZone();
    scene.myZone->myFirstColumn = 0;
    scene.myZone->myFirstRow = 0;
    // Three columns and one row from the origin cover tiles 0, 1 and 2, exactly where BuildSquad
    // puts the characters.
    scene.myZone->myColumnCount = 3;
    scene.myZone->myRowCount = 1;
    myWorld.Frame();
    ASSERT_EQ(myWorld.Recorded(END_SCENE_CONDITION).size(), 1u);
    std::string condition;
    myWorld.Recorded(END_SCENE_CONDITION)[0].TryGet("end_scene_condition", condition);
    EXPECT_EQ(condition, "alive_charactes_in_zone");

    // A dead character lying outside keeps the zone from being reported.
    PlayerControlledCharacter* outside = scene.mySceneHandler.myPlayerCharacters[2];
    outside->myIsActive = false;
    // Tile 9 is row 1, column 3, outside the zone in both directions. The two living characters
    // have not moved and are still inside.
    outside->myTileIndex = 9;
    myWorld.myRecorder.myMessages.clear();
    myWorld.Frame();
    EXPECT_TRUE(myWorld.Recorded(END_SCENE_CONDITION).empty());
}
} // namespace
