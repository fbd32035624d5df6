/*
 * Moves a character along a path that is stored goal first, so the next step is the last item and
 * leaves the path on arrival. StartMove frees the start tile, pays the whole trimmed walk in
 * advance and sets the walking state. Move then advances frame by frame, and when the path runs
 * empty it marks the tile reached with the occupant type. StopMoving ends the walk early and
 * refunds whatever myPath still holds.
 */
#include "Character.h"

#include "CharacterShared.h"
#include "CharacterState.h"
#include "map/TileMap.h"
#include "map/TileType.h"

void Character::StartMove(const GrowingArray<PathStep>& aPath, TileMap& aTileMap)
{
    if (aPath.IsInited())
    {
        myPath = aPath;
    }
    else
    {
        myPath.RemoveAll();
    }
    TrimPathToActionPoints(aTileMap, Vector2<float>(0.0f, 0.0f));
    if (myPath.Count() == 0)
    {
        return;
    }
    // Only after the empty check: a character that cannot afford a step stays put and has to keep
    // its tile occupied.
    aTileMap.SetTileType(myTileIndex, TILE_WALKABLE);
    myActionPoints -= myPathCost;
    AimAtNextWaypoint();
    myState = STATE_WALKING;
}

bool Character::TrimPathToActionPoints(TileMap& /*aTileMap*/, const Vector2<float>& /*aMousePosition*/)
{
    myPathCost = 0.0f;
    bool isWhole = true;
    for (int i = myPath.Count() - 1; i >= 0; --i)
    {
        const float cost = myPath[i].myCost / COST_PER_ACTION_POINT;
        // An exact fit is accepted. With 3 points and costs of 10, 14 and 10 from the start, the
        // first two steps add up to 2.4 and the third would need 3.4, so i is 0 and kept is 2.
        if (myActionPoints < myPathCost + cost)
        {
            // Keep the steps already accepted, those nearer the start, in their order.
            const int kept = myPath.Count() - (i + 1);
            for (int j = 0; j < kept; ++j)
            {
                // Copying upwards is safe because the source index is always above the target
                // index.
                myPath[j] = myPath[i + 1 + j];
            }
            while (myPath.Count() > kept)
            {
                myPath.RemoveLast();
            }
            isWhole = false;
            break;
        }
        myPathCost += cost;
    }
    if (myPath.Count() == 0)
    {
        myState = STATE_IDLE;
    }
    return isWhole;
}

// The path must not be empty. The length is read before Normalize, which changes the vector in
// place.
void Character::AimAtNextWaypoint()
{
    const PathStep& next = myPath[myPath.Count() - 1];
    Vector2<float> toNext = next.myPosition - myPosition;
    myDistanceToWaypoint = toNext.Length();
    myMoveDirection = toNext.Normalize();
    myFacing = myMoveDirection;
}

bool Character::Move(const float& aDeltaTime, TileMap& aTileMap)
{
    Vector2<float> step;
    if (aTileMap.IsTileFogged(myTileIndex))
    {
        // Nobody sees it: it reaches the way-point in this frame. The distance is cleared, not
        // subtracted, so that rounding cannot leave a sliver for the next frame.
        step = myMoveDirection * myDistanceToWaypoint;
        myDistanceToWaypoint = 0.0f;
    }
    else
    {
        step = myMoveDirection * (aDeltaTime * mySpeed);
        myDistanceToWaypoint -= step.Length();
    }
    myPosition += step;
    if (myDistanceToWaypoint > 0.0f)
    {
        return false;
    }

    // No overshoot is carried over: the character stands exactly on the way-point.
    const PathStep reached = myPath[myPath.Count() - 1];
    myPosition = reached.myPosition;
    myZ = 0.0f;
    myTileIndex = reached.myTileIndex;
    myPath.RemoveLast();
    if (myPath.Count() > 0)
    {
        AimAtNextWaypoint();
        return true;
    }
    myMoveDirection = Vector2<float>(0.0f, 0.0f);
    aTileMap.SetTileType(myTileIndex, myOccupantTileType);
    myState = STATE_IDLE;
    return false;
}

// The step under way is still in myPath, so it is refunded in full.
void Character::StopMoving(TileMap& aTileMap)
{
    myPathCost = PathCost(myPath) / COST_PER_ACTION_POINT;
    myActionPoints += myPathCost;
    myPath.RemoveAll();
    myMoveDirection = Vector2<float>(0.0f, 0.0f);
    aTileMap.SetTileType(myTileIndex, myOccupantTileType);
    myState = STATE_IDLE;
}

void Character::FaceTowards(const Vector2<float>& aPoint)
{
    myFacing = aPoint - myPosition;
}
