/*
 * Runs a tentacle that rises from a water tile in line with a player, strikes along that line,
 * blocks two tiles there and then withdraws. UpdateAI drives it as a state machine: undisturbed,
 * it spends one turn appearing, one striking and one leaving, and myAIState carries over between
 * them. Facing, struck tiles, extended hit box and aim point are all worked out from myTile and
 * myTargetTile, which are set while it is hidden. Two flags record which map tiles it holds, and
 * the UpdateAI call that returns false gives back whatever is still held.
 */
#include "boss/BufferTentacleCharacter.h"

#include "AnimationKind.h"
#include "Assert.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "enemies/TentacleCues.h"
#include "map/TileMap.h"
#include "players/PlayerControlledCharacter.h"
#include "random/Random.h"
#include "state/SceneHandler.h"

#include <cmath>
#include <limits>

namespace
{
const int ZONE_ROOM = 10;
// These values serve both as GetFacing's answers and as the animation container's direction, so
// they must agree with what GetDirectionFromVector writes; otherwise the sprite offset switch in
// UpdateAI ends in its assert.
const int NORTH = 0;
const int EAST = 2;
const int SOUTH = 4;
const int WEST = 6;
const int NO_FACING = -1;
// Start value for the nearest-tile search: a qualifying water tile is at most 3 away, so the first
// one found beats it.
const float NO_DISTANCE = 1000.0f;
// Drawn this much nearer the front while it reaches towards the viewer (east or south).
const float FRONT_DEPTH = -32.0f;
// Means "no tile": it lies off the grid, so TileAt answers null for it and the blocking and
// releasing code skips it.
const Vector2<int> NOWHERE(-1, -1);

bool IsOccupant(int aType)
{
    return aType == TILE_CHARACTER || aType == TILE_DESTROYABLE_OBJECT || aType == TILE_PLAYER_CHARACTER;
}

// The tile at (column, row), or null off the grid.
Tile* TileAt(TileMap& aTileMap, const Vector2<int>& aColRow)
{
    if (aColRow.x < 0 || aColRow.y < 0 || aColRow.x >= aTileMap.GetWidth() ||
        aColRow.y >= aTileMap.GetHeight())
    {
        return nullptr;
    }
    return aTileMap.GetTile(aColRow.y * aTileMap.GetWidth() + aColRow.x);
}
} // namespace

BufferTentacleCharacter::BufferTentacleCharacter(GameContext* aContext)
    : Character(aContext), myAIState(AI_HIDDEN), myTile(0, 0), myTargetTile(0, 0), mySpriteOffsetNorth(),
      mySpriteOffsetSouth(), mySpriteOffsetEast(), mySpriteOffsetWest(), myStandingHitboxHeight(0.0f),
      myStandingHitboxWidth(0.0f), myBlockingHitboxHeight(0.0f), myBlockingHitboxWidth(0.0f),
      myStrikeDamage(DEFAULT_STRIKE_DAMAGE), myHoldsOwnTile(false), myBlocksPair(false), myPairTypes{0, 0}
{
    myWaterZone.Init(ZONE_ROOM, ZONE_ROOM);
    myAttackZone.Init(ZONE_ROOM, ZONE_ROOM);
    myDrawsOverlay = false;
    myFlipX = false;
    myShowsDeathAnimation = false;
}

BufferTentacleCharacter::~BufferTentacleCharacter() {}

// Appends the rectangle between two opposite corners, both included, given in either order.
// Corners (5, 2) and (3, 3) give columns 3 to 5 of rows 2 and 3, six tiles. Tiles already in the
// list stay, and overlapping areas leave duplicates.
void BufferTentacleCharacter::AddArea(GrowingArray<Vector2<int>>& aTiles, const Vector2<int>& aCorner,
                                      const Vector2<int>& aOther)
{
    const int left = std::min(aCorner.x, aOther.x);
    const int right = std::max(aCorner.x, aOther.x);
    const int top = std::min(aCorner.y, aOther.y);
    const int bottom = std::max(aCorner.y, aOther.y);
    // Room for the whole rectangle at once: grown by its small step, a wide zone would be copied
    // over and over.
    const long long needed = aTiles.Count() + (static_cast<long long>(right) - left + 1) *
                                                  (static_cast<long long>(bottom) - top + 1);
    // Summed as long long so that the check comes before the narrowing cast to int below.
    ASSERT(needed <= std::numeric_limits<int>::max() && "Zone larger than a tile list can hold");
    if (needed > aTiles.GetMaxNrOfItems())
    {
        aTiles.Resize(static_cast<int>(needed));
    }
    for (int row = top; row <= bottom; ++row)
    {
        for (int col = left; col <= right; ++col)
        {
            aTiles.Add(Vector2<int>(col, row));
        }
    }
}

void BufferTentacleCharacter::StartAnimation(int aKind)
{
    SetAnimationKind(aKind);
    if (Animation* animation = CurrentAnimation())
    {
        // Rewound because UpdateAI leaves several states on IsOnLastFrame: an animation still
        // standing at its end from earlier use would finish the new state at once.
        animation->Reset();
    }
}

void BufferTentacleCharacter::SetHitbox(float aWidth, float aHeight)
{
    myHasHitbox = true;
    myHitboxSize = Vector2<float>(aWidth, aHeight);
}

Vector2<float> BufferTentacleCharacter::TilePosition(TileMap& aTileMap, const Vector2<int>& aColRow) const
{
    return aTileMap.GetTilePosition(aColRow.y * aTileMap.GetWidth() + aColRow.x);
}

// Answers a direction only when target and tile share a row or a column and differ in the other.
// FindWaterTile picks only such tiles, so NO_FACING means that no place has been chosen yet.
int BufferTentacleCharacter::GetFacing() const
{
    if (myTargetTile.y == myTile.y && myTargetTile.x > myTile.x)
    {
        return EAST;
    }
    if (myTargetTile.y == myTile.y && myTargetTile.x < myTile.x)
    {
        return WEST;
    }
    if (myTargetTile.x == myTile.x && myTargetTile.y > myTile.y)
    {
        return SOUTH;
    }
    if (myTargetTile.x == myTile.x && myTargetTile.y < myTile.y)
    {
        return NORTH;
    }
    return NO_FACING;
}

// The two tiles the strike hits and blocks, matching the distances FindWaterTile accepts: 1 and 2
// tiles away to the east and south, 2 and 3 to the north and west. From (10, 10) facing west they
// are (8, 10) and (7, 10), and (9, 10) stays untouched. They may lie off the grid, so callers look
// them up through TileAt.
void BufferTentacleCharacter::GetBlockedPair(Vector2<int>& aFirst, Vector2<int>& aSecond) const
{
    const int x = myTile.x;
    const int y = myTile.y;
    switch (GetFacing())
    {
    case EAST:
        aFirst = Vector2<int>(x + 1, y);
        aSecond = Vector2<int>(x + 2, y);
        break;
    case WEST:
        aFirst = Vector2<int>(x - 2, y);
        aSecond = Vector2<int>(x - 3, y);
        break;
    case SOUTH:
        aFirst = Vector2<int>(x, y + 1);
        aSecond = Vector2<int>(x, y + 2);
        break;
    case NORTH:
        aFirst = Vector2<int>(x, y - 2);
        aSecond = Vector2<int>(x, y - 3);
        break;
    default:
        aFirst = NOWHERE;
        aSecond = NOWHERE;
        break;
    }
}

// Advances one step per call and sets aTurnDone when this turn's part is over; it does not clear
// it, so the caller must. A false result means the tentacle is finished and its tiles are
// released.
bool BufferTentacleCharacter::UpdateAI(SceneHandler& aSceneHandler, const float& aDeltaTime,
                                       TileMap& aTileMap, bool& aTurnDone)
{
    switch (myAIState)
    {
    case AI_HIDDEN:
    {
        myIsVisible = false;
        const Vector2<int> tile = ChooseTargetAndTile(aTileMap, aSceneHandler);
        if (tile == NOWHERE)
        {
            // No player in reach or no free water: it passes the turn, stays hidden and searches
            // again the next time it is updated.
            aTurnDone = true;
            break;
        }
        // Must be stored along with the claim that ChooseTargetAndTile has just made on the map,
        // as ReleaseOwnTile finds the claimed tile through myTile.
        myTile = tile;
        myTileIndex = tile.y * aTileMap.GetWidth() + tile.x;
        const Vector2<float> position = aTileMap.GetTilePosition(myTileIndex);
        SetPosition(position.x, position.y, 0.0f);
        myAIState = AI_APPEARING;
        myIsVisible = true;
        StartAnimation(KIND_AIM_TRANSITION);
        // The target is in a straight line from the tile, so the direction is expected to be one
        // of the four handled below.
        Vector2<float> towards = TilePosition(aTileMap, myTargetTile) - position;
        GetDirectionFromVector(towards, myAnimations->myCurrentDirection);
        switch (myAnimations->myCurrentDirection)
        {
        case NORTH:
            mySpriteOffset = mySpriteOffsetNorth;
            break;
        case EAST:
            mySpriteOffset = mySpriteOffsetEast;
            break;
        case SOUTH:
            mySpriteOffset = mySpriteOffsetSouth;
            break;
        case WEST:
            mySpriteOffset = mySpriteOffsetWest;
            break;
        default:
            ASSERT(false && "Invalid direction on buffer tentacle");
            break;
        }
        SetHitbox(myStandingHitboxWidth, myStandingHitboxHeight);
        PostSoundGroup(myContext, APPEAR_SOUND_GROUP);
        PostFastCameraWaypoint(myContext, GetPosition());
        break;
    }
    case AI_APPEARING:
        if (IsOnLastFrame())
        {
            myAIState = AI_STANDING;
            StartAnimation(KIND_AIM);
            // The turn ends here with the tentacle upright, so the strike waits for a later turn
            // and players can react in between.
            aTurnDone = true;
        }
        break;
    case AI_STANDING:
        StartAnimation(KIND_FIRE);
        myAIState = AI_STRIKING;
        PostFastCameraWaypoint(myContext, GetPosition());
        PostSoundGroup(myContext, ATTACK_SOUND_GROUP);
        break;
    case AI_STRIKING:
        if (IsOnLastFrame())
        {
            myAIState = AI_EXTENDED;
            StartAnimation(KIND_IDLE);
            // From here on IsPointInHitbox measures this box from the struck tiles' side instead
            // of from the tentacle's own position.
            SetHitbox(myBlockingHitboxWidth, myBlockingHitboxHeight);
            BlockPair(aTileMap);
            Vector2<int> first;
            Vector2<int> second;
            GetBlockedPair(first, second);
            // A copy: a struck character's death may change the handler's list.
            GrowingArray<PlayerControlledCharacter*> players = aSceneHandler.myPlayerCharacters;
            for (int i = 0; i < players.Count(); ++i)
            {
                // Compared by current tile, not by the target chosen on appearing: a player who
                // has left the pair since then is spared, and another who stepped onto it is hit.
                const Vector2<int> at = aTileMap.GetColRow(players[i]->myTileIndex);
                if (at == first || at == second)
                {
                    players[i]->ChangeHealth(-myStrikeDamage, true);
                }
            }
            aTurnDone = true;
        }
        break;
    case AI_EXTENDED:
        PostFastCameraWaypoint(myContext, GetPosition());
        // Its next turn after the strike starts the withdrawal. The tiles are freed now, while the
        // leaving animation still plays, and the turn ends once that reaches its last frame.
        StartLeaving();
        ReleaseOwnTile(aTileMap);
        ReleaseBlockedTiles(aTileMap);
        break;
    case AI_DYING:
    case AI_LEAVING:
        if (IsOnLastFrame())
        {
            myIsActive = false;
            aTurnDone = true;
        }
        break;
    default:
        break;
    }
    // Runs after the switch, so the last-frame tests above see the animation as the previous call
    // left it, and one started in this call already advances.
    UpdateAnimation(aDeltaTime);
    if (!myIsActive)
    {
        // However it went (killed, trapped, its turn over), the caller deletes it now: nothing it
        // held may stay blocked behind it.
        ReleaseTiles(aTileMap);
    }
    return myIsActive;
}

void BufferTentacleCharacter::StartLeaving()
{
    myAIState = AI_LEAVING;
    StartAnimation(KIND_HIT);
    PostSoundGroup(myContext, DEATH_SOUND_GROUP);
}

// Draws a target among the active players in the attack zone and claims a water tile for it. A
// player is entered once per matching zone entry, so one standing where two zones overlap has two
// entries in the draw. Only the drawn target is tried: without water for it the answer is NOWHERE
// and nothing is claimed.
Vector2<int> BufferTentacleCharacter::ChooseTargetAndTile(TileMap& aTileMap, SceneHandler& aSceneHandler)
{
    GrowingArray<PlayerControlledCharacter*> players = aSceneHandler.myPlayerCharacters;
    GrowingArray<Vector2<int>> candidates;
    candidates.Init(ZONE_ROOM, ZONE_ROOM);
    for (int i = 0; i < players.Count(); ++i)
    {
        if (!players[i]->myIsActive)
        {
            continue;
        }
        const Vector2<int> at = aTileMap.GetColRow(players[i]->myTileIndex);
        for (int z = 0; z < myAttackZone.Count(); ++z)
        {
            if (myAttackZone[z] == at)
            {
                candidates.Add(at);
            }
        }
    }
    if (candidates.Count() == 0)
    {
        return NOWHERE;
    }
    myTargetTile = candidates[Random::Below(candidates.Count())];
    const Vector2<int> water = FindWaterTile(myTargetTile, aTileMap);
    if (water == NOWHERE)
    {
        return NOWHERE;
    }
    // Marking the tile as a character's keeps other tentacles off it, since FindWaterTile skips
    // that type.
    aTileMap.SetTileType(water.y * aTileMap.GetWidth() + water.x, TILE_CHARACTER);
    myHoldsOwnTile = true;
    return water;
}

// Finds the closest free water tile from which the strike reaches aTarget; on a tie the earlier
// one in the zone list wins.
Vector2<int> BufferTentacleCharacter::FindWaterTile(const Vector2<int>& aTarget, TileMap& aTileMap)
{
    GrowingArray<Vector2<int>> found;
    found.Init(ZONE_ROOM, ZONE_ROOM);
    for (int i = 0; i < myWaterZone.Count(); ++i)
    {
        const Vector2<int>& water = myWaterZone[i];
        const float dx = static_cast<float>(aTarget.x - water.x);
        const float dy = static_cast<float>(aTarget.y - water.y);
        const float distance = std::sqrt(dx * dx + dy * dy);
        // The strike reaches one tile further north and west than south and east.
        const bool northOrWest = aTarget.y < water.y || aTarget.x < water.x;
        // Exact float comparison works here because these are roots of the whole numbers 1, 4 and
        // 9, and none of those is a sum of two non-zero squares. So only straight lines pass: an
        // offset of (2, 2) gives about 2.83 and is rejected.
        const bool qualifies =
            northOrWest ? (distance == 2.0f || distance == 3.0f) : (distance == 1.0f || distance == 2.0f);
        Tile* tile = TileAt(aTileMap, water);
        if (qualifies && tile != nullptr && tile->myType != TILE_CHARACTER)
        {
            found.Add(water);
        }
    }
    Vector2<int> nearest = NOWHERE;
    float best = NO_DISTANCE;
    for (int i = 0; i < found.Count(); ++i)
    {
        const float dx = static_cast<float>(aTarget.x - found[i].x);
        const float dy = static_cast<float>(aTarget.y - found[i].y);
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance < best)
        {
            best = distance;
            nearest = found[i];
        }
    }
    return nearest;
}

void BufferTentacleCharacter::BlockPair(TileMap& aTileMap)
{
    Vector2<int> pair[2];
    GetBlockedPair(pair[0], pair[1]);
    for (int i = 0; i < 2; ++i)
    {
        if (Tile* tile = TileAt(aTileMap, pair[i]))
        {
            // Remembers what was there, which may be a player's own mark, so that
            // ReleaseBlockedTiles can put it back. The base type is passed through unchanged.
            myPairTypes[i] = tile->myType;
            aTileMap.SetTileTypes(tile->myIndex, TILE_TENTACLE_BLOCKED, tile->myBaseType);
        }
    }
    myBlocksPair = true;
}

void BufferTentacleCharacter::ReleaseBlockedTiles(TileMap& aTileMap)
{
    if (!myBlocksPair)
    {
        return;
    }
    // Cleared first, so that the final ReleaseTiles does nothing for tiles already given back,
    // which may have a new holder by then.
    myBlocksPair = false;
    Vector2<int> pair[2];
    GetBlockedPair(pair[0], pair[1]);
    for (int i = 0; i < 2; ++i)
    {
        // A tile that someone changed meanwhile (a struck character who died or walked off it
        // freed it) is theirs now.
        Tile* tile = TileAt(aTileMap, pair[i]);
        if (tile != nullptr && tile->myType == TILE_TENTACLE_BLOCKED)
        {
            aTileMap.SetTileTypes(tile->myIndex, myPairTypes[i], tile->myBaseType);
        }
    }
}

// Gives the water tile back once. If it still carries an occupant's mark, the base type is
// restored; if the mark is gone, both types become not walkable.
void BufferTentacleCharacter::ReleaseOwnTile(TileMap& aTileMap)
{
    if (!myHoldsOwnTile)
    {
        return;
    }
    myHoldsOwnTile = false;
    Tile* tile = TileAt(aTileMap, myTile);
    if (tile == nullptr)
    {
        return;
    }
    if (IsOccupant(tile->myType))
    {
        aTileMap.SetTileTypes(tile->myIndex, tile->myBaseType, tile->myBaseType);
    }
    else
    {
        aTileMap.SetTileTypes(tile->myIndex, TILE_NOT_WALKABLE, TILE_NOT_WALKABLE);
    }
}

void BufferTentacleCharacter::ReleaseTiles(TileMap& aTileMap)
{
    ReleaseBlockedTiles(aTileMap);
    ReleaseOwnTile(aTileMap);
}

// Lets a hit on either blocked tile drive the tentacle away without touching its health. The pair
// is freed at once, but its own tile stays claimed until UpdateAI reports it finished.
bool BufferTentacleCharacter::HitAtTile(const Vector2<int>& aColRow, TileMap& aTileMap)
{
    if (myAIState != AI_EXTENDED)
    {
        return false;
    }
    Vector2<int> first;
    Vector2<int> second;
    GetBlockedPair(first, second);
    if (aColRow != first && aColRow != second)
    {
        return false;
    }
    StartLeaving();
    ReleaseBlockedTiles(aTileMap);
    return true;
}

bool BufferTentacleCharacter::OccupiesTile(const Vector2<int>& aColRow) const
{
    if (!myIsActive)
    {
        return false;
    }
    if (aColRow == myTile)
    {
        return true;
    }
    if (myAIState != AI_EXTENDED)
    {
        return false;
    }
    Vector2<int> first;
    Vector2<int> second;
    GetBlockedPair(first, second);
    return aColRow == first || aColRow == second;
}

void BufferTentacleCharacter::ChangeHealth(const float& aAmount, const bool& aShowText)
{
    if (aShowText)
    {
        PostDamageText(*this, aAmount);
    }
    // Damage is negative. Healing is capped: at 40 of 50, +20 gives 60 and is cut to 50.
    myHealth += aAmount;
    if (myHealth <= 0.0f)
    {
        if (myAIState == AI_STANDING)
        {
            myAIState = AI_DYING;
            StartAnimation(KIND_DEATH);
            PostSoundGroup(myContext, DEATH_SOUND_GROUP);
        }
        else if (myAIState == AI_EXTENDED)
        {
            StartLeaving();
        }
        // Applies in every state. There is no map at hand here, so the tiles stay held until the
        // next UpdateAI call, which releases them and returns false.
        myIsActive = false;
    }
    else if (myHealth > myMaxHealth)
    {
        myHealth = myMaxHealth;
    }
}

bool BufferTentacleCharacter::IsPointInHitbox(const Vector2<float>& aPoint)
{
    if (myAIState != AI_EXTENDED)
    {
        return GameObject::IsPointInHitbox(aPoint);
    }
    // While extended, the anchor is the middle of the box's lower edge, moved towards the struck
    // tiles. At position (640, 640) facing east it is (768, 736); a box 100 wide and 40 high then
    // covers x 718 to 818 and y 696 to 736, edges included.
    Vector2<float> anchor = myPosition;
    switch (GetFacing())
    {
    case NORTH:
        anchor += Vector2<float>(128.0f, 32.0f);
        break;
    case EAST:
        anchor += Vector2<float>(128.0f, 96.0f);
        break;
    case SOUTH:
        anchor += Vector2<float>(0.0f, 96.0f);
        break;
    case WEST:
        anchor += Vector2<float>(0.0f, 32.0f);
        break;
    default:
        ASSERT(false && "Invalid direction on buffer tentacle");
        return false;
    }
    const float halfWidth = myHitboxSize.x / 2.0f;
    return anchor.x - halfWidth <= aPoint.x && aPoint.x <= anchor.x + halfWidth &&
           anchor.y - myHitboxSize.y <= aPoint.y && aPoint.y <= anchor.y;
}

Vector2<float> BufferTentacleCharacter::GetAimPoint()
{
    if (myAIState != AI_EXTENDED)
    {
        return GameObject::GetAimPoint();
    }
    // Each point lies 32 pixels above the anchor used in IsPointInHitbox, so the blocking hit box
    // must be at least 32 high for an aimed shot to land inside it.
    switch (GetFacing())
    {
    case NORTH:
        return myPosition + Vector2<float>(128.0f, 0.0f);
    case EAST:
        return myPosition + Vector2<float>(128.0f, 64.0f);
    case SOUTH:
        return myPosition + Vector2<float>(0.0f, 64.0f);
    case WEST:
        return myPosition;
    default:
        return GameObject::GetAimPoint();
    }
}

void BufferTentacleCharacter::Render(const Vector2<float>& aMousePosition)
{
    const int facing = GetFacing();
    const bool reachesForward =
        (myAIState == AI_STRIKING || myAIState == AI_EXTENDED || myAIState == AI_LEAVING) &&
        (facing == EAST || facing == SOUTH);
    if (!reachesForward)
    {
        Character::Render(aMousePosition);
        return;
    }
    // The depth is swapped only for this draw and put back, so other users of myZ do not see the
    // change.
    const float depth = myZ;
    myZ = FRONT_DEPTH;
    Character::Render(aMousePosition);
    myZ = depth;
}
