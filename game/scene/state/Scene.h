#pragma once
// The game state of one tactical level. It owns the level's tile map and its handlers (the enemy
// side, the player side, the inventory of everything on the map), runs them once a frame in a
// fixed order, turns the raw input into camera scrolling, the pause menu and the debug keys,
// draws the level, switches the turns and decides when the level is over: won when every
// end-of-scene condition is fulfilled, "all_died" raised for the level's script when the squad
// is dead.
//
// The scene loader builds it on a loading thread while the post office is locked (the constructor,
// then the files into its members, then Setup); from then on the campaign state drives it on the
// main thread and deletes it once Update returns false. It owns everything it holds.
#include "containers/Vector2.h"
#include "enemies/EnemyHandler.h"
#include "map/TileMap.h"
#include "players/SceneCharacterHandler.h"
#include "state/Level.h"
#include "state/SceneHandler.h"

#include <string>

class BossCharacter;
class EndSceneConditions;
class EndTurnFunctorn;
class Functor;
class GameContext;
class SceneMenuFunctor;
struct SceneZone;

class Scene : public Level
{
public:
    static constexpr float SCROLL_SPEED = 400.0f;
    static constexpr float EDGE_MARGIN = 20.0f;
    static constexpr float TURN_ACTION_POINTS = 10.0f;
    static constexpr const char* TURN_SOUND = "Data\\Sounds\\ljud\\pling.mp3";

    explicit Scene(GameContext* aContext);
    ~Scene() override;

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // After the loader has read every file and built the boss, before the first frame.
    void Setup();
    bool Update(const float& aDeltaTime) override;
    bool Render() override;
    bool ReceiveMessage(Message aMessage) override;

    void OpenPauseMenu();
    // Switches sides, both ways.
    void EndTurn();
    void CheckCharactersInZone();

    GameContext* myContext;
    TileMap myTileMap;
    // Before the two handlers below, which keep pointers into it from their construction on.
    SceneHandler mySceneHandler;
    EnemyHandler myEnemyHandler;
    SceneCharacterHandler mySceneCharacterHandler;
    bool myIsFirstFrameDone;
    bool myAllPlayersDead;
    EndSceneConditions* myEndSceneConditions;
    EndTurnFunctorn* myEndTurnFunctor;
    int myStartCharacterIndex;
    bool myIsPlayersTurn;
    bool myIsRunning;
    Vector2<float> myMousePosition;
    int myRound;
    int myTurnLimit;
    SceneZone* myZone;
    BossCharacter* myBoss;
    std::string myMusicPath;
    // The in-game menu button's functor: the widget only points at it, so the scene deletes it.
    SceneMenuFunctor* myMenuFunctor;

private:
    void StartPlayersTurn();
    void StartEnemiesTurn();
    void StepEnemiesSide();
    void ScrollAtEdges(const float& aDeltaTime);
    void ScrollByKeys(const Message& aMessage);
    bool HandleKey(int aKey);
    void StoreMoonshineCounters();
    void PostMusic(int aMessageType);
    void AddButton(const std::string& aDefinition, Functor* aFunctor);
};
