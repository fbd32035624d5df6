/*
 * Works out what a character can see and hit, and carries out an enemy's attack. A hit chance
 * depends on the cost of a tile path, not on the straight distance, and is left in myHitChance.
 * AttackTarget compares that stored value with a random roll and does not compute it, so the
 * chance must already have been calculated for the same target. The sight test walks the straight
 * line in small steps and lets the tiles it finds decide, by type and wall edges, whether they
 * block.
 */
#include "Character.h"

#include "CharacterShared.h"
#include "CharacterState.h"
#include "SegmentsIntersect.h"
#include "core/GameContext.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "random/Random.h"
#include "sound/SoundManager.h"

namespace
{
// The sight line is probed every this many pixels, and as far to either side.
const float SIGHT_STEP = 16.0f;
// The highest tile types a hit-chance path may enter: everything but the tentacle-blocked tiles
// for a target on a tile, everything for a point.
const int HIT_CHANCE_TILE_MAX_TYPE = TILE_NOT_WALKABLE;
const int HIT_CHANCE_POINT_MAX_TYPE = TILE_TENTACLE_BLOCKED;
const int ROLL_RANGE = 100;
const Vector2<float> MISS_TEXT_OFFSET(40.0f, 0.0f);

// A wall edge lengthened by one pixel at both ends, so that a sight line through a corner where
// two edges meet cannot slip between them.
bool CrossesEdge(const Vector2<float>& aFrom, const Vector2<float>& aTo, const Vector2<float>& aSightStart,
                 const Vector2<float>& aSightEnd)
{
    Vector2<float> along = aTo - aFrom;
    along.Normalize();
    return SegmentsIntersect(aFrom - along, aTo + along, aSightStart, aSightEnd);
}
} // namespace

// The tile's centre is turned back into an index, so a tile off the map fails here as well. The
// character's own tile also ends with a chance of 0.
void Character::CalculateHitChance(int aTargetTileIndex, TileMap& aTileMap)
{
    const Vector2<float> point = aTileMap.GetTilePosition(aTargetTileIndex) + CENTRE_OFFSET;
    int target = 0;
    GrowingArray<PathStep> path;
    path.Init(10, 1);
    const bool found = aTileMap.PositionToTileIndex(point, target) && target != myTileIndex &&
                       aTileMap.FindPath(myTileIndex, target, path, HIT_CHANCE_TILE_MAX_TYPE, true);
    if (!found || path.Count() == 0)
    {
        myHitChance = 0.0f;
        return;
    }
    SetHitChanceFromDistance(PathCost(path) / COST_PER_ACTION_POINT);
}

void Character::CalculateHitChanceAt(const Vector2<float>& aPoint, TileMap& aTileMap)
{
    int target = 0;
    GrowingArray<PathStep> path;
    path.Init(10, 1);
    if (aTileMap.PositionToTileIndex(aPoint, target) && target != myTileIndex)
    {
        aTileMap.FindPath(myTileIndex, target, path, HIT_CHANCE_POINT_MAX_TYPE, true);
    }
    // Without a path the cost is 0, which lies within the guaranteed range and gives 100.
    SetHitChanceFromDistance(PathCost(path) / COST_PER_ACTION_POINT);
}

// The distance is a path cost in action points. With a guaranteed range of 3 and a decrease of 10,
// a distance of 5 gives 100 - 10 * 2 = 80; from 13 on the chance is 0.
void Character::SetHitChanceFromDistance(float aDistance)
{
    if (aDistance <= myGuaranteedHitRange)
    {
        myHitChance = 100.0f;
        return;
    }
    myHitChance = 100.0f - myAccuracyDecrease * (aDistance - myGuaranteedHitRange);
    if (myHitChance < 0.0f)
    {
        myHitChance = 0.0f;
    }
}

bool Character::HasLineOfSight(const Vector2<float>& aPoint, TileMap& aTileMap)
{
    const Vector2<float> start = myPosition + myCentreOffset;
    const Vector2<float> toPoint = aPoint - start;
    const float length = toPoint.Length();
    // Also a point that is no number: there is nothing to walk along.
    if (!(length > 0.0f))
    {
        return true;
    }
    const Vector2<float> direction = toPoint / length;
    // Perpendicular to the sight line, so the two side probes also find tiles that the line only
    // passes close to.
    const Vector2<float> side = Vector2<float>(-direction.y, direction.x) * SIGHT_STEP;
    const Vector2<float> step = direction * SIGHT_STEP;
    Vector2<float> centre = start;
    float remaining = length;
    do
    {
        // The last probe may lie beyond the point: a length of 40 is probed at 16, 32 and 48. Even
        // a very short line is probed once.
        remaining -= SIGHT_STEP;
        centre += step;
        const Vector2<float> probes[3] = {centre, centre - side, centre + side};
        for (const Vector2<float>& probe : probes)
        {
            int tile = 0;
            // Probes off the map block nothing. The probe only picks the tile; its wall edges are
            // tested against the whole line from the character to aPoint, not against the probe.
            if (aTileMap.PositionToTileIndex(probe, tile) && !TileAllowsLineOfSight(aTileMap, tile, aPoint))
            {
                return false;
            }
        }
    } while (remaining > 0.0f);
    return true;
}

bool Character::TileAllowsLineOfSight(TileMap& aTileMap, int aTileIndex, const Vector2<float>& aPoint)
{
    const Tile& tile = *aTileMap.GetTile(aTileIndex);
    // Tested first, so an object blocks even on a window tile, and as soon as one probe lands on
    // it, whether or not the line crosses it.
    if (tile.myType == TILE_OBJECT)
    {
        return false;
    }
    // Relies on the order of the tile types: the wall and corner types in the switch below must
    // sort before TILE_WALKABLE, or their edges would never be tested.
    if (tile.myBaseType >= TILE_WALKABLE || tile.myIsWindow)
    {
        return true;
    }

    const Vector2<float> position = aTileMap.GetTilePosition(aTileIndex);
    const float halfWidth = static_cast<float>(aTileMap.GetTileWidth() / 2);
    const float halfHeight = static_cast<float>(aTileMap.GetTileHeight() / 2);
    // The tile is a diamond inside its bounding box, whose upper left corner is the tile position.
    // For a tile of 128 by 64 at (0, 0) the corners are top (64, 0), right (128, 32), bottom (64,
    // 64) and left (0, 32).
    const Vector2<float> top(position.x + halfWidth, position.y);
    const Vector2<float> right(position.x + static_cast<float>(aTileMap.GetTileWidth()),
                               position.y + halfHeight);
    const Vector2<float> bottom(position.x + halfWidth,
                                position.y + static_cast<float>(aTileMap.GetTileHeight()));
    const Vector2<float> left(position.x, position.y + halfHeight);
    const Vector2<float> sightStart = myPosition + myCentreOffset;

    const bool northEdge = CrossesEdge(top, right, sightStart, aPoint);
    const bool westEdge = CrossesEdge(left, top, sightStart, aPoint);
    const bool southEdge = CrossesEdge(left, bottom, sightStart, aPoint);
    const bool eastEdge = CrossesEdge(bottom, right, sightStart, aPoint);
    // A wall blocks only when the line crosses its own edge, so the tile can still be seen across
    // from its open sides. A corner type has two walls, and crossing either one blocks.
    switch (tile.myBaseType)
    {
    case TILE_NORTH_WALL:
        return !northEdge;
    case TILE_WEST_WALL:
        return !westEdge;
    case TILE_SOUTH_WALL:
        return !southEdge;
    case TILE_EAST_WALL:
        return !eastEdge;
    case TILE_NW_CORNER:
        return !(northEdge || westEdge);
    case TILE_NE_CORNER:
        return !(northEdge || eastEdge);
    case TILE_SE_CORNER:
        return !(southEdge || eastEdge);
    case TILE_SW_CORNER:
        return !(southEdge || westEdge);
    default:
        return true;
    }
}

bool Character::AttackTarget(Character& aTarget)
{
    myFacing = aTarget.myPosition - myPosition;
    if (myActionPoints < myAttackCost)
    {
        return false;
    }
    // Drawn only once the attack is affordable, so a refused attack does not shift the sequence of
    // random numbers.
    const int roll = Random::Below(ROLL_RANGE);
    PlayFireSound();
    myState = STATE_ATTACKING;
    // Strictly greater: at a chance of 75 a roll of 74 hits and 75 misses, and a chance of 0
    // cannot hit.
    if (myHitChance > static_cast<float>(roll))
    {
        aTarget.ChangeHealth(-myAttackDamage, true);
    }
    else
    {
        PostScrollingText(aTarget.myPosition + MISS_TEXT_OFFSET, "MISS", "Damage-Scrolling");
    }
    // A miss costs as much as a hit.
    myActionPoints -= myAttackCost;
    return true;
}

void Character::PlayFireSound()
{
    if (myFireSound.empty())
    {
        return;
    }
    // Without a sound manager nothing is loaded, but the message is still posted.
    if (myContext->mySoundManager != nullptr)
    {
        myContext->mySoundManager->LoadSound(myFireSound, false);
    }
    Message message(PLAY_SOUND);
    message.Set("Path", myFireSound);
    myContext->myPostMaster->Post(message);
}
