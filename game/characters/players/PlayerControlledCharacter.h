#pragma once
// One of the three characters the player commands on the map: a Character with three ability
// slots, the click-driven orders (plan a path, confirm it, walk it paying one action point a step,
// open doors, use the scene's clickable areas, shoot, run the selected ability), the per-frame
// aiming position and cursor requests, and the death report. It draws its selection marker while
// it is the active character, the markers of its planned path, and the hit chance of an aimed
// ability.
//
// The scene loader builds the characters on the scene-loading thread (constructor, the Character
// data, CreateAbilityButtons, SetAbilities, the loader fields below, SetDirectionData for each
// muzzle direction); the scene handler's player list owns them, and the SceneCharacterHandler
// drives the active one every frame and hands it the player's clicks. Main thread after loading.
#include "Character.h"
#include "abilities/AbilityMachine.h"
#include "containers/GrowingArray.h"
#include "containers/StaticArray.h"
#include "containers/Vector2.h"

#include <string>

class Ability;
class BossCharacter;
class BufferTentacleCharacter;
class DestroyableObject;
class DoorObject;
class Object;
class Scene;
class SceneHandler;
class SmallTentacles;
class TileMap;
struct Decal;

class PlayerControlledCharacter : public Character
{
public:
    static constexpr const char* SELECTION_MARKER_FILE = "Data\\Animations\\OnScreenSelect\\details.xml";
    static constexpr const char* HIGHLIGHT_FILE = "Data\\Tiles\\Highlight\\Highlight.xml";
    static const int NR_OF_DIRECTIONS = 8;
    // Seconds of walking between two footsteps.
    static constexpr float FOOTSTEP_INTERVAL = 0.56f;

    // Reads the selection marker's and the path markers' files; either one missing or incomplete
    // stops the program with the XML reader's error.
    explicit PlayerControlledCharacter(GameContext* aContext);
    ~PlayerControlledCharacter() override;

    // Character's frame plus the moonshine counter, the aiming position and the cursor requests.
    bool Update(const float& aDeltaTime, SceneHandler& aSceneHandler, TileMap& aTileMap,
                const Vector2<float>& aMousePosition) override;
    void Render(const Vector2<float>& aMousePosition) override;
    // Drops a shown plan on the requests that could spend points, plays the aim sound, shows or
    // clears highlights and picks the animation kind, then asks Character's state machine.
    bool RequestState(const int& aState, TileMap* aTileMap) override;
    // One frame of walking; true while on the way, false on arrival.
    bool Move(const float& aDeltaTime, TileMap& aTileMap) override;
    bool FinishAimTransition() override;
    // For paths to the floor: Character's cut to the action points, "Not enough AP" when it cut,
    // and the path shown. Always true.
    bool TrimPathToActionPoints(TileMap& aTileMap, const Vector2<float>& aClickPoint) override;
    // Turns to the next step and pays its action point: a walked step costs 1, straight or
    // diagonal. The path must not be empty.
    void AimAtNextWaypoint() override;
    // Character's damage while alive; the death is announced once.
    void ChangeHealth(const float& aAmount, const bool& aShowText) override;

    // A left click on the map (aClickPoint in screen pixels), by the character's state.
    void HandleClick(SceneHandler& aSceneHandler, TileMap& aTileMap, const Vector2<float>& aClickPoint);
    // True when a door under the click took it: walk to it, show the way there, or act on it.
    bool TryInteract(const Vector2<float>& aClickPoint, TileMap& aTileMap, GrowingArray<DoorObject*>& aDoors,
                     Scene* aScene);
    // Sends the character to aDoor (aWorldPoint on it) for a door ability: state 9 when taken.
    bool ApproachDoor(DoorObject* aDoor, TileMap& aTileMap, Scene* aScene, Vector2<float> aWorldPoint);
    // True when a clickable area under the click took it.
    bool TryUseHitbox(const Vector2<float>& aClickPoint, TileMap& aTileMap, SceneHandler& aSceneHandler);
    // Plans a path to the floor tile under the click; false with "I can't go there." when none.
    bool PlanPath(const Vector2<float>& aClickPoint, TileMap& aTileMap);
    // With a path shown: walk it when the click is on its goal, else plan anew.
    void ConfirmOrReplanPath(const Vector2<float>& aClickPoint, TileMap& aTileMap);
    // One marker per path step, each step's tile tinted white.
    void RefreshPathMarkers(TileMap& aTileMap);
    // Drops the plan and its markers; idle.
    void CancelPath(TileMap& aTileMap);
    void ClearPathMarkers();

    // A shot at the first target under the click, in the order enemies, destroyable objects, the
    // boss, its buffer tentacles (boss scenes only), small tentacles.
    void Attack(const Vector2<float>& aClickPoint, GrowingArray<Character*>& aEnemies,
                GrowingArray<DestroyableObject*>& aDestroyableObjects,
                GrowingArray<SmallTentacles*>& aSmallTentacles, BossCharacter* aBoss,
                GrowingArray<BufferTentacleCharacter*>& aBufferTentacles);
    // The muzzle flash of the current facing, for the animated-effect handler.
    void PostMuzzleFlare();

    void PostAimingPosition(Vector2<float> aWorldPoint);
    // Cursor 1 while the mouse is on the goal of the shown path.
    void UpdateGoalCursor(Vector2<float> aWorldPoint, TileMap& aTileMap);
    // The selected ability's aim at the tile under the mouse (screen pixels): sight, distance,
    // the hit chance shown and the ability's own test. True, with aTargetTile set, when valid.
    bool UpdateAbilityTargeting(TileMap& aTileMap, int& aTargetTile, SceneHandler* aSceneHandler,
                                Vector2<float> aMousePosition);

    // Registers the three ability buttons aButtonName0 .. aButtonName2 with the GUI.
    void CreateAbilityButtons(TileMap* aTileMap, const std::string& aButtonName);
    // Takes the first three abilities of the series into the slots, deleting what they held.
    void SetAbilities(GrowingArray<Ability*> aSeriesOfCharacterAbilities);
    void SetDirectionData(int aIndex, const Vector2<float>& aMuzzleOffset, const std::string& aAnimationPath,
                          int aZValue);
    // The ability chosen by the last ability-button click, or null.
    Ability* GetSelectedAbility() const { return myAbilityMachine.mySelectedAbility; }

    bool myIsMouseOverEnemy; // written every frame by the scene handler for the active character
    AbilityMachine myAbilityMachine;
    float myOpenDoorCost;
    int myMoonshineCounter;
    std::string myAttackSoundGroup;
    std::string myFootstepSoundGroup;
    std::string myAimSoundGroup;
    std::string myFiringSound;
    std::string mySpecial01Sound;
    std::string mySpecial02Sound;
    float myFootstepTimer; // seconds since the last footstep
    bool myHasReportedDeath;
    Decal* mySelectionMarker; // owned, with its animation
    StaticArray<Vector2<float>, NR_OF_DIRECTIONS> myMuzzleOffsets;
    StaticArray<std::string, NR_OF_DIRECTIONS> myMuzzleAnimationPaths;
    GrowingArray<Object*> myPathMarkers; // owned
    StaticArray<int, NR_OF_DIRECTIONS> myMuzzleZValues;
    int myCharacterIndex;
    bool myIsActiveCharacter; // written every frame by the SceneCharacterHandler
    Vector2<float> myHighlightOffset;
    std::string myHighlightSpritePath;

private:
    void ReadSelectionMarker();
    void ReadHighlight();
    // Path search from the character's tile into aPath, which is emptied first.
    bool FindPathTo(TileMap& aTileMap, int aGoal, GrowingArray<PathStep>& aPath);
    void StartWalk(TileMap& aTileMap);
    // Lays the markers once more (restoring the tiles' tints), drops them and the path; idle.
    void ClearPlan(TileMap& aTileMap);
    // Shows the path: markers, the goal tile tinted aGoalTint, state 1.
    void ShowPath(TileMap& aTileMap, DWORD aGoalTint);
    void AddMarker(const PathStep& aStep);
    // The click reached a door or an area with an empty trimmed path: true when the character
    // stands on aTile; otherwise it cannot pay the first step and says so.
    bool IsOnTileOrSayNotEnough(int aTile, const Vector2<float>& aWorldPoint);
    void ActOnDoor(DoorObject& aDoor, Scene* aScene, const Vector2<float>& aWorldPoint);
    void PostCursor(int aIndex);
};
