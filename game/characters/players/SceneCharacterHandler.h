#pragma once
// The scene's player side. It knows which of the player characters is selected, hands the
// player's clicks on the map to it (left: its order; right: drop the plan or leave the aim),
// drives the selected character every frame and only the animations of the others, keeps the HUD
// told (action points, health, which portraits take clicks), follows a death (a new selection,
// the freed tile, the locked portrait), reports when the whole squad is dead, recomputes the fog
// around the squad and, while the selected character aims or uses an ability, runs the ability's
// aim and animation step. The turn cycle switches its order flag, resets the action points and
// asks it for the idle state.
//
// A member of the Scene; it points at the scene handler's lists and owns none of them, only its
// portrait switch functor. Main thread.
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"
#include "messaging/Subscriber.h"
#include "players/CharacterAbilityHelper.h"
#include "players/CharacterSwitchFunctorn.h"

#include <string>

class BossCharacter;
class BufferTentacleCharacter;
class Character;
class Ability;
class DestroyableObject;
class DoorObject;
class GameObject;
class GameContext;
class PickupObject;
class PlayerControlledCharacter;
class SceneHandler;
class SmallTentacles;
class TileMap;
class OpaqueContainer;
struct Tile;

class SceneCharacterHandler : public Subscriber
{
public:
    // aBoss is the address of the scene's boss pointer.
    SceneCharacterHandler(GameContext* aContext, TileMap* aTileMap, SceneHandler* aSceneHandler,
                          BossCharacter** aBoss);
    ~SceneCharacterHandler() override;

    SceneCharacterHandler(const SceneCharacterHandler&) = delete;
    SceneCharacterHandler& operator=(const SceneCharacterHandler&) = delete;

    // Clicks, fog and deaths; always true.
    bool ReceiveMessage(Message aMessage) override;
    // The frame step, aMousePosition in screen pixels; always true.
    bool Update(const Vector2<float>& aMousePosition);

    // A portrait's choice: the camera to the selected one, or a new selection.
    void SwitchCharacter(const int& aIndex);
    void SetSelected(int aIndex);
    // Asks the selected character for aState; when it accepts, the highlights go off.
    bool RequestSelectedState(const int& aState);
    // Every player character's action points, the dead's too.
    void SetActionPoints(const float& aPoints);
    bool IsAnyCharacterDying() const;
    void SendHealthPoints();
    void HandleRightClick();
    // The ability in use (state 9): its walk or its animation, then aiming again or out of it.
    void UpdateAbilityUse();
    // The selected ability's aim at the mouse; always true.
    bool TryUseAbility(const Vector2<float>& aMousePosition);
    // Builds the target data of the aim at aTile and hands it to the selected ability.
    void UseAbility(int& aTile, const Vector2<float>& aMousePosition);
    // The first living, not dying player character whose hit box holds the world point, or null.
    PlayerControlledCharacter* FindPlayerCharacterAt(const Vector2<float>& aWorldPoint);
    // The door under the mouse; the ability learns whether its user must walk there first, and
    // from one of the door's tiles it gets its effect at the door.
    DoorObject* FindDoorTarget(Ability* aAbility, const Vector2<float>& aMousePosition);
    // The fire breath's area two tiles ahead of the user and whatever burns in it, as "ENEMY0", ...
    void CollectFireBreathTargets(Ability* aAbility, OpaqueContainer& aTargets);
    // The double barrel's spread in front of the user and whatever it hits, as "OBJECT0", ...
    void CollectDoubleBarrelTargets(OpaqueContainer& aTargets, Ability* aAbility, int aTileUnderMouse);
    // The tile aDistance tiles from aTile in the facing aDirection (0 up the rows, then clockwise),
    // kept on the grid: a column or row past an edge stops at that edge.
    int GetTileInFront(int aTile, int aDirection, int aDistance);
    // Shows the tiles in the area colour; the previous tile highlight goes.
    void PostTileHighlight(GrowingArray<Tile*> aTiles);
    PlayerControlledCharacter* GetSelectedCharacter() const { return mySelectedCharacter; }

    GrowingArray<Character*>* myEnemies;
    GrowingArray<PlayerControlledCharacter*>* myPlayerCharacters;
    GrowingArray<DestroyableObject*>* myDestroyableObjects;
    GrowingArray<PickupObject*>* myPickups;
    GrowingArray<SmallTentacles*>* mySmallTentacles;
    GrowingArray<BufferTentacleCharacter*>* myBufferTentacles;
    BossCharacter** myBoss;
    PlayerControlledCharacter* mySelectedCharacter;
    int mySelectedIndex;
    GameContext* myContext;
    TileMap* myTileMap;
    SceneHandler* mySceneHandler;
    bool myMayGiveOrders;
    CharacterSwitchFunctorn* myCharacterSwitchFunctor; // owned
    CharacterAbilityHelper myAbilityHelper;
    bool myBossHit;
    bool myBufferTentacleHit;

private:
    void UpdateFog();
    void HandleDeath(PlayerControlledCharacter* aDying);
    void PostIndexed(int aType, const char* aKey, int aIndex);
    void PostCameraTo(PlayerControlledCharacter& aCharacter);
    // Column and row aDistance tiles from aTile in aDirection, off the grid if it leads there.
    Vector2<int> ColRowInFront(int aTile, int aDirection, int aDistance) const;
    int UserDirection() const;
    // The ability's effect event at aTile, kept in its outbox for the facing aDirection.
    void AddEffectAt(Ability* aAbility, int aTile, int aDirection);
    // What stands in the area, tile by tile in its order: enemies on the tile, small tentacles (on
    // the tile, or with aTentaclesByHitbox whose hit box holds the tile's point), destroyable
    // objects whose hit box holds it, then a buffer tentacle and the boss once each.
    // The double barrel's three tiles for the user's facing, kept on the grid.
    void BlastArea(GrowingArray<Tile*>& aArea);
    // The chance the double barrel's aim shows: 100 when what the mouse is on is among aHits (or,
    // on bare ground, when aTileUnderMouse is a blasted tile), else 0.
    void ShowBlastChance(const OpaqueContainer& aHits, int aTileUnderMouse,
                         const Vector2<float>& aWorldPoint);
    // The living target under the world point that a blast could take, or null.
    GameObject* BlastableAt(const Vector2<float>& aWorldPoint);
    // Whether a door, a plain object or another squad member is under the world point.
    bool IsUnblastableAt(const Vector2<float>& aWorldPoint);
    void CollectHits(const GrowingArray<Tile*>& aArea, bool aTentaclesByHitbox, const std::string& aPrefix,
                     OpaqueContainer& aTargets);
};
