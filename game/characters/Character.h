#pragma once
// The base of every unit on the map. Plain enemies are Characters made from an enemy type; the
// player-controlled characters, the boss, the buffer tentacles and the small tentacles derive
// from it. A character has action points and health, walks a path of tiles, measures its hit
// chance along a path and its line of sight across the map, attacks, takes damage and dies, and
// runs a small numbered state machine that the player side, the abilities and the enemy turn
// drive (0 idle ... 12 attacking, see CharacterState.h) with one animation kind per state.
//
// The scene's handlers own the characters and call Update and Render on the main thread once a
// frame. The character owns its path, its status texts, its ability-button functors and its
// animation container with the animations in it (a creator that loads a container of its own
// hands it over with SetAnimations). Every random draw goes through Random, so a seeded run
// repeats.
#include "HGE.h"
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"
#include "map/PathStep.h"
#include "objects/GameObject.h"

#include <string>

class AnimationContainer;
class Animation;
class Functor;
class GameContext;
class SceneHandler;
class TileMap;

class Character : public GameObject
{
public:
    explicit Character(GameContext* aContext);
    ~Character() override;

    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // Negative amounts are damage (hit state, splat, wake-up, sound), the rest heals; the
    // amount is shown as a floating text when aShowText is set. Health at 0 or below kills.
    void ChangeHealth(const float& aAmount, const bool& aShowText) override;
    // No lower limit: a walk or an ability may leave the points below zero.
    void SpendActionPoints(const float& aAmount) override;

    // One frame by state; aMousePosition is in screen pixels. Returns the active flag (alive).
    virtual bool Update(const float& aDeltaTime, SceneHandler& aSceneHandler, TileMap& aTileMap,
                        const Vector2<float>& aMousePosition);
    virtual void Render(const Vector2<float>& aMousePosition);
    // The hit chance on a target standing on that tile: 0 when no path leads there.
    virtual void CalculateHitChance(int aTargetTileIndex, TileMap& aTileMap);
    // The hit chance at a world point: 100 when the point has no path (off the map, own tile).
    virtual void CalculateHitChanceAt(const Vector2<float>& aPoint, TileMap& aTileMap);
    // The state machine: true when it takes the request, the state then being set; false when it
    // refuses it and nothing changes.
    virtual bool RequestState(const int& aState, TileMap* aTileMap);
    // One frame of walking; true exactly when a way-point was reached and another one follows.
    virtual bool Move(const float& aDeltaTime, TileMap& aTileMap);
    virtual void UpdateAnimation(const float& aDeltaTime);
    // At the last frame of the raise: aiming (state 3), and true.
    virtual bool FinishAimTransition();
    // Keeps the steps from the start on that the action points pay for; true when nothing was
    // cut. The base uses neither argument.
    virtual bool TrimPathToActionPoints(TileMap& aTileMap, const Vector2<float>& aMousePosition);
    // Turns towards the next step and measures the distance to it.
    virtual void AimAtNextWaypoint();
    // Whether the character sees the world point. Virtual so that tests can script a sight.
    virtual bool HasLineOfSight(const Vector2<float>& aPoint, TileMap& aTileMap);

    // Copies the path in, trims it to the action points, pays the whole trimmed walk and starts
    // walking; with nothing affordable the character stays idle and pays nothing.
    void StartMove(const GrowingArray<PathStep>& aPath, TileMap& aTileMap);
    // Ends a walk on the last tile reached, refunding the steps not walked.
    void StopMoving(TileMap& aTileMap);
    void FaceTowards(const Vector2<float>& aPoint);
    void FaceMouse(const Vector2<float>& aMousePosition);
    void FinishFiring();
    void FinishActionAnimation();

    // False when that tile blocks the sight line from the character's centre to aPoint.
    bool TileAllowsLineOfSight(TileMap& aTileMap, int aTileIndex, const Vector2<float>& aPoint);
    // One enemy attack on aTarget; false, having only turned, when the points do not suffice.
    bool AttackTarget(Character& aTarget);
    void PlayFireSound();

    // One floating text at a world position, from a text definition of the GUI files.
    void PostScrollingText(const Vector2<float>& aPosition, const std::string& aText,
                           const std::string& aTextDefinition);
    // The top of the status-text stack; false when it is empty.
    bool GetStatusText(std::string& aOut);
    // Removes the top (the stack must not be empty), then as GetStatusText.
    bool PopStatusText(std::string& aOut);

    // Takes ownership of aContainer, deleting the container held before with its animations.
    void SetAnimations(AnimationContainer* aContainer);

    GrowingArray<PathStep> myPath; // goal first: the last item is the next step
    Vector2<float> myMoveDirection;
    Vector2<float> myFacing; // chooses the animation direction on every update
    Vector2<float> myCentreOffset;
    bool myHasLineOfSight;
    bool myAimsAtTarget; // the last aim scan rests on something alive that a shot can hit
    int myState;
    float mySpeed; // pixels per second
    float myDistanceToWaypoint;
    float myMaxActionPoints;
    float myActionPoints;
    float myHitChance; // percent, from the last computation
    float myAccuracyDecrease;
    float myAttackDamage;
    float myHealth;
    float myMaxHealth;
    float myAttackCost;
    float myPathCost;
    float myGuaranteedHitRange; // tiles
    // Tiles: the enemy turn compares it with the straight-line distance to a target, measured in
    // tiles; a negative range (the data's -1) means the enemy does not wait.
    float myAggroRange;
    AnimationContainer* myAnimations;         // owned, with its animations
    GrowingArray<Functor*> myAbilityFunctors; // owned
    GrowingArray<std::string> myStatusTexts;  // a stack: the top is the last item
    int myOccupantTileType;                   // written on the tile the character stops on
    std::string myName;
    std::string myDamageSoundGroup;
    std::string myFireSound; // empty: none
    std::string myDeathSoundGroup;
    bool myIsVisible; // its tile is not fogged; nothing is drawn while false
    bool myHasAggroRange;
    bool myDrawsOverlay;
    DWORD myTint; // reset to white by every update
    int myAttackFrame;
    bool myPickRandomFacing;
    bool myFlipX; // handed to GameObject::RenderSprite, which draws the shadow by it
    bool myShowsDeathAnimation;

    // Public for the player side and the abilities, which end and restart the user's animations.
    // Animation::Reset of the current animation: its first frame with the timer at 0, so that the
    // next time it is shown it plays from its start, the kinds that hold their last frame included.
    void RewindAnimation();
    // The current animation, or null while the container has none in that slot.
    Animation* CurrentAnimation();
    // Whether the current animation shows its last frame; true when there is nothing to play.
    bool IsOnLastFrame();
    void SetAnimationKind(int aKind);

private:
    void PickRandomFacing();
    void ScanAimTargets(SceneHandler& aSceneHandler, TileMap& aTileMap, const Vector2<float>& aMousePosition);
    bool TryAimAt(GameObject& aTarget, const Vector2<float>& aWorldMouse, TileMap& aTileMap);
    void ReleaseTileOfTheDead(TileMap& aTileMap);
    void SetHitChanceFromDistance(float aDistance);

    // Set once a dead character has given its tile back, so that a tile taken over later by
    // someone else is not freed under them.
    bool myHasReleasedTile;
};
