/*
 * Keeps the map's lists in step from frame to frame: the update passes move things between lists,
 * delete what is finished, and give tiles back to the map. Enemies whose update returns false move
 * to the corpse list, traps look for enemies and tentacles on their own tile, and pick-ups look
 * for player characters on theirs. Two posted messages also lead in here, one that lays a trap and
 * one that clears the fog over the traps. The lists hold plain owning pointers, so a pass that
 * drops an element deletes it or hands it to another list. The passes that walk backwards do so
 * because removal swaps the last element, already visited, into the gap.
 */
#include "state/SceneHandler.h"

#include "CharacterState.h"
#include "FactoryWrapper.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "boss/BossCharacter.h"
#include "boss/BufferTentacleCharacter.h"
#include "core/GameContext.h"
#include "enemies/SmallTentacles.h"
#include "events/EnemySpawner.h"
#include "events/Event.h"
#include "events/HentaiSpawner.h"
#include "events/Objectives.h"
#include "highlights/HighlightHandler.h"
#include "map/TileMap.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "objects/DestroyableObject.h"
#include "objects/DoorObject.h"
#include "objects/HitboxObject.h"
#include "objects/PickupObject.h"
#include "players/PlayerControlledCharacter.h"
#include "state/Scene.h"
#include "tooltips/TooltipHandler.h"
#include "traps/Trap.h"

#include <cmath>

namespace
{
const int TRAP_FPS = 24;
// Indexed by the trap's stage number in PlaceTrap, so the order here has to match the stages that
// Trap counts from zero.
const char* const TRAP_ANIMATION_PATHS[Trap::NR_OF_STAGES] = {"Data\\Abilities\\Trap\\Rig\\frame",
                                                              "Data\\Abilities\\Trap\\Idle\\frame",
                                                              "Data\\Abilities\\Trap\\Trigger\\frame"};
const Vector2<float> TRAP_SPRITE_OFFSET(0.0f, -200.0f);
// From a trap's (or a tile's) top-left corner to the point that picks its own tile.
const Vector2<float> TILE_CENTRE(64.0f, 32.0f);
// Negative because it is handed to ChangeHealth as a change in health, not as an amount of damage.
const float TRAP_DAMAGE = -100.0f;
// Added to an enemy's depth when it becomes a corpse, see UpdateCharacters.
const float CORPSE_DEPTH_STEP = 16.0f;

// Whether the character's current animation shows its last frame; a character without animations
// has nothing left to show.
bool ShowsLastFrame(Character& aCharacter)
{
    Animation* animation =
        aCharacter.myAnimations != nullptr ? aCharacter.myAnimations->GetCurrentAnimation() : nullptr;
    // Frames count from zero: with 12 frames this turns true at frame 11. An animation with an
    // empty frame list compares against -1, so it counts as finished too.
    return animation == nullptr || animation->myCurrentFrame >= animation->myFrames.Count() - 1;
}

// The tile of an index a character or an object holds, or null when the index is off the grid.
Tile* TileOnGrid(TileMap& aTileMap, int aIndex)
{
    // On a 10 by 10 map the valid indices are 0 to 99; -1 and 100 both give null.
    return aIndex >= 0 && aIndex < aTileMap.GetWidth() * aTileMap.GetHeight() ? aTileMap.GetTile(aIndex)
                                                                              : nullptr;
}

// The tile types that mean something is standing there. UpdateTraps asks this before it turns a
// trap's tile back into floor, so that an occupant does not lose its blocked tile.
bool IsOccupied(int aType)
{
    return aType == TILE_DESTROYABLE_OBJECT || aType == TILE_CHARACTER || aType == TILE_PLAYER_CHARACTER ||
           aType == TILE_TENTACLE_BLOCKED;
}
} // namespace

// The tentacle handler is built from the tentacle list, which therefore has to be declared before
// it in the class, as members are built in the order of their declaration. aBoss is kept as an
// address because the boss itself may be built later.
SceneHandler::SceneHandler(GameContext* aContext, TileMap* aTileMap, BossCharacter** aBoss)
    : myContext(aContext), myScene(nullptr), myTileMap(aTileMap),
      mySmallTentacleHandler(aContext, mySmallTentacles), myHighlightHandler(nullptr),
      myTooltipHandler(nullptr), myAnimationHandler(aContext, aTileMap), myCreateBufferTentacle(true),
      myMouseCursorCharacterHelper(aContext), myBoss(aBoss)
{
    myEnemies.Init(10, 10);
    myCorpses.Init(50, 50);
    myPlayerCharacters.Init(10, 10);
    myDestroyableObjects.Init(10, 10);
    myDoors.Init(10, 10);
    myEnemySpawners.Init(10, 10);
    myStaticObjects.Init(10, 10);
    myPickups.Init(10, 10);
    myTraps.Init(10, 10);
    myEvents.Init(10, 5);
    myHitboxObjects.Init(10, 5);
    mySmallTentacles.Init(10, 10);
    myHentaiSpawners.Init(10, 5);
    myBufferTentacles.Init(10, 10);
    myHighlightHandler = new HighlightHandler(aContext, aTileMap);
    // The tooltip handler gets the addresses of these lists, so it depends on this object staying
    // where it is.
    myTooltipHandler = new TooltipHandler(aContext, &myEnemies, aBoss, &mySmallTentacles, &myBufferTentacles);
    myTooltipHandler->mySceneHandler = this;
    myContext->myPostMaster->myPostLists[PLACE_TRAP].Subscribe(this, 8);
    myContext->myPostMaster->myPostLists[UPDATE_FOG_OF_WAR].Subscribe(this, 8);
}

// The contents of the lists are not deleted in this body; DeleteContents has to have run before.
// The two helpers go first, while the lists whose addresses the tooltip handler was given still
// exist, since members are destroyed only after the body.
SceneHandler::~SceneHandler()
{
    delete myTooltipHandler;
    delete myHighlightHandler;
    if (!myContext->myPostMaster->myIsLocked)
    {
        myContext->myPostMaster->myPostLists[PLACE_TRAP].Unsubscribe(this);
        myContext->myPostMaster->myPostLists[UPDATE_FOG_OF_WAR].Unsubscribe(this);
    }
}

BossCharacter* SceneHandler::GetBoss() const
{
    // Both levels can be null: the outer one in a scene without a boss, the inner one while no
    // boss is set. The member is read anew on each call, so a boss set after construction is
    // found.
    return myBoss != nullptr ? *myBoss : nullptr;
}

bool SceneHandler::ReceiveMessage(Message aMessage)
{
    // Stays true for other message types and for a trap message without a tile; only PlaceTrap
    // turns it false, for a tile that already holds a trap.
    bool accepted = true;
    if (aMessage.myType == PLACE_TRAP)
    {
        PlaceTrap(aMessage, accepted);
    }
    else if (aMessage.myType == UPDATE_FOG_OF_WAR)
    {
        UnfogTraps();
    }
    return accepted;
}

// Lays a trap on the tile named by the message. The tile's myHasTrap flag allows one trap per
// tile; it is set here and cleared in UpdateTraps when the trap is done.
void SceneHandler::PlaceTrap(const Message& aMessage, bool& aAccepted)
{
    // The paths are stored before the tile is looked at, so a message may carry paths alone, and a
    // later one without paths uses those stored last.
    std::string path;
    if (aMessage.TryGet("trap-sound", path))
    {
        myTrapSoundPath = path;
    }
    if (aMessage.TryGet("expl-path", path))
    {
        myExplosionPath = path;
    }
    Tile* tile = nullptr;
    if (!aMessage.TryGet("place-trap", tile) || tile == nullptr)
    {
        return;
    }
    if (tile->myHasTrap)
    {
        aAccepted = false;
        return;
    }
    Trap* trap = new Trap(myContext);
    trap->SetSoundPath(myTrapSoundPath);
    trap->SetExplosionPath(myExplosionPath);
    for (int stage = 0; stage < Trap::NR_OF_STAGES; ++stage)
    {
        trap->SetAnimation(stage, LoadAnimation(TRAP_ANIMATION_PATHS[stage], TRAP_FPS, myContext));
    }
    // The position stays the tile's own corner and the shift of the picture is kept apart from it,
    // because UnfogTraps and UpdateTraps work out the trap's tile from this position.
    trap->myPosition = tile->myPosition;
    trap->mySpriteOffset = TRAP_SPRITE_OFFSET;
    tile->myHasTrap = true;
    myTraps.Add(trap);
}

// Lifts the fog from the tile of each trap that is not done. A trap at (256, 96) is looked up at
// (320, 128), inside its tile rather than on its corner.
void SceneHandler::UnfogTraps()
{
    for (int i = 0; i < myTraps.Count(); ++i)
    {
        int index = -1;
        if (!myTraps[i]->myIsDone &&
            myTileMap->PositionToTileIndex(myTraps[i]->myPosition + TILE_CENTRE, index))
        {
            myTileMap->GetTile(index)->myIsFogged = false;
        }
    }
}

// An enemy leaves myEnemies when it enters myCorpses, so no character is deleted twice here.
void SceneHandler::DeleteContents()
{
    myEnemies.DeleteAll();
    myCorpses.DeleteAll();
    myPlayerCharacters.DeleteAll();
    myDestroyableObjects.DeleteAll();
    myStaticObjects.DeleteAll();
    myDoors.DeleteAll();
    myEnemySpawners.DeleteAll();
    myHentaiSpawners.DeleteAll();
    myEvents.DeleteAll();
    myPickups.DeleteAll();
    myTraps.DeleteAll();
    myHitboxObjects.DeleteAll();
    // A tentacle torn down with its scene has not died in play: its death must not reach the
    // events of whatever scene comes next.
    for (int i = 0; i < mySmallTentacles.Count(); ++i)
    {
        mySmallTentacles[i]->myReportsDeath = false;
    }
    mySmallTentacles.DeleteAll();
    myBufferTentacles.DeleteAll();
    // The enemy handler reads the registry through a plain pointer, which must not be followed
    // after this.
    myObjectives.reset();
}

// For a corpse, STATE_DEAD means that its death animation is still playing and STATE_IDLE that it
// has come to rest. On coming to rest it removes another corpse lying on the same tile.
void SceneHandler::UpdateCorpses(const float& aDeltaTime)
{
    for (int i = 0; i < myCorpses.Count(); ++i)
    {
        Character* corpse = myCorpses[i];
        Tile* tile = TileOnGrid(*myTileMap, corpse->myTileIndex);
        // Set before the state is tested, so corpses at rest also follow the fog as it comes and
        // goes.
        corpse->myTint = tile != nullptr && tile->myIsFogged ? FOGGED_CORPSE_TINT : 0xFFFFFFFF;
        if (corpse->myState != STATE_DEAD)
        {
            continue;
        }
        corpse->UpdateAnimation(aDeltaTime);
        if (!ShowsLastFrame(*corpse))
        {
            continue;
        }
        corpse->myDrawsOverlay = false;
        corpse->myState = STATE_IDLE;
        for (int j = 0; j < myCorpses.Count(); ++j)
        {
            if (j != i && myCorpses[j]->myTileIndex == corpse->myTileIndex)
            {
                delete myCorpses[j];
                myCorpses.RemoveBySwap(j);
                // The removal may have moved a corpse to another index, perhaps the one held in i,
                // so the pass stops. The corpses not yet reached wait for the next call.
                return;
            }
        }
    }
}

// Corpses are updated first, so an enemy that dies in this call starts its corpse animation in the
// next one.
void SceneHandler::UpdateCharacters(const float& aDeltaTime, TileMap& aTileMap, const Vector2<float>& aMouse)
{
    UpdateCorpses(aDeltaTime);
    for (int i = myEnemies.Count() - 1; i >= 0; --i)
    {
        Character* enemy = myEnemies[i];
        if (enemy->Update(aDeltaTime, *this, aTileMap, aMouse))
        {
            continue;
        }
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        enemy->GetPositionWithZ(x, y, z);
        // The corpse is set to whole coordinates, rounded up, with its depth raised by the step: a
        // depth of 40.3 becomes 56.3 and then 57.
        enemy->SetPosition(std::ceil(x), std::ceil(y), std::ceil(z + CORPSE_DEPTH_STEP));
        // Ownership passes to the corpse list; the enemy is not deleted, only dropped from the
        // list of the living.
        myCorpses.Add(enemy);
        myEnemies.RemoveBySwap(i);
    }
}

// Keeps the boss scene supplied with buffer tentacles and runs their AI. The call that finds the
// list empty only sets the flag, and the next call creates the new tentacle.
bool SceneHandler::UpdateBufferTentacles(const float& aDeltaTime)
{
    if (myCreateBufferTentacle)
    {
        myCreateBufferTentacle = false;
        myBufferTentacles.Add(myContext->myFactoryWrapper->myBossFactory.CreateBufferTentacle());
    }
    if (myBufferTentacles.Count() == 0)
    {
        myCreateBufferTentacle = true;
    }
    // The tentacles share this one variable through a reference. While it stays false the call
    // returns true, meaning busy, and that includes the call that finds the list empty.
    bool done = false;
    for (int i = myBufferTentacles.Count() - 1; i >= 0; --i)
    {
        if (!myBufferTentacles[i]->UpdateAI(*this, aDeltaTime, *myTileMap, done))
        {
            delete myBufferTentacles[i];
            myBufferTentacles.RemoveBySwap(i);
        }
    }
    return !done;
}

// Plays the animations of tentacles whose AI state is not 0, and removes those that are inactive
// and have reached their last frame.
void SceneHandler::UpdateDyingBufferTentacles(const float& aDeltaTime)
{
    for (int i = myBufferTentacles.Count() - 1; i >= 0; --i)
    {
        BufferTentacleCharacter* tentacle = myBufferTentacles[i];
        if (tentacle->myAIState != 0)
        {
            tentacle->UpdateAnimation(aDeltaTime);
        }
        if (!tentacle->myIsActive && ShowsLastFrame(*tentacle))
        {
            // The tiles have to be released while the tentacle still exists, as it is the tentacle
            // that gives them back.
            tentacle->ReleaseTiles(*myTileMap);
            delete tentacle;
            myBufferTentacles.RemoveBySwap(i);
        }
    }
}

// A missing boss counts as not dead, so a scene without one cannot fulfil this condition. Nothing
// is remembered between calls: each call with an inactive boss posts the condition again.
bool SceneHandler::CheckBossDead(BossCharacter** aBoss)
{
    if (aBoss == nullptr || *aBoss == nullptr || (*aBoss)->IsActive(myContext->myDeltaTime))
    {
        return false;
    }
    Message condition(END_SCENE_CONDITION);
    condition.Set("end_scene_condition", std::string("boss_dead"));
    myContext->myPostMaster->Post(condition);
    return true;
}

// Runs the traps, sets off those with an enemy or a buffer tentacle on their tile, and clears away
// one that is done. The victim is looked up anew in each call, so the damage goes to whoever
// stands on the tile when the trap is done, not necessarily to the one who set it off.
void SceneHandler::UpdateTraps()
{
    for (int i = myTraps.Count() - 1; i >= 0; --i)
    {
        Trap* trap = myTraps[i];
        trap->Update(myContext->myDeltaTime);
        int index = -1;
        // A trap off the grid still gets its update and can still be removed, but it finds no
        // victims and touches no tile.
        const bool onGrid = myTileMap->PositionToTileIndex(trap->myPosition + TILE_CENTRE, index);
        Character* victim = nullptr;
        for (int e = 0; onGrid && e < myEnemies.Count(); ++e)
        {
            if (myEnemies[e]->myTileIndex == index)
            {
                // Stopping marks the tile as taken; marking a tile that is taken already would
                // save the occupant as the tile's base type, and the tile would stay blocked
                // after the enemy has gone. So only a walking enemy is stopped.
                if (myEnemies[e]->myState == STATE_WALKING)
                {
                    myEnemies[e]->StopMoving(*myTileMap);
                }
                trap->Trigger();
                // If several enemies share the tile, the last one in the list takes the damage.
                victim = myEnemies[e];
            }
        }
        for (int b = 0; onGrid && b < myBufferTentacles.Count(); ++b)
        {
            if (myBufferTentacles[b]->HitAtTile(myTileMap->GetColRow(index), *myTileMap))
            {
                trap->Trigger();
                // Marks the trap as spent on a tentacle: when it is done, no enemy is damaged and
                // the tile keeps its type.
                trap->myHitTentacle = true;
            }
        }
        if (!trap->myIsDone)
        {
            continue;
        }
        if (!trap->myHitTentacle && victim != nullptr)
        {
            victim->ChangeHealth(TRAP_DAMAGE, true);
        }
        if (onGrid)
        {
            Tile* tile = myTileMap->GetTile(index);
            // Somebody still standing on the tile keeps it; a free tile is floor again.
            if (!trap->myHitTentacle && !IsOccupied(tile->myType))
            {
                myTileMap->SetTileType(index, TILE_WALKABLE);
            }
            // From here on PlaceTrap accepts this tile again.
            tile->myHasTrap = false;
        }
        delete trap;
        myTraps.RemoveBySwap(i);
        // Posted once the trap is out of the list, so UnfogTraps cannot come upon a deleted trap.
        // The pass then ends, which means at most one trap is removed per call and those not yet
        // reached wait for the next.
        myContext->myPostMaster->Post(Message(UPDATE_FOG_OF_WAR));
        return;
    }
}

// A health of exactly zero counts as dead. The report flag is left as it is, unlike in
// DeleteContents, because these tentacles did die in play.
bool SceneHandler::RemoveDeadSmallTentacles()
{
    for (int i = 0; i < mySmallTentacles.Count(); ++i)
    {
        if (mySmallTentacles[i]->myHealth <= 0.0f)
        {
            if (myTileMap != nullptr)
            {
                // Before the delete, since the tentacle itself knows which tile to give back.
                mySmallTentacles[i]->GiveTileBack(*myTileMap);
            }
            delete mySmallTentacles[i];
            mySmallTentacles.RemoveBySwap(i);
        }
    }
    return true;
}

// Belongs before UpdateMouseHover in a frame: that pass paints its hover tint over an object's
// tint and has no step that takes it off again.
void SceneHandler::UpdateObjectTints()
{
    for (int i = 0; i < myDestroyableObjects.Count(); ++i)
    {
        myDestroyableObjects[i]->UpdateTint(*myTileMap);
    }
    for (int i = 0; i < myDoors.Count(); ++i)
    {
        myDoors[i]->UpdateTint(*myTileMap);
    }
    for (int i = 0; i < myPickups.Count(); ++i)
    {
        myPickups[i]->UpdateTint(*myTileMap);
    }
}

void SceneHandler::UpdateMouseHover(const Vector2<float>& aWorldMouse, PlayerControlledCharacter* aSelected,
                                    bool aOverInterface)
{
    // The map's hover is a test of the mouse against the map alone; where the HUD is drawn in
    // front, what lies behind it is not what the player points at, so it neither lights up nor
    // shows its tooltip there.
    for (int i = 0; i < myDoors.Count(); ++i)
    {
        if (!aOverInterface && myDoors[i]->IsInside(aWorldMouse))
        {
            myDoors[i]->Highlight();
        }
    }
    for (int i = 0; i < myDestroyableObjects.Count(); ++i)
    {
        DestroyableObject* object = myDestroyableObjects[i];
        if (!aOverInterface && object->myIsActive && object->myHasHitbox &&
            object->IsPointInHitbox(aWorldMouse))
        {
            object->myTint = HOVER_TINT;
        }
    }
    for (int i = 0; i < myHitboxObjects.Count(); ++i)
    {
        if (!aOverInterface && myHitboxObjects[i]->IsInside(aWorldMouse))
        {
            myHitboxObjects[i]->OnMouseOver();
        }
        else
        {
            // Called in every pass in which the mouse is not on the box, not just at the moment it
            // leaves.
            myHitboxObjects[i]->OnMouseLeave();
        }
    }
    if (aSelected == nullptr)
    {
        return;
    }
    // Cleared first, so the flag holds only for this pass; the first enemy hit sets it and ends
    // the search.
    aSelected->myIsMouseOverEnemy = false;
    for (int i = 0; i < myEnemies.Count(); ++i)
    {
        if (myEnemies[i]->myHasHitbox && myEnemies[i]->IsPointInHitbox(aWorldMouse))
        {
            aSelected->myIsMouseOverEnemy = true;
            return;
        }
    }
}

// Destroyed objects stay in the list, so later calls come to them again. The report flag is what
// limits the failed objective to a single report.
void SceneHandler::UpdateDestroyableObjects(TileMap& aTileMap)
{
    for (int i = myDestroyableObjects.Count() - 1; i >= 0; --i)
    {
        DestroyableObject* object = myDestroyableObjects[i];
        // Called for its effect, with the result unused: the object's own myIsActive is read right
        // after it.
        object->IsActive(myContext->myDeltaTime);
        if (object->myIsActive)
        {
            continue;
        }
        if (object->myFreesTilesWhenDestroyed)
        {
            object->RemoveFromMap(aTileMap);
        }
        if (object->myReportsDestruction)
        {
            // Cleared before the objective is reported, and also when no scene is set.
            object->myReportsDestruction = false;
            if (myScene != nullptr)
            {
                myScene->myEnemyHandler.FailKeyObjective(object);
            }
        }
    }
}

// Gives a pick-up to the player character standing on its tile and raises that character's
// counter.
void SceneHandler::UpdatePickups(TileMap& aTileMap)
{
    for (int i = myPickups.Count() - 1; i >= 0; --i)
    {
        PickupObject* pickup = myPickups[i];
        Tile* tile = TileOnGrid(aTileMap, pickup->myTileIndex);
        // A quick test on the tile's type spares the walk through the characters for pick-ups
        // nobody stands on.
        if (tile == nullptr || tile->myType != TILE_PLAYER_CHARACTER)
        {
            continue;
        }
        for (int p = 0; p < myPlayerCharacters.Count(); ++p)
        {
            PlayerControlledCharacter* character = myPlayerCharacters[p];
            if (character->myTileIndex != pickup->myTileIndex)
            {
                continue;
            }
            ++character->myMoonshineCounter;
            pickup->PickUp(*pickup);
            pickup->myIsActive = false;
            delete pickup;
            myPickups.RemoveBySwap(i);
            // The pick-up is deleted by now, so the character loop must not compare with it again;
            // this also keeps it from counting for two characters.
            break;
        }
    }
}

// An event lives until its Update returns false, and is then deleted here.
void SceneHandler::UpdateEvents(const float& aDeltaTime)
{
    for (int i = myEvents.Count() - 1; i >= 0; --i)
    {
        if (!myEvents[i]->Update(aDeltaTime))
        {
            delete myEvents[i];
            myEvents.RemoveBySwap(i);
        }
    }
}

void SceneHandler::UpdateHentaiSpawners()
{
    for (int i = 0; i < myHentaiSpawners.Count(); ++i)
    {
        // The spawners are given the live tentacle list itself, the same one that the tentacle
        // handler and the tooltips were set up with.
        myHentaiSpawners[i]->Update(mySmallTentacles, *myTileMap);
    }
}

bool SceneHandler::GetDoorAt(const Vector2<float>& aPoint, DoorObject*& aDoor)
{
    for (int i = 0; i < myDoors.Count(); ++i)
    {
        if (myDoors[i]->IsInside(aPoint))
        {
            aDoor = myDoors[i];
            return true;
        }
    }
    aDoor = nullptr;
    return false;
}

// Draws the lists in a fixed order, starting with the animated effects. Spawners have no drawing
// step, and hit boxes get only their debug drawing. Highlights and tooltips are not drawn from
// here. The result is always true.
bool SceneHandler::Render(const Vector2<float>& aMouse)
{
    myAnimationHandler.Render();
    for (int i = 0; i < myPlayerCharacters.Count(); ++i)
    {
        myPlayerCharacters[i]->Render(aMouse);
    }
    for (int i = 0; i < myEnemies.Count(); ++i)
    {
        myEnemies[i]->Render(aMouse);
    }
    for (int i = 0; i < myCorpses.Count(); ++i)
    {
        myCorpses[i]->Render(aMouse);
    }
    for (int i = 0; i < myDestroyableObjects.Count(); ++i)
    {
        myDestroyableObjects[i]->Render(true);
    }
    for (int i = 0; i < myDoors.Count(); ++i)
    {
        myDoors[i]->RenderDoor();
    }
    for (int i = 0; i < myStaticObjects.Count(); ++i)
    {
        myStaticObjects[i]->Render(true);
    }
    for (int i = 0; i < myPickups.Count(); ++i)
    {
        myPickups[i]->Render(true);
    }
    for (int i = 0; i < myTraps.Count(); ++i)
    {
        myTraps[i]->Render();
    }
    for (int i = 0; i < myEvents.Count(); ++i)
    {
        myEvents[i]->Render();
    }
    for (int i = 0; i < myHitboxObjects.Count(); ++i)
    {
        myHitboxObjects[i]->RenderDebug();
    }
    for (int i = 0; i < mySmallTentacles.Count(); ++i)
    {
        mySmallTentacles[i]->Render(aMouse);
    }
    for (int i = 0; i < myBufferTentacles.Count(); ++i)
    {
        myBufferTentacles[i]->Render(aMouse);
    }
    return true;
}
