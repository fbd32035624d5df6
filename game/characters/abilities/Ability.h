#pragma once
// The base of the player characters' special actions (healing, the fire breath, the double
// barrel, the door abilities, laying traps). An ability holds what every kind shares: its type id,
// cost and reach, the hit-chance numbers shown while it is aimed, its cursor, the animation it
// plays on its user and the frame on which its effect lands, its highlight record, the flags that
// tell the player side how a use ends, the eight-direction effect data and an outbox of effect
// messages that go out when the blow lands.
//
// One use runs through the same steps for every kind: an ability button selects it (OnSelect,
// ShowHighlight, the user raises for it), every aimed frame the scene's character handler asks
// IsValidTarget and hands the target data over (SetTargetData), a click calls Execute (the user's
// ability animation starts), the character handler feeds every frame of that animation to
// ApplyEffect, and the kind applies its effect once, on the first frame past myExecuteFrame.
//
// The ability factory creates the abilities; the user's AbilityMachine owns them. Main thread.
#include "HGE.h"
#include "containers/GrowingArray.h"
#include "containers/StaticArray.h"
#include "containers/Vector2.h"
#include "map/HighlightData.h"
#include "messaging/Message.h"
#include "messaging/OpaqueContainer.h"

#include <string>

class Character;
class DoorObject;
class GameContext;
class GameObject;
class SceneHandler;
class TileMap;

class Ability
{
public:
    // The type ids; the scene's character handler builds each kind's target data by them.
    enum Type : int
    {
        TYPE_HEALTH = 0,
        TYPE_FIRE_BREATH = 1,
        TYPE_DOUBLE_BARREL = 2,
        TYPE_FOOT_DOOR = 3,
        TYPE_LOCK_PICK = 4,
        TYPE_KICK = 5,
        TYPE_TRAP = 6
    };
    static const int NR_OF_DIRECTIONS = 8;
    static const int DEFAULT_EXECUTE_FRAME = 10;

    explicit Ability(GameContext* aContext);
    virtual ~Ability();

    Ability(const Ability&) = delete;
    Ability& operator=(const Ability&) = delete;

    // aFrame points at the user's current animation frame. The base only keeps the ability's cursor
    // shown; a kind calls it first and then applies its effect once, when the frame has passed
    // myExecuteFrame during a started use. True when the effect was applied by this call.
    virtual bool ApplyEffect(int* aFrame);
    // aPathDistance is in tiles (summed step costs / 10); aMousePosition in screen pixels.
    virtual bool IsValidTarget(int aTileType, float aPathDistance, SceneHandler* aSceneHandler,
                               Vector2<float>* aMousePosition, int aUserTileIndex) = 0;
    // The target data of the current aim. aTargets is emptied right after the call: a kind copies
    // out what it keeps.
    virtual bool SetTargetData(Character* aUser, GameObject* aTarget, OpaqueContainer aTargets,
                               SceneHandler* aSceneHandler) = 0;
    virtual bool ShowHighlight(Character* aUser, TileMap* aTileMap) = 0;
    virtual bool OnSelect(Character* aUser) = 0;
    // Starts the user's ability animation and asks it for the ability state; false only when a
    // kind refuses the use.
    virtual bool Execute(Character* aUser, SceneHandler* aSceneHandler);
    // Turns the user towards aPoint (a world point) when aAtPoint is set, else along its facing.
    virtual void AimUser(Character* aUser, SceneHandler* aSceneHandler, bool aAtPoint, Vector2<float> aPoint);
    virtual void SetSelected(bool aIsSelected);

    // Posts a copy of myHighlightData; the ShowHighlight of the kinds that show a plain highlight.
    bool PostHighlightData(Character* aUser, TileMap* aTileMap);
    // Completes an "animation-handler" event (which already holds "event-id", "position" and
    // "tile-index") with this ability's effect data for the direction and keeps it in the outbox.
    void AddMuzzleFlareEvent(Message aMessage, const int& aDirection);
    // Posts the outbox in order and empties it.
    void FlushOutbox();
    // Drops the outbox unsent.
    void ClearOutbox();

    OpaqueContainer myProperties;
    bool myIsSelected;
    bool myIgnoresLineOfSight;
    float myAPCost;
    float myDistanceRequirement; // tiles
    int myType;
    float myGuaranteedHitLimit;   // tiles of path within which the shown hit chance is 100
    float myAccuracyDecreaseRate; // hit-chance points per tile beyond the limit
    int myRequiredType;           // kept from the data file; nothing reads it
    GameContext* myContext;
    HighlightData myHighlightData;
    int myAnimationIndex; // the user's animation kind while the ability acts
    int myExecuteFrame;
    bool myIsExecuted;
    std::string mySoundPath;
    bool myUsesMoonshine;
    bool myIsSingleUse;
    GrowingArray<Message> myOutbox;
    StaticArray<std::string, NR_OF_DIRECTIONS> myMuzzleAnimationPaths;
    StaticArray<int, NR_OF_DIRECTIONS> myMuzzleZValues;
    StaticArray<Vector2<float>, NR_OF_DIRECTIONS> myMuzzleOffsets;
    int myUsesAimPose; // 1: the user holds its aim pose while aiming and leaves with its exit animation
    int myCursorIndex;
    int myIsRanged;   // 1: used where the user stands; 0: the user must stand next to the target
    int myOutOfReach; // door abilities: 1 out of reach (walk there first), 0 in reach, -1 not known

protected:
    // Empties aTargets, then takes the objects stored under aPrefix0, aPrefix1, ... up to the
    // first number that has no key.
    static void ReadTargets(const OpaqueContainer& aContainer, const std::string& aPrefix,
                            GrowingArray<GameObject*>& aTargets);
    // Each target loses aDamage health (the text shown) and myAPCost action points.
    void HitTargets(GrowingArray<GameObject*>& aTargets, float aDamage);
    // A started use whose animation has passed the execute frame: the kinds apply their effect.
    bool IsDue(const int* aFrame) const;
    // Loads mySoundPath once and asks for it to be played; nothing when there is no path.
    void PlaySound();
    // A moonshine ability used by a squad member (nothing for anyone else): its sound is the
    // member's second special sound, and it takes one of the member's charges while any are left.
    void SpendMoonshine(Character* aUser);
    void PostCursor(int aIndex);
    // The tile under the mouse (screen pixels) on the scene's map; -1 when the mouse is off it.
    int TileUnderMouse(SceneHandler* aSceneHandler, const Vector2<float>* aMousePosition) const;
    // The hit chance shown while aiming is the user's: the living player character on aUserTile.
    void SetShownHitChance(SceneHandler* aSceneHandler, int aUserTileIndex, float aChance);
    // The first door whose rectangle holds the mouse's world point, or null.
    DoorObject* DoorUnderMouse(SceneHandler* aSceneHandler, const Vector2<float>* aMousePosition,
                               Vector2<float>& aWorldPoint) const;
};
