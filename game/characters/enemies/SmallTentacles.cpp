/*
 * Plays a tentacle that strikes in one round and moves in the next, as a state machine stepped by
 * UpdateAI. A move runs from sinking to gone under to waiting for a place; the handler then gives
 * it a tile with TakeTile and sets it rising, and Emerge leaves it up. A strike deals its damage
 * at once, plays its animation out and ends resting. The handler reads the state when UpdateAI
 * returns false, so result and state must change together.
 */
#include "enemies/SmallTentacles.h"

#include "AnimationKind.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "core/GameContext.h"
#include "enemies/TentacleCues.h"
#include "events/Event.h"
#include "map/TileMap.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "players/PlayerControlledCharacter.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
const float ACCURACY_DECREASE = 10.0f;
// Only a tentacle that rises this far inside the map's world calls attention to itself.
const float CUE_MARGIN = 100.0f;
// Start value for the nearest search: a character this many steps away or further is not found.
const int NO_DISTANCE = 10000;
const DWORD WHITE = 0xFFFFFFFF;

bool IsOccupant(int aType)
{
    return aType == TILE_CHARACTER || aType == TILE_DESTROYABLE_OBJECT || aType == TILE_PLAYER_CHARACTER;
}

// Distance in tiles without diagonals: from column 2, row 5 to column 4, row 1 it is 2 + 4 = 6.
int RowsPlusColumns(TileMap& aTileMap, int aFrom, int aTo)
{
    const Vector2<int> from = aTileMap.GetColRow(aFrom);
    const Vector2<int> to = aTileMap.GetColRow(aTo);
    return std::abs(from.x - to.x) + std::abs(from.y - to.y);
}
} // namespace

// Without a list of player characters the search finds nobody, so Retreat leaves the tentacle
// resting in its place.
SmallTentacles::SmallTentacles(GameContext* aContext) : SmallTentacles(aContext, nullptr) {}

SmallTentacles::SmallTentacles(GameContext* aContext,
                               GrowingArray<PlayerControlledCharacter*>* aPlayerCharacters)
    : Character(aContext), myPlayerCharacters(aPlayerCharacters), myAIState(AI_RESTING), myTarget(nullptr),
      myDistanceRequirement(0.0f), myHoldsTile(false), myHasPlace(false), myReportsDeath(true)
{
    myZ = DEPTH_OFFSET;
    myAccuracyDecrease = ACCURACY_DECREASE;
    myOccupantTileType = TILE_CHARACTER;
    // Not on the map until its handler gives it a tile.
    myIsVisible = false;
    SetAnimations(LoadAnimationContainer(ANIMATION_TYPE, aContext));
    SetAnimationKind(KIND_WALK);
}

SmallTentacles::~SmallTentacles()
{
    // Posting needs the context's post master to be still alive; clear myReportsDeath first where
    // a removal must not count as a death.
    if (myReportsDeath)
    {
        Message died(SCRIPTED_EVENT);
        died.Set("event-id", std::string(Event::SMALL_TENTACLE_DIED_ID));
        myContext->myPostMaster->Post(died);
    }
}

// Rewinds the animation after switching to it. Left on its last frame from an earlier play, it
// would end the sinking, rising or strike at once.
void SmallTentacles::StartAnimation(int aKind)
{
    SetAnimationKind(aKind);
    if (Animation* animation = CurrentAnimation())
    {
        animation->Reset();
    }
}

bool SmallTentacles::UpdateAI(const float& aDeltaTime, TileMap& aTileMap)
{
    UpdateAnimation(aDeltaTime);
    switch (myAIState)
    {
    case AI_SINKING:
        Retreat(aTileMap);
        return true;
    case AI_GONE_UNDER:
        Retreat(aTileMap);
        // Nobody to go after: the tentacle stays where it was and rests this side out.
        if (myAIState != AI_RESTING)
        {
            myAIState = AI_WAITING_FOR_PLACE;
        }
        // False with AI_WAITING_FOR_PLACE makes the handler relocate the tentacle within the same
        // update; with AI_RESTING it passes on to the next one.
        return false;
    case AI_RISING:
        if (!Emerge(aTileMap))
        {
            myAIState = AI_UP;
        }
        // Still true on the call that reaches AI_UP; the next call returns false and ends the
        // step.
        return true;
    case AI_UP:
        if (myTarget != nullptr)
        {
            FacePoint(aTileMap.GetTilePosition(myTarget->myTileIndex));
        }
        return false;
    case AI_STRIKING:
    case AI_FINISHING_STRIKE:
        return Strike(aTileMap);
    case AI_RESTING:
        if (myTarget != nullptr)
        {
            FacePoint(aTileMap.GetTilePosition(myTarget->myTileIndex));
        }
        // True would hold the handler on this tentacle, so StartNewRound must have turned resting
        // into sinking before its step comes.
        return true;
    default:
        return true;
    }
}

void SmallTentacles::Retreat(TileMap& aTileMap)
{
    if (myAIState == AI_SINKING)
    {
        if (IsOnLastFrame())
        {
            if (Animation* animation = CurrentAnimation())
            {
                animation->Reset();
            }
            myAIState = AI_GONE_UNDER;
        }
        return;
    }
    if (myAIState != AI_GONE_UNDER)
    {
        return;
    }
    // The target is chosen before the tile is given back: with nobody left to pursue the
    // tentacle keeps its place instead of leaving a hole in the map under a figure still drawn.
    myTarget = FindNearestPlayerCharacter(aTileMap);
    if (myTarget != nullptr)
    {
        GiveTileBack(aTileMap);
    }
}

// Skips inactive characters, and on equal distances the earlier in the list wins. Finding nobody
// also sets AI_RESTING, which UpdateAI checks after Retreat.
PlayerControlledCharacter* SmallTentacles::FindNearestPlayerCharacter(TileMap& aTileMap)
{
    PlayerControlledCharacter* nearest = nullptr;
    int best = NO_DISTANCE;
    for (int i = 0; myPlayerCharacters != nullptr && i < myPlayerCharacters->Count(); ++i)
    {
        PlayerControlledCharacter* character = (*myPlayerCharacters)[i];
        if (!character->myIsActive)
        {
            continue;
        }
        const int distance = RowsPlusColumns(aTileMap, myTileIndex, character->myTileIndex);
        if (distance < best)
        {
            best = distance;
            nearest = character;
        }
    }
    if (nearest == nullptr)
    {
        myAIState = AI_RESTING;
    }
    return nearest;
}

void SmallTentacles::TakeTile(TileMap& aTileMap, int aTileIndex)
{
    myTileIndex = aTileIndex;
    const Vector2<float> position = aTileMap.GetTilePosition(aTileIndex);
    SetPosition(std::ceil(position.x), std::ceil(position.y), 1.0f);
    // The tile's present type becomes its base, which GiveTileBack restores, so the tile must not
    // carry this tentacle's mark already.
    aTileMap.SetTileTypes(aTileIndex, TILE_CHARACTER, aTileMap.GetTileType(aTileIndex));
    myHoldsTile = true;
    myHasPlace = true;
    myIsVisible = true;
}

// Does nothing unless a tile is held. myTileIndex and myHasPlace stay as they are, so the handler
// can raise the tentacle here again if it finds no other tile.
void SmallTentacles::GiveTileBack(TileMap& aTileMap)
{
    if (!myHoldsTile)
    {
        return;
    }
    myHoldsTile = false;
    myIsVisible = false;
    Tile& tile = *aTileMap.GetTile(myTileIndex);
    // The base is put back only while an occupant mark is still there; otherwise the tile becomes
    // not walkable, the kind the handler searches for.
    if (IsOccupant(tile.myType))
    {
        aTileMap.SetTileTypes(myTileIndex, tile.myBaseType, tile.myBaseType);
    }
    else
    {
        aTileMap.SetTileTypes(myTileIndex, TILE_NOT_WALKABLE, TILE_NOT_WALKABLE);
    }
}

bool SmallTentacles::Emerge(TileMap& aTileMap)
{
    if (myTarget != nullptr)
    {
        FacePoint(aTileMap.GetTilePosition(myTarget->myTileIndex));
    }
    if (!IsOnLastFrame())
    {
        return true;
    }
    if (Animation* animation = CurrentAnimation())
    {
        animation->Reset();
    }
    SetAnimationKind(KIND_WALK);
    // Tests only the low end of each axis: at x = 100 there is no cue, at x = 101 and y = 101
    // there is.
    if (myPosition.x > CUE_MARGIN && myPosition.y > CUE_MARGIN)
    {
        PostSoundGroup(myContext, APPEAR_SOUND_GROUP);
        PostFastCameraWaypoint(myContext, GetPosition());
    }
    return false;
}

bool SmallTentacles::Strike(TileMap& aTileMap)
{
    if (myAIState == AI_STRIKING)
    {
        // The tentacle normally holds its tile already (it rose there); marking it again would
        // store the mark as the tile's base and leave the tile blocked once the tentacle moves on.
        if (aTileMap.GetTileType(myTileIndex) != TILE_CHARACTER)
        {
            aTileMap.SetTileTypes(myTileIndex, TILE_CHARACTER, aTileMap.GetTileType(myTileIndex));
        }
        myHoldsTile = true;
        myIsVisible = true;
        StartAnimation(KIND_FIRE);
        // The target dates from the last Retreat and may have become inactive since.
        if (myTarget != nullptr && myTarget->myIsActive)
        {
            const int distance = RowsPlusColumns(aTileMap, myTileIndex, myTarget->myTileIndex);
            // The limit itself is out of reach: a requirement of 3 hits at distance 2 but not at
            // 3, and the initial 0 hits nothing.
            if (myDistanceRequirement > static_cast<float>(distance))
            {
                myTarget->ChangeHealth(-myAttackDamage, true);
                PostSoundGroup(myContext, ATTACK_SOUND_GROUP);
                PostFastCameraWaypoint(myContext, GetPosition());
            }
        }
        // Leaving AI_STRIKING in the same call keeps the damage to one hit per strike.
        myAIState = AI_FINISHING_STRIKE;
        return true;
    }
    if (myAIState == AI_FINISHING_STRIKE)
    {
        if (IsOnLastFrame())
        {
            myAIState = AI_RESTING;
            SetAnimationKind(KIND_WALK);
            return false;
        }
        return true;
    }
    return true;
}

void SmallTentacles::FacePoint(const Vector2<float>& aPoint)
{
    if (myAnimations == nullptr)
    {
        return;
    }
    Vector2<float> direction = aPoint - myPosition;
    direction.Normalize();
    GetDirectionFromVector(direction, myAnimations->myCurrentDirection);
}

void SmallTentacles::Render(const Vector2<float>& /*aMousePosition*/)
{
    // Sinking ends by rewinding its animation, so drawing in AI_GONE_UNDER would flash the first
    // frame again.
    if (myAIState == AI_GONE_UNDER || !myIsVisible)
    {
        return;
    }
    Animation* animation = CurrentAnimation();
    // An animation without frames gives a null sprite instead of being asked for its current
    // frame.
    mySprite =
        animation != nullptr && animation->myFrames.Count() > 0 ? animation->GetCurrentFrame() : nullptr;
    RenderSprite(WHITE, false);
}
