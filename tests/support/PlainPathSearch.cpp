/*
 * Runs an A* search over a TileMap and hands back the path by following parents from goal to
 * start. Find puts the start tile on the heap, then keeps taking the tile with the lowest total,
 * asks Neighbours what can be entered from it and records cost and parent on each tile it
 * improves. These records sit in the map's own tiles, so a search overwrites what an earlier one
 * left there.
 */
#include "PlainPathSearch.h"

#include "map/PathStep.h"
#include "map/TileMap.h"

#include <cstdlib>
#include <utility>

namespace testsupport
{
namespace
{
bool OneOf(int aType, int aFirst, int aSecond, int aThird)
{
    return aType == aFirst || aType == aSecond || aType == aThird;
}

// A wall on a tile's side, by type: the side wall and the two corners that include it.
bool NorthWall(int aType)
{
    return OneOf(aType, TILE_NORTH_WALL, TILE_NW_CORNER, TILE_NE_CORNER);
}

bool SouthWall(int aType)
{
    return OneOf(aType, TILE_SOUTH_WALL, TILE_SE_CORNER, TILE_SW_CORNER);
}

bool WestWall(int aType)
{
    return OneOf(aType, TILE_WEST_WALL, TILE_NW_CORNER, TILE_SW_CORNER);
}

bool EastWall(int aType)
{
    return OneOf(aType, TILE_EAST_WALL, TILE_NE_CORNER, TILE_SE_CORNER);
}
} // namespace

// Tiles are numbered row by row: at width 7, tile 9 is row 1, column 2, with tile 2 to its north
// and 16 to its south.
std::vector<PlainNeighbour> PlainPathSearch::Neighbours(TileMap& aMap, const Tile& aTile, int aMaxType,
                                                        bool aFreeMove)
{
    const int width = aMap.GetWidth();
    const int height = aMap.GetHeight();
    const int index = aTile.myIndex;
    const int col = aTile.myCol;
    const int row = aTile.myRow;
    // The tile left counts by its base type: an occupant keeps the walls of the tile it stands on.
    const int base = aTile.myBaseType;
    const float straight = static_cast<float>(aMap.GetStraightCost());
    const float diagonal = static_cast<float>(aMap.GetDiagonalCost());
    std::vector<PlainNeighbour> out;
    auto take = [&](int aIndex, float aCost, bool aWalled)
    {
        const int type = aMap.GetTile(aIndex)->myType;
        // The type range holds in both modes, while a wall blocks only when aFreeMove is off.
        if (type >= 0 && type <= aMaxType && !(aWalled && !aFreeMove))
        {
            out.push_back(PlainNeighbour{aIndex, aCost});
        }
    };
    if (row > 0)
    {
        const int north = index - width;
        take(north, straight, SouthWall(aMap.GetTile(north)->myType) || NorthWall(base));
        if (aFreeMove && col > 0)
        {
            take(north - 1, diagonal, false);
        }
        if (aFreeMove && col < width - 1)
        {
            take(north + 1, diagonal, false);
        }
    }
    if (row < height - 1)
    {
        const int south = index + width;
        take(south, straight, NorthWall(aMap.GetTile(south)->myType) || SouthWall(base));
        if (aFreeMove && col > 0)
        {
            take(south - 1, diagonal, false);
        }
        if (aFreeMove && col < width - 1)
        {
            take(south + 1, diagonal, false);
        }
    }
    // Without this test a tile at the left edge would get the end of the row above: at width 7,
    // index 7 minus 1 is 6, which is row 0, column 6.
    if (col > 0)
    {
        take(index - 1, straight, EastWall(aMap.GetTile(index - 1)->myType) || WestWall(base));
    }
    if (col < width - 1)
    {
        take(index + 1, straight, WestWall(aMap.GetTile(index + 1)->myType) || EastWall(base));
    }
    return out;
}

bool PlainPathSearch::Less(const Tile* aLeft, const Tile* aRight)
{
    return aLeft->myTotalCost < aRight->myTotalCost;
}

// aLast is the last valid index, not a count. With aLast 4, entry 1 has children 3 and 4, while
// entry 2 would have its first at 5 and so is a leaf.
void PlainPathSearch::SiftDown(int aIndex, int aLast)
{
    int i = aIndex;
    while (2 * i + 1 <= aLast)
    {
        int child = 2 * i + 1;
        if (child + 1 <= aLast && Less(myHeap[child + 1], myHeap[child]))
        {
            ++child;
        }
        if (!Less(myHeap[child], myHeap[i]))
        {
            break;
        }
        std::swap(myHeap[i], myHeap[child]);
        i = child;
    }
}

void PlainPathSearch::Push(Tile* aTile)
{
    myHeap.push_back(aTile);
    int i = static_cast<int>(myHeap.size()) - 1;
    while (i > 0 && Less(myHeap[i], myHeap[(i - 1) / 2]))
    {
        std::swap(myHeap[i], myHeap[(i - 1) / 2]);
        i = (i - 1) / 2;
    }
}

// Needs a heap that is not empty, which Find's loop condition ensures. The last tile fills the gap
// at the root and sinks to its place.
Tile* PlainPathSearch::Pop()
{
    Tile* top = myHeap.front();
    myHeap.front() = myHeap.back();
    myHeap.pop_back();
    if (!myHeap.empty())
    {
        SiftDown(0, static_cast<int>(myHeap.size()) - 1);
    }
    return top;
}

bool PlainPathSearch::Find(TileMap& aMap, int aStart, int aGoal, int aMaxType, bool aFreeMove,
                           std::vector<std::vector<float>>& aSteps)
{
    const Tile* goal = aMap.GetTile(aGoal);
    const int straight = aMap.GetStraightCost();
    auto estimate = [goal, straight](const Tile* aTile)
    {
        return static_cast<float>(
            (std::abs(aTile->myRow - goal->myRow) + std::abs(aTile->myCol - goal->myCol)) * straight);
    };
    // Clearing the flags is enough: a tile's old cost is not read, because the comparison below is
    // skipped until this search has opened the tile.
    for (int i = 0; i < aMap.GetWidth() * aMap.GetHeight(); ++i)
    {
        aMap.GetTile(i)->myIsOpen = false;
        aMap.GetTile(i)->myIsClosed = false;
    }
    myHeap.clear();
    Tile* start = aMap.GetTile(aStart);
    start->myCostSoFar = 0.0f;
    start->myParent = nullptr;
    start->myTotalCost = estimate(start);
    start->myIsOpen = true;
    Push(start);
    while (!myHeap.empty())
    {
        Tile* current = Pop();
        // Testing the goal when it is popped, not when first reached, lets a cheaper way still
        // replace its parent. If start and goal are the same tile, this returns true and adds no
        // steps.
        if (current->myIndex == aGoal)
        {
            for (Tile* step = current; step->myParent != nullptr; step = step->myParent)
            {
                aSteps.push_back({static_cast<float>(step->myIndex),
                                  step->myLinkStepCost <= PathStep::STRAIGHT_COST ? PathStep::STRAIGHT_COST
                                                                                  : PathStep::DIAGONAL_COST,
                                  static_cast<float>(step->myType)});
            }
            return true;
        }
        // Taken from the end of the list: east first, north last.
        std::vector<PlainNeighbour> neighbours = Neighbours(aMap, *current, aMaxType, aFreeMove);
        while (!neighbours.empty())
        {
            const PlainNeighbour next = neighbours.back();
            neighbours.pop_back();
            Tile* neighbour = aMap.GetTile(next.myIndex);
            if (neighbour->myIsClosed)
            {
                continue;
            }
            const float costSoFar = current->myCostSoFar + next.myStepCost;
            const bool wasOpen = neighbour->myIsOpen;
            // On equal cost the parent found first stays.
            if (wasOpen && !(neighbour->myCostSoFar > costSoFar))
            {
                continue;
            }
            neighbour->myCostSoFar = costSoFar;
            neighbour->myLinkStepCost = next.myStepCost;
            neighbour->myParent = current;
            neighbour->myIsOpen = true;
            neighbour->myTotalCost = costSoFar + estimate(neighbour);
            if (!wasOpen)
            {
                Push(neighbour);
                continue;
            }
            // The total changed while the tile was inside the heap, so the order may be broken.
            // Sifting from the last parent back to the root restores it: with 5 tiles that is
            // index 1, then 0.
            ++myRebuilds;
            for (int i = static_cast<int>(myHeap.size()) / 2 - 1; i >= 0; --i)
            {
                SiftDown(i, static_cast<int>(myHeap.size()) - 1);
            }
        }
        current->myIsClosed = true;
    }
    return false;
}
} // namespace testsupport
