#pragma once
// The scene's inventory: one list per kind of thing that lives on the map (enemies and their
// corpses, the player characters, objects, doors, pick-ups, traps, spawners, scripted events, hit
// boxes, tentacles), and the scene's helpers that watch the mouse and draw overlays (highlights,
// animated effects). The loaders fill the lists; the Scene calls the per-frame passes below in its
// fixed order and Render; the handlers and characters read the lists.
//
// A member of the Scene, living exactly as long as it; it owns everything in its lists and the
// objectives registry, and DeleteContents (from the scene's destructor) deletes all of it. The
// loaders fill the lists on the scene-loading thread while the post office is locked; everything
// else runs on the main thread.
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"
#include "effects/AnimationHandler.h"
#include "enemies/SmallTentacleHandler.h"
#include "manager/MouseCursorCharacterHelper.h"
#include "messaging/Subscriber.h"

#include <memory>
#include <string>

class BossCharacter;
class BufferTentacleCharacter;
class Character;
class DestroyableObject;
class DoorObject;
class EnemySpawner;
class Event;
class GameContext;
class HentaiSpawner;
class HighlightHandler;
class HitboxObject;
class Object;
class Objectives;
class PickupObject;
class PlayerControlledCharacter;
class Scene;
class SmallTentacles;
class TileMap;
class TooltipHandler;
class Trap;

class SceneHandler : public Subscriber
{
public:
    // The tint of a destroyable object under the mouse, for the frame.
    static constexpr unsigned HOVER_TINT = 0xFF7D0000;
    // A corpse lying on a fogged tile.
    static constexpr unsigned FOGGED_CORPSE_TINT = 0xFF556655;

    // aBoss is the address of the scene's boss member, null in scenes without one.
    SceneHandler(GameContext* aContext, TileMap* aTileMap, BossCharacter** aBoss);
    ~SceneHandler() override;

    SceneHandler(const SceneHandler&) = delete;
    SceneHandler& operator=(const SceneHandler&) = delete;

    // PLACE_TRAP and UPDATE_FOG_OF_WAR; false for a trap laid on a tile that holds one already.
    bool ReceiveMessage(Message aMessage) override;

    // Deletes everything the lists hold and the objectives registry; the lists stay usable, empty.
    void DeleteContents();

    void UpdateCharacters(const float& aDeltaTime, TileMap& aTileMap, const Vector2<float>& aMouse);
    // The boss scene's part of the enemies' side; true while the buffer tentacles are busy.
    bool UpdateBufferTentacles(const float& aDeltaTime);
    void UpdateDyingBufferTentacles(const float& aDeltaTime);
    bool CheckBossDead(BossCharacter** aBoss);
    void UpdateTraps();
    bool RemoveDeadSmallTentacles();
    void UpdateObjectTints();
    // Doors, objects one can break and hit boxes under the mouse light up (a hit box shows its
    // tooltip); aOverInterface: the mouse lies on the HUD in front of the map, under which nothing
    // of the map counts as hovered.
    void UpdateMouseHover(const Vector2<float>& aWorldMouse, PlayerControlledCharacter* aSelected,
                          bool aOverInterface = false);
    void UpdateDestroyableObjects(TileMap& aTileMap);
    void UpdatePickups(TileMap& aTileMap);
    void UpdateEvents(const float& aDeltaTime);
    void UpdateHentaiSpawners();
    // The first door whose rectangle holds the point; false and null when none does.
    bool GetDoorAt(const Vector2<float>& aPoint, DoorObject*& aDoor);

    bool Render(const Vector2<float>& aMouse);

    // The scene's boss, or null.
    BossCharacter* GetBoss() const;

    GameContext* myContext;
    Scene* myScene;
    TileMap* myTileMap;
    GrowingArray<Character*> myEnemies;
    GrowingArray<Character*> myCorpses;
    GrowingArray<PlayerControlledCharacter*> myPlayerCharacters;
    GrowingArray<DestroyableObject*> myDestroyableObjects;
    GrowingArray<DoorObject*> myDoors;
    GrowingArray<EnemySpawner*> myEnemySpawners;
    GrowingArray<Object*> myStaticObjects;
    GrowingArray<PickupObject*> myPickups;
    GrowingArray<Trap*> myTraps;
    GrowingArray<Event*> myEvents;
    GrowingArray<HitboxObject*> myHitboxObjects;
    GrowingArray<SmallTentacles*> mySmallTentacles;
    GrowingArray<HentaiSpawner*> myHentaiSpawners;
    std::string myTrapSoundPath;
    std::string myExplosionPath;
    GrowingArray<BufferTentacleCharacter*> myBufferTentacles;
    SmallTentacleHandler mySmallTentacleHandler;
    HighlightHandler* myHighlightHandler;
    // The map's tooltips and the aimed enemy's tint; owned.
    TooltipHandler* myTooltipHandler;
    AnimationHandler myAnimationHandler;
    bool myCreateBufferTentacle;
    MouseCursorCharacterHelper myMouseCursorCharacterHelper;
    BossCharacter** myBoss;
    // Read by the enemy handler through a plain pointer; set by the objectives loader.
    std::unique_ptr<Objectives> myObjectives;

private:
    void PlaceTrap(const Message& aMessage, bool& aAccepted);
    void UnfogTraps();
    void UpdateCorpses(const float& aDeltaTime);
};
