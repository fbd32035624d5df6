#pragma once
// A small tentacle creature of the boss scene. It lives on tiles that nobody can walk on (type
// 16): on one enemies' side it sinks, comes up again on such a tile as near as it can get to the
// nearest living player character and rises there; on the next it strikes that character when it
// is close enough, and so on. Its AI is a small numbered state machine (AI_* below) that the
// SmallTentacleHandler runs one tentacle at a time after the ordinary enemies; the players damage
// it like any Character. The scene never calls Character::Update on it: its animation runs in
// UpdateAI.
//
// Owned by a tentacle spawner's stock until released, then by the scene handler's small-tentacle
// list, which deletes it once its health is gone. Built on the scene-loading thread; main thread
// afterwards.
#include "Character.h"
#include "containers/GrowingArray.h"

class PlayerControlledCharacter;

class SmallTentacles : public Character
{
public:
    enum AIState : int
    {
        AI_SINKING = 0,
        AI_GONE_UNDER = 1, // not drawn
        AI_WAITING_FOR_PLACE = 2,
        AI_RISING = 3,
        AI_UP = 4,
        AI_STRIKING = 5,
        AI_FINISHING_STRIKE = 6,
        AI_RESTING = 7 // also the state of a new tentacle
    };
    static constexpr const char* ANIMATION_TYPE = "small_tentacle";
    static constexpr float DEPTH_OFFSET = 10000.0f;
    static constexpr const char* APPEAR_SOUND_GROUP = "small-tentakle-appear";
    static constexpr const char* ATTACK_SOUND_GROUP = "small-tentakle-attack";

    explicit SmallTentacles(GameContext* aContext);
    // A tentacle that chooses its target among aPlayerCharacters (the scene handler's list, not
    // owned).
    SmallTentacles(GameContext* aContext, GrowingArray<PlayerControlledCharacter*>* aPlayerCharacters);
    // Raises "small_tentacle_died" unless myReportsDeath was cleared.
    ~SmallTentacles() override;

    // One frame of its AI; false tells the handler that this step of the tentacle is over.
    bool UpdateAI(const float& aDeltaTime, TileMap& aTileMap);
    void Retreat(TileMap& aTileMap);
    // False once the rising has finished.
    bool Emerge(TileMap& aTileMap);
    // False once the strike has finished.
    bool Strike(TileMap& aTileMap);
    // The living player character nearest by rows plus columns, the earliest in the list on a
    // tie; null (and the tentacle resting) when nobody is alive.
    PlayerControlledCharacter* FindNearestPlayerCharacter(TileMap& aTileMap);
    // Turns the animations towards a world point; myFacing is left alone.
    void FacePoint(const Vector2<float>& aPoint);
    // Not drawn while gone under or off the map (myIsVisible false while it holds no tile);
    // otherwise drawn also on a fogged tile.
    void Render(const Vector2<float>& aMousePosition) override;

    // Puts the tentacle on aTileIndex and marks that tile as held by it.
    void TakeTile(TileMap& aTileMap, int aTileIndex);
    // Gives the tile it holds back (its base type again); nothing when it holds none.
    void GiveTileBack(TileMap& aTileMap);
    // Sets the animation kind and plays it from its start.
    void StartAnimation(int aKind);

    GrowingArray<PlayerControlledCharacter*>* myPlayerCharacters; // null: no targets
    int myAIState;
    PlayerControlledCharacter* myTarget; // not owned; null until one is chosen
    float myDistanceRequirement;
    // Whether the tentacle holds the tile at myTileIndex. A tentacle fresh from its spawner
    // carries the index it was built with and holds no tile yet.
    bool myHoldsTile;
    // Whether it has ever been given a tile, so that myTileIndex names a real place.
    bool myHasPlace;
    // Cleared when the scene is torn down, so that a tentacle deleted with its scene is no death
    // that the next scene's events hear of.
    bool myReportsDeath;
};
