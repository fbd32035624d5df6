/*
 * Plays one level as alternating turns of the players and the enemies. Update drives each frame:
 * characters first, then the side whose turn it is, then scrolling, mouse, objects, events and
 * interface; it returns false when the scene is over. ReceiveMessage records the mouse position
 * and the flags that Update acts on later, but scrolls and handles keys at once. EndTurn switches
 * sides, called by the button's functor or by StepEnemiesSide when the enemies have finished.
 * Setup must follow the constructor, once the player characters are added.
 */
#include "state/Scene.h"

#include "CharacterState.h"
#include "FactoryWrapper.h"
#include "KeyCodes.h"
#include "boss/BossCharacter.h"
#include "camera/Camera.h"
#include "containers/Stack.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "editor/Editor.h"
#include "events/EndSceneConditions.h"
#include "events/EnemySpawner.h"
#include "events/Event.h"
#include "highlights/HighlightHandler.h"
#include "input/Keyboard.h"
#include "manager/GuiFactory.h"
#include "manager/GuiManager.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "players/PlayerControlledCharacter.h"
#include "sound/SoundManager.h"
#include "state/EndTurnFunctorn.h"
#include "state/SceneMenuFunctor.h"
#include "state/SceneZone.h"

#include <array>

namespace
{
const int SUBSCRIBED_TYPES[] = {MOUSE_CLICK, MOUSE_POSITION, KEYBOARD_STATE,
                                KEY_PRESSED, EXIT_LEVEL,     ALL_PLAYERS_DEAD};
const int BUTTON_FUNCTOR_SLOT = 4;
// The cursor shown while the enemies act.
const int END_SCENE_CURSOR = 14;
} // namespace

Scene::Scene(GameContext* aContext)
    : myContext(aContext), myTileMap(aContext), mySceneHandler(aContext, &myTileMap, &myBoss),
      myEnemyHandler(aContext, &mySceneHandler.myEnemies, &myTileMap, &mySceneHandler.myPlayerCharacters),
      mySceneCharacterHandler(aContext, &myTileMap, &mySceneHandler, &myBoss), myIsFirstFrameDone(false),
      myAllPlayersDead(false), myEndSceneConditions(nullptr), myEndTurnFunctor(nullptr),
      myStartCharacterIndex(0), myIsPlayersTurn(true), myIsRunning(true), myMousePosition(0.0f, 0.0f),
      myRound(0), myTurnLimit(-1), myZone(nullptr), myBoss(nullptr), myMenuFunctor(nullptr)
{
    myContext->myGuiManager->Init(&mySceneCharacterHandler);
    for (int type : SUBSCRIBED_TYPES)
    {
        myContext->myPostMaster->myPostLists[type].Subscribe(this, 8);
    }
    mySceneHandler.myScene = this;
    // Used until the first mouse message. The middle of a 1024 by 768 screen lies clear of the
    // edges, while (0, 0) would scroll the camera up and left from the start.
    myMousePosition = Vector2<float>(512.0f, 384.0f);
    if (myContext->mySoundManager != nullptr)
    {
        myContext->mySoundManager->LoadSound(TURN_SOUND, false);
    }
    myMenuFunctor = new SceneMenuFunctor(this);
    AddButton("Ingame-Button", myMenuFunctor);
}

Scene::~Scene()
{
    // Cleared before the functors are deleted, because its buttons point at them.
    myContext->myGuiManager->Clear();
    if (!myContext->myPostMaster->myIsLocked)
    {
        for (int type : SUBSCRIBED_TYPES)
        {
            myContext->myPostMaster->myPostLists[type].Unsubscribe(this);
        }
    }
    delete myEndTurnFunctor;
    delete myMenuFunctor;
    mySceneHandler.DeleteContents();
    delete myBoss;
    myBoss = nullptr;
    delete myEndSceneConditions;
    delete myZone;
}

// The factory fills the message from the named definition, then the functor is attached as a bare
// pointer. The scene still owns it, so it has to live as long as the button.
void Scene::AddButton(const std::string& aDefinition, Functor* aFunctor)
{
    Message button(ADD_GUI_COMPONENT);
    myContext->myFactoryWrapper->myGuiFactory.CreateButton(aDefinition, button);
    button.Set("functron-func", aFunctor);
    button.Set("functron-func-type", BUTTON_FUNCTOR_SLOT);
    myContext->myPostMaster->Post(button);
}

// Call once, after the player characters are in the handler: element 0 must exist, as it becomes
// the selected character.
void Scene::Setup()
{
    myStartCharacterIndex = 0;
    PlayerControlledCharacter* first = mySceneHandler.myPlayerCharacters[0];
    mySceneCharacterHandler.mySelectedCharacter = first;
    mySceneCharacterHandler.mySelectedIndex = 0;
    myEndTurnFunctor = new EndTurnFunctorn(this);
    AddButton("End-Turn", myEndTurnFunctor);
}

// Serves both PLAY_SOUND and STOP_SOUND with the same path, so what was started is what is
// stopped. An empty path means no music, and nothing is posted.
void Scene::PostMusic(int aMessageType)
{
    if (myMusicPath.empty())
    {
        return;
    }
    Message music(aMessageType);
    music.Set("Path", myMusicPath);
    myContext->myPostMaster->Post(music);
}

bool Scene::Update(const float& aDeltaTime)
{
    if (!myIsRunning)
    {
        return false;
    }
    // The event is delivered at once and the rest of the frame is skipped. Clearing the flag makes
    // one notice of the deaths raise the event once.
    if (myAllPlayersDead)
    {
        Message died(SCRIPTED_EVENT);
        died.Set("event-id", std::string(Event::ALL_DIED_ID));
        myContext->myPostMaster->Post(died);
        myContext->myPostMaster->DeliverMessages();
        myAllPlayersDead = false;
        return true;
    }
    if (!myIsFirstFrameDone)
    {
        myIsFirstFrameDone = true;
        Message selection(TOGGLE_PORTRAIT_SELECTION);
        selection.Set("CharacterIndex", myStartCharacterIndex);
        myContext->myPostMaster->Post(selection);
        myContext->myPostMaster->Post(Message(UPDATE_FOG_OF_WAR));
        PostMusic(PLAY_SOUND);
    }

    mySceneHandler.UpdateCharacters(aDeltaTime, myTileMap, myMousePosition);
    mySceneCharacterHandler.Update(myMousePosition);
    // The small tentacles are advanced here on the players' turn and in StepEnemiesSide otherwise,
    // so Update does not advance them twice in a frame.
    if (myIsPlayersTurn)
    {
        mySceneHandler.mySmallTentacleHandler.Update(myContext->myDeltaTime, myTileMap);
        mySceneHandler.UpdateDyingBufferTentacles(myContext->myDeltaTime);
    }
    else
    {
        StepEnemiesSide();
    }
    if (myBoss != nullptr)
    {
        mySceneHandler.CheckBossDead(&myBoss);
    }
    mySceneHandler.UpdateTraps();
    mySceneHandler.RemoveDeadSmallTentacles();
    mySceneHandler.myAnimationHandler.Update(aDeltaTime);

    PlayerControlledCharacter* selected = mySceneCharacterHandler.GetSelectedCharacter();
    // Waiting for the selected character to stop keeps a mere walk through the zone from meeting
    // the condition.
    if (myZone != nullptr && myIsPlayersTurn && (selected == nullptr || selected->myState != STATE_WALKING))
    {
        CheckCharactersInZone();
    }
    ScrollAtEdges(aDeltaTime);

    const Vector2<float> worldMouse = myContext->myCamera->ScreenToWorld(myMousePosition);
    mySceneHandler.UpdateObjectTints();
    mySceneHandler.UpdateMouseHover(worldMouse, selected,
                                    myContext->myGuiManager->IsOverInterface(myMousePosition));
    mySceneHandler.UpdateDestroyableObjects(myTileMap);
    mySceneHandler.UpdatePickups(myTileMap);
    mySceneHandler.myHighlightHandler->Update(worldMouse);
    mySceneHandler.UpdateEvents(aDeltaTime);
    myContext->myGuiManager->Update(aDeltaTime);
    myContext->myCamera->Update(aDeltaTime, myContext);

    MouseCursorCharacterHelper& cursor = mySceneHandler.myMouseCursorCharacterHelper;
    if (!cursor.myIsPlayersTurn)
    {
        cursor.myCurrentIndex = END_SCENE_CURSOR;
    }
    cursor.Update();

    if (myEndSceneConditions == nullptr || myEndSceneConditions->myIsRunning)
    {
        return true;
    }
    // Only this ending saves the counters; a scene stopped through myIsRunning returns at the top
    // of Update and leaves them as they were.
    PostMusic(STOP_SOUND);
    StoreMoonshineCounters();
    return false;
}

// Raises a counter to its minimum but never lowers it: counts of 0, 5 and 1 are stored as 1, 5 and
// 2. The loop stops at the shorter of the squad and the context's array.
void Scene::StoreMoonshineCounters()
{
    for (int i = 0;
         i < mySceneHandler.myPlayerCharacters.Count() && i < GameContext::NR_OF_MOONSHINE_COUNTERS; ++i)
    {
        // The squad never leaves a scene with less than its starting moonshine: one each for the
        // first two, two for the third.
        const int least = i < 2 ? 1 : 2;
        const int counter = mySceneHandler.myPlayerCharacters[i]->myMoonshineCounter;
        myContext->myMoonshineCounters[i] = counter >= least ? counter : least;
    }
}

// Runs the enemies' side as a chain. A step that returns true is still busy and holds back those
// after it, so the small tentacles wait for the enemies, and the boss's buffer tentacles wait for
// both. The turn passes only on a frame when none of them is busy, and the chain stands still
// while a character is dying.
void Scene::StepEnemiesSide()
{
    if (mySceneCharacterHandler.IsAnyCharacterDying())
    {
        return;
    }
    if (myEnemyHandler.Update(myContext->myDeltaTime, myTileMap))
    {
        return;
    }
    if (mySceneHandler.mySmallTentacleHandler.Update(myContext->myDeltaTime, myTileMap))
    {
        return;
    }
    if (myBoss != nullptr && mySceneHandler.UpdateBufferTentacles(myContext->myDeltaTime))
    {
        return;
    }
    EndTurn();
}

// Each edge is tested on its own, so in a corner the camera gets one horizontal and one vertical
// Move. Nothing happens if it is already moving on entry.
void Scene::ScrollAtEdges(const float& aDeltaTime)
{
    Camera& camera = *myContext->myCamera;
    if (camera.myIsMoving)
    {
        return;
    }
    const float width = static_cast<float>(myContext->mySettings->myScreenWidth);
    const float height = static_cast<float>(myContext->mySettings->myScreenHeight);
    const float step = SCROLL_SPEED * aDeltaTime;
    if (myMousePosition.x > width - EDGE_MARGIN)
    {
        camera.Move(Vector2<float>(step, 0.0f));
    }
    if (myMousePosition.x < EDGE_MARGIN)
    {
        camera.Move(Vector2<float>(-step, 0.0f));
    }
    if (myMousePosition.y > height - EDGE_MARGIN)
    {
        camera.Move(Vector2<float>(0.0f, step));
    }
    if (myMousePosition.y < EDGE_MARGIN)
    {
        camera.Move(Vector2<float>(0.0f, -step));
    }
}

// Later draws cover earlier ones: map, contents, boss, and the interface on top.
bool Scene::Render()
{
    myTileMap.Render();
    mySceneHandler.Render(myMousePosition);
    if (myBoss != nullptr)
    {
        myBoss->Render(myMousePosition);
    }
    myContext->myGuiManager->Render();
    return true;
}

bool Scene::ReceiveMessage(Message aMessage)
{
    Vector2<float> position;
    // Read before the switch, so a message of any subscribed type that carries a Position updates
    // the mouse; the mouse types themselves then fall to the default case.
    if (aMessage.TryGet("Position", position))
    {
        myMousePosition = position;
    }
    switch (aMessage.myType)
    {
    case ALL_PLAYERS_DEAD:
    {
        // Only noted here; Update raises the event on its next call.
        bool dead = false;
        if (aMessage.TryGet("dead", dead))
        {
            myAllPlayersDead = dead;
        }
        return true;
    }
    case KEYBOARD_STATE:
        ScrollByKeys(aMessage);
        return true;
    case KEY_PRESSED:
    {
        int key = 0;
        return !aMessage.TryGet("Key", key) || HandleKey(key);
    }
    case EXIT_LEVEL:
    {
        bool exitToMenu = false;
        if (aMessage.TryGet("exit_to_menu", exitToMenu))
        {
            // Takes effect at the top of the next Update, which then returns false.
            myIsRunning = !exitToMenu;
        }
        return true;
    }
    default:
        return true;
    }
}

void Scene::ScrollByKeys(const Message& aMessage)
{
    Camera& camera = *myContext->myCamera;
    std::array<unsigned char, Keyboard::NR_OF_KEYS> keys;
    // The keys array has no contents until TryGet succeeds, so a failed read must leave before the
    // table is walked.
    if (camera.myIsMoving || !aMessage.TryGet("Keys", keys))
    {
        return;
    }
    const float step = SCROLL_SPEED * myContext->myDeltaTime;
    const struct
    {
        int myKey;
        Vector2<float> myDirection;
    } moves[] = {{platform::KEY_W, Vector2<float>(0.0f, -1.0f)},
                 {platform::KEY_S, Vector2<float>(0.0f, 1.0f)},
                 {platform::KEY_A, Vector2<float>(-1.0f, 0.0f)},
                 {platform::KEY_D, Vector2<float>(1.0f, 0.0f)}};
    for (const auto& move : moves)
    {
        // The camera is tested again for each key because a Move in this loop may have set it
        // moving; keys later in the table are then ignored for this message.
        if (keys[move.myKey] != 0 && !camera.myIsMoving)
        {
            camera.Move(move.myDirection * step);
        }
    }
}

bool Scene::HandleKey(int aKey)
{
    if (aKey == platform::KEY_ESCAPE)
    {
        OpenPauseMenu();
        return false;
    }
    // Escape is handled before this test, so the pause menu opens in normal play too; the keys
    // below need the debug setting.
    if (!myContext->mySettings->myIsDebug)
    {
        return true;
    }
    switch (aKey)
    {
    case platform::KEY_F6:
        myContext->myPostMaster->Post(Message(CLEAR_FOG_OF_WAR));
        myContext->myStateStack->Push(new Editor(myContext, myTileMap, mySceneHandler));
        return false;
    case platform::KEY_M:
        PostMusic(STOP_SOUND);
        return false;
    case platform::KEY_F11:
        // The music is stopped here because clearing myIsRunning makes Update return before it
        // reaches its own STOP_SOUND.
        PostMusic(STOP_SOUND);
        myIsRunning = false;
        return true;
    case platform::KEY_F3:
        mySceneCharacterHandler.SetActionPoints(TURN_ACTION_POINTS);
        return true;
    default:
        return true;
    }
}

void Scene::OpenPauseMenu()
{
    Message opened(PAUSE_MENU_OPENED);
    opened.Set("Active", true);
    myContext->myPostMaster->Post(opened);
    myContext->myStateStack->Push(myContext->myMakePauseMenu(myContext));
}

// Switches sides, then announces whose turn it now is. While the selected character walks, the
// players' turn is kept and the message says true again.
void Scene::EndTurn()
{
    if (!myIsPlayersTurn)
    {
        StartPlayersTurn();
    }
    else
    {
        PlayerControlledCharacter* selected = mySceneCharacterHandler.GetSelectedCharacter();
        if (selected == nullptr || selected->myState != STATE_WALKING)
        {
            StartEnemiesTurn();
        }
    }
    Message turn(PLAYERS_TURN);
    turn.Set("players-turn", myIsPlayersTurn);
    myContext->myPostMaster->Post(turn);
}

// Undoes what StartEnemiesTurn set: orders are allowed again and action points are refilled. The
// camera is sent to the selected character, or left alone if there is none.
void Scene::StartPlayersTurn()
{
    myIsPlayersTurn = true;
    mySceneCharacterHandler.myMayGiveOrders = true;
    mySceneCharacterHandler.SetActionPoints(TURN_ACTION_POINTS);
    if (PlayerControlledCharacter* selected = mySceneCharacterHandler.GetSelectedCharacter())
    {
        Message camera(CAMERA_WAYPOINT);
        camera.Set("desired-pos", selected->GetPosition());
        myContext->myPostMaster->Post(camera);
    }
    Message sound(PLAY_SOUND);
    sound.Set("Path", std::string(TURN_SOUND));
    myContext->myPostMaster->Post(sound);
    Message cursor(CURSOR_STATE_CHANGE);
    cursor.Set("state-change", 0);
    myContext->myPostMaster->Post(cursor);
}

// Takes orders away, readies the enemies, lets the spawners act and counts the round. The enemies
// themselves act later, frame by frame, in StepEnemiesSide.
void Scene::StartEnemiesTurn()
{
    myIsPlayersTurn = false;
    mySceneCharacterHandler.myMayGiveOrders = false;
    myEnemyHandler.StartTurn();
    if (!mySceneCharacterHandler.RequestSelectedState(STATE_IDLE))
    {
        // The state machine refuses idle to a character that aims or is about to; left so, it
        // would scan targets and post its aim through the whole enemies' side and meet the next
        // turn still aiming. It lowers its weapon instead, as a right click makes it do.
        const PlayerControlledCharacter* selected = mySceneCharacterHandler.GetSelectedCharacter();
        // With nobody selected the state counts as idle, so nothing more is requested.
        const int state = selected != nullptr ? selected->myState : STATE_IDLE;
        if (state == STATE_AIMING || state == STATE_AIMING_ABILITY || state == STATE_FIRING ||
            state == STATE_RAISING_WEAPON || state == STATE_RAISING_FOR_ABILITY)
        {
            mySceneCharacterHandler.RequestSelectedState(STATE_LOWERING_WEAPON);
        }
    }
    GrowingArray<EnemySpawner*>& spawners = mySceneHandler.myEnemySpawners;
    // Walked backwards because RemoveBySwap fills the gap with the last element, which has been
    // visited by then. With four spawners, removing index 1 moves index 3 there and the loop goes
    // on to 0.
    for (int i = spawners.Count() - 1; i >= 0; --i)
    {
        if (!spawners[i]->SpawnForRound(mySceneHandler.myEnemies, myTileMap))
        {
            spawners[i]->SendEndSceneCondition();
            delete spawners[i];
            spawners.RemoveBySwap(i);
        }
    }
    mySceneHandler.UpdateHentaiSpawners();
    Message cursor(CURSOR_STATE_CHANGE);
    cursor.Set("state-change", 0);
    myContext->myPostMaster->Post(cursor);
    Message sounds(PLAY_SOUND_GROUP);
    sounds.Set("Group", std::string("end-turn-sounds"));
    myContext->myPostMaster->Post(sounds);
    // Counted before the comparison: rounds start at 0, so a limit of 3 is met when the third
    // enemies' turn starts. The initial limit of -1 is never met, and testing for equality posts
    // the condition only once.
    ++myRound;
    if (myRound == myTurnLimit)
    {
        Message condition(END_SCENE_CONDITION);
        condition.Set("end_scene_condition", std::string("turns_passed"));
        myContext->myPostMaster->Post(condition);
    }
    Message round(SCRIPTED_EVENT);
    round.Set("new-round", myRound);
    myContext->myPostMaster->Post(round);
    mySceneHandler.mySmallTentacleHandler.StartNewRound();
}

// One character outside is enough to stop. The caller has to check that myZone is set. The
// condition is posted again on each call while the squad stays inside.
void Scene::CheckCharactersInZone()
{
    GrowingArray<PlayerControlledCharacter*>& characters = mySceneHandler.myPlayerCharacters;
    for (int i = 0; i < characters.Count(); ++i)
    {
        const Vector2<int> colRow = myTileMap.GetColRow(characters[i]->myTileIndex);
        if (!myZone->Contains(colRow.x, colRow.y))
        {
            return;
        }
    }
    Message condition(END_SCENE_CONDITION);
    condition.Set("end_scene_condition", std::string("alive_charactes_in_zone"));
    myContext->myPostMaster->Post(condition);
}
