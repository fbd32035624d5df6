#include "scene/map/PathFinder.h"

#include "scene/map/TileMap.h"

#include <algorithm>
#include <cstdlib>

namespace
{
const int NEIGHBOUR_CAPACITY = 8;

// The wall sides of a tile type, for the step tests of the path search.
const int WALL_NORTH = 1;
const int WALL_WEST = 2;
const int WALL_SOUTH = 4;
const int WALL_EAST = 8;

int WallSides(int aType)
{
    static const int SIDES[8] = {WALL_NORTH,
                                 WALL_WEST,
                                 WALL_SOUTH,
                                 WALL_EAST,
                                 WALL_NORTH | WALL_WEST,
                                 WALL_NORTH | WALL_EAST,
                                 WALL_SOUTH | WALL_EAST,
                                 WALL_SOUTH | WALL_WEST};
    return static_cast<unsigned>(aType) < 8u ? SIDES[aType] : 0;
}

bool IsOccupant(int aType)
{
    return aType == TILE_DESTROYABLE_OBJECT || aType == TILE_CHARACTER || aType == TILE_PLAYER_CHARACTER;
}

// Whether a step may enter a candidate tile of type aType: its type is admitted and, unless the
// move is free (aOwnSides 0 and aCandidateSide 0), the step crosses neither the candidate's wall
// side facing the tile left (aCandidateSide) nor the tile left's own side towards it.
bool MayEnter(int aType, int aMaxType, int aCandidateSide, int aBaseSides, int aOwnSide)
{
    return aType >= 0 && aType <= aMaxType && (WallSides(aType) & aCandidateSide) == 0 &&
           (aBaseSides & aOwnSide) == 0;
}

// The steps in the order the search takes them: the reverse of GetNeighbours' order. A step
// across a wall side is refused unless the move is free; the candidate is judged by its current
// type, the tile left by its base type.
struct StepKind
{
    int myCol;
    int myRow;
    unsigned char myCandidateSide; // the side of the tile entered that faces the tile left
    unsigned char myOwnSide;       // the side of the tile left towards the tile entered
    bool myIsDiagonal;
};
const StepKind STEP_KINDS[8] = {
    {1, 0, WALL_WEST, WALL_EAST, false},    {-1, 0, WALL_EAST, WALL_WEST, false},
    {1, 1, 0, 0, true},                     {-1, 1, 0, 0, true},
    {0, 1, WALL_NORTH, WALL_SOUTH, false},  {1, -1, 0, 0, true},
    {-1, -1, 0, 0, true},                   {0, -1, WALL_SOUTH, WALL_NORTH, false},
};
const unsigned char FOUR_WAY_STEPS[4] = {0, 1, 4, 7};
const unsigned char FREE_STEPS[8] = {0, 1, 2, 3, 4, 5, 6, 7};
const unsigned char NO_STEP = 0xFF;

const unsigned char NODE_OPEN = 1;
const unsigned char NODE_CLOSED = 2;

// A region key: set for a tile inside the regions, with the wall sides that cut it off from its
// neighbours there.
const unsigned char IN_REGION = 0x10;

} // namespace

PathFinder::PathFinder(TileMap& aMap)
    : myMap(aMap), myOpenList(), mySearchStamp(0), myCells(), myNodes(), myRegions(), myRegionStack(),
      myRegionsStale(true)
{
}

PathFinder::Cell PathFinder::MakeCell(int aType, int aBaseType)
{
    Cell cell;
    cell.myType = aType;
    cell.myCandidateSides = static_cast<unsigned char>(WallSides(aType));
    cell.myOwnSides = static_cast<unsigned char>(WallSides(aBaseType));
    // The regions join the tiles a walking search may cross, under any occupancy: a search that
    // admits nothing above walkable enters only unoccupied tiles of type 0..8, and leaves a tile
    // across neither its base type's sides nor, entering the next, that one's current sides. An
    // occupied tile counts by what it covers, so that an occupant coming or going leaves the key
    // (and the regions) as they were; it is never entered, and its base sides only cut it off
    // where the tile left without the occupant would be cut off too.
    int regionType = aType;
    int regionSides = WallSides(aType) & WallSides(aBaseType);
    if (IsOccupant(aType))
    {
        regionType = aBaseType;
        regionSides = WallSides(aBaseType);
    }
    cell.myRegionKey = regionType >= 0 && regionType <= TILE_WALKABLE
                           ? static_cast<unsigned char>(IN_REGION | regionSides)
                           : 0;
    return cell;
}

void PathFinder::MapLoaded()
{
    const int count = myMap.GetWidth() * myMap.GetHeight();
    Tile* const tiles = myMap.GetTiles();
    myCells.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        myCells[static_cast<std::size_t>(i)] = MakeCell(tiles[i].myType, tiles[i].myBaseType);
    }
    Node blank;
    blank.myStamp = 0;
    blank.myCostSoFar = 0.0f;
    blank.myFlags = 0;
    blank.myStep = NO_STEP;
    myNodes.assign(static_cast<std::size_t>(count), blank);
    myRegions.assign(static_cast<std::size_t>(count), -1);
    mySearchStamp = 0;
    myRegionsStale = true;
}

void PathFinder::TileChanged(int aIndex)
{
    if (myCells.empty())
    {
        return;
    }
    const Tile& tile = *myMap.GetTile(aIndex);
    Cell& cell = myCells[static_cast<std::size_t>(aIndex)];
    const Cell changed = MakeCell(tile.myType, tile.myBaseType);
    if (changed.myRegionKey != cell.myRegionKey)
    {
        myRegionsStale = true;
    }
    cell = changed;
}

bool PathFinder::FindPath(int aStart, int aGoal, GrowingArray<PathStep>& aPath, int aMaxType, bool aFreeMove)
{
    if (aStart != aGoal && SurelyUnreachable(aStart, aGoal, aMaxType, aFreeMove))
    {
        return false;
    }
    Tile* const tiles = myMap.GetTiles();
    const Cell* const cells = myCells.data();
    Node* const nodes = myNodes.data();
    const int width = myMap.GetWidth();
    const int height = myMap.GetHeight();
    const int goalRow = aGoal / width;
    const int goalCol = aGoal % width;
    const int straightCost = myMap.GetStraightCost();
    const float costs[2] = {static_cast<float>(straightCost), static_cast<float>(myMap.GetDiagonalCost())};
    const unsigned stamp = NextSearchStamp();
    const unsigned char* const kinds = aFreeMove ? FREE_STEPS : FOUR_WAY_STEPS;
    const int kindCount = aFreeMove ? 8 : 4;
    const unsigned char sideMask = aFreeMove ? 0 : 0xFF;
    int deltas[8];
    for (int k = 0; k < 8; ++k)
    {
        deltas[k] = STEP_KINDS[k].myCol + STEP_KINDS[k].myRow * width;
    }
    auto estimate = [=](int aCol, int aRow) { return (std::abs(aRow - goalRow) + std::abs(aCol - goalCol)) * straightCost; };

    myOpenList.Reset(width * height);
    Node& start = nodes[aStart];
    start.myStamp = stamp;
    start.myFlags = NODE_OPEN;
    start.myCostSoFar = 0.0f;
    start.myStep = NO_STEP;
    myOpenList.Push(aStart, static_cast<float>(estimate(aStart % width, aStart / width)));

    while (!myOpenList.IsEmpty())
    {
        const int index = myOpenList.Pop();
        if (!myOpenList.IsEmpty())
        {
            // The next tile to expand is most often the one on top now: start fetching its
            // neighbours' data while this one is expanded.
            const int next = myOpenList.Top();
            for (int rowStep = -width; rowStep <= width; rowStep += 2 * width)
            {
                const int neighbour = next + rowStep;
                if (neighbour >= 0 && neighbour < width * height)
                {
                    __builtin_prefetch(&cells[neighbour]);
                    __builtin_prefetch(&nodes[neighbour]);
                }
            }
        }
        Node& current = nodes[index];
        if (index == aGoal)
        {
            for (int step = index; nodes[step].myStep != NO_STEP;)
            {
                const StepKind& kind = STEP_KINDS[nodes[step].myStep];
                const int parent = step - deltas[nodes[step].myStep];
                Tile& tile = tiles[step];
                tile.myCostSoFar = nodes[step].myCostSoFar;
                tile.myLinkStepCost = costs[kind.myIsDiagonal ? 1 : 0];
                tile.myTotalCost = tile.myCostSoFar + static_cast<float>(estimate(tile.myCol, tile.myRow));
                tile.myParent = &tiles[parent];
                PathStep pathStep;
                pathStep.myPosition = tile.myPosition;
                pathStep.myTileIndex = step;
                pathStep.myCost = tile.myLinkStepCost <= 10.0f ? 10.0f : 15.0f;
                pathStep.myTileType = tile.myType;
                aPath.Add(pathStep);
                step = parent;
            }
            Tile& first = tiles[aStart];
            first.myCostSoFar = 0.0f;
            first.myTotalCost = static_cast<float>(estimate(first.myCol, first.myRow));
            first.myParent = nullptr;
            return true;
        }

        const int col = index % width;
        const int row = index / width;
        const unsigned char ownSides = cells[index].myOwnSides & sideMask;
        const float currentCost = current.myCostSoFar;
        for (int k = 0; k < kindCount; ++k)
        {
            const StepKind& kind = STEP_KINDS[kinds[k]];
            const int nextCol = col + kind.myCol;
            const int nextRow = row + kind.myRow;
            if (static_cast<unsigned>(nextCol) >= static_cast<unsigned>(width) ||
                static_cast<unsigned>(nextRow) >= static_cast<unsigned>(height))
            {
                continue;
            }
            const int next = index + deltas[kinds[k]];
            const Cell& cell = cells[next];
            if (cell.myType < 0 || cell.myType > aMaxType || (cell.myCandidateSides & kind.myCandidateSide & sideMask) != 0 ||
                (ownSides & kind.myOwnSide) != 0)
            {
                continue;
            }
            Node& node = nodes[next];
            if (node.myStamp != stamp)
            {
                node.myStamp = stamp;
                node.myFlags = 0;
            }
            else if ((node.myFlags & NODE_CLOSED) != 0)
            {
                continue;
            }
            const float costSoFar = currentCost + costs[kind.myIsDiagonal ? 1 : 0];
            const bool wasOpen = (node.myFlags & NODE_OPEN) != 0;
            if (wasOpen && !(node.myCostSoFar > costSoFar))
            {
                continue;
            }
            node.myCostSoFar = costSoFar;
            node.myStep = kinds[k];
            node.myFlags = NODE_OPEN;
            const float totalCost = costSoFar + static_cast<float>(estimate(nextCol, nextRow));
            if (wasOpen)
            {
                myOpenList.Decrease(next, totalCost);
            }
            else
            {
                myOpenList.Push(next, totalCost);
            }
        }
        current.myFlags |= NODE_CLOSED;
    }
    return false;
}

bool PathFinder::SurelyUnreachable(int aStart, int aGoal, int aMaxType, bool aFreeMove)
{
    // Only the start is exempt from the limit: a goal that may not be entered is never reached.
    const int goalType = myCells[static_cast<std::size_t>(aGoal)].myType;
    if (goalType < 0 || goalType > aMaxType)
    {
        return true;
    }
    if (aFreeMove || aMaxType > TILE_WALKABLE)
    {
        return false;
    }
    if (myRegionsStale)
    {
        LabelRegions();
    }
    // The start itself may stand outside every region (a character's tile may cover anything):
    // what it can reach lies in the regions of the tiles it can step to.
    const int width = myMap.GetWidth();
    const int col = aStart % width;
    const int row = aStart / width;
    const int goalRegion = myRegions[static_cast<std::size_t>(aGoal)];
    const unsigned char ownSides = myCells[static_cast<std::size_t>(aStart)].myOwnSides;
    for (unsigned char k : FOUR_WAY_STEPS)
    {
        const StepKind& kind = STEP_KINDS[k];
        if (static_cast<unsigned>(col + kind.myCol) >= static_cast<unsigned>(width) ||
            static_cast<unsigned>(row + kind.myRow) >= static_cast<unsigned>(myMap.GetHeight()))
        {
            continue;
        }
        const int next = aStart + kind.myCol + kind.myRow * width;
        const Cell& cell = myCells[static_cast<std::size_t>(next)];
        if (cell.myType >= 0 && cell.myType <= aMaxType && (cell.myCandidateSides & kind.myCandidateSide) == 0 &&
            (ownSides & kind.myOwnSide) == 0 && myRegions[static_cast<std::size_t>(next)] == goalRegion)
        {
            return false;
        }
    }
    return true;
}

void PathFinder::LabelRegions()
{
    const int width = myMap.GetWidth();
    const int height = myMap.GetHeight();
    const int count = width * height;
    std::fill(myRegions.begin(), myRegions.end(), -1);
    int region = 0;
    for (int seed = 0; seed < count; ++seed)
    {
        if (myCells[static_cast<std::size_t>(seed)].myRegionKey == 0 || myRegions[static_cast<std::size_t>(seed)] != -1)
        {
            continue;
        }
        myRegions[static_cast<std::size_t>(seed)] = region;
        myRegionStack.clear();
        myRegionStack.push_back(seed);
        while (!myRegionStack.empty())
        {
            const int index = myRegionStack.back();
            myRegionStack.pop_back();
            const int col = index % width;
            const int row = index / width;
            const unsigned char key = myCells[static_cast<std::size_t>(index)].myRegionKey;
            for (unsigned char k : FOUR_WAY_STEPS)
            {
                const StepKind& kind = STEP_KINDS[k];
                if (static_cast<unsigned>(col + kind.myCol) >= static_cast<unsigned>(width) ||
                    static_cast<unsigned>(row + kind.myRow) >= static_cast<unsigned>(height))
                {
                    continue;
                }
                const int next = index + kind.myCol + kind.myRow * width;
                const unsigned char nextKey = myCells[static_cast<std::size_t>(next)].myRegionKey;
                // Joined unless one of the two has its wall on the side they share.
                if (nextKey == 0 || myRegions[static_cast<std::size_t>(next)] != -1 ||
                    (key & kind.myOwnSide) != 0 || (nextKey & kind.myCandidateSide) != 0)
                {
                    continue;
                }
                myRegions[static_cast<std::size_t>(next)] = region;
                myRegionStack.push_back(next);
            }
        }
        ++region;
    }
    myRegionsStale = false;
}

unsigned PathFinder::NextSearchStamp()
{
    if (++mySearchStamp == 0)
    {
        // Once in four billion searches: no node may keep a stamp the new count could reach.
        for (Node& node : myNodes)
        {
            node.myStamp = 0;
        }
        mySearchStamp = 1;
    }
    return mySearchStamp;
}

void PathFinder::GetNeighbours(GrowingArray<Tile*>& aOut, Tile* aTile, int aMaxType, bool aFreeMove)
{
    const int index = aTile->myIndex;
    const int col = aTile->myCol;
    const int row = aTile->myRow;
    const int width = myMap.GetWidth();
    const int baseSides = aFreeMove ? 0 : WallSides(aTile->myBaseType);
    const int sideMask = aFreeMove ? 0 : ~0;
    const float straight = static_cast<float>(myMap.GetStraightCost());
    const float diagonal = static_cast<float>(myMap.GetDiagonalCost());

    Tile* const tiles = myMap.GetTiles();
    auto take = [&](int aIndex, float aCost, int aCandidateSide, int aOwnSide)
    {
        Tile* candidate = &tiles[aIndex];
        if (MayEnter(candidate->myType, aMaxType, aCandidateSide & sideMask, baseSides, aOwnSide))
        {
            candidate->myStepCost = aCost;
            aOut.Add(candidate);
        }
    };

    if (row > 0)
    {
        take(index - width, straight, WALL_SOUTH, WALL_NORTH);
        if (aFreeMove)
        {
            if (col > 0)
            {
                take(index - width - 1, diagonal, 0, 0);
            }
            if (col < width - 1)
            {
                take(index - width + 1, diagonal, 0, 0);
            }
        }
    }
    if (row < myMap.GetHeight() - 1)
    {
        take(index + width, straight, WALL_NORTH, WALL_SOUTH);
        if (aFreeMove)
        {
            if (col > 0)
            {
                take(index + width - 1, diagonal, 0, 0);
            }
            if (col < width - 1)
            {
                take(index + width + 1, diagonal, 0, 0);
            }
        }
    }
    if (col > 0)
    {
        take(index - 1, straight, WALL_EAST, WALL_WEST);
    }
    if (col < width - 1)
    {
        take(index + 1, straight, WALL_WEST, WALL_EAST);
    }
}

bool PathFinder::GetNeighbourClosestTo(int aGoal, int& aTile)
{
    const Vector2<int> goal = myMap.GetColRow(aGoal);
    GrowingArray<Tile*> neighbours;
    neighbours.Init(NEIGHBOUR_CAPACITY, 1);
    GetNeighbours(neighbours, myMap.GetTile(aTile), TILE_WALKABLE, false);
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < neighbours.Count(); ++i)
    {
        const Tile& candidate = *neighbours[i];
        const int distance = (std::abs(candidate.myRow - goal.y) + std::abs(candidate.myCol - goal.x)) *
                             myMap.GetStraightCost();
        if (best == -1 || distance < bestDistance)
        {
            best = candidate.myIndex;
            bestDistance = distance;
        }
    }
    if (best == -1)
    {
        return false;
    }
    aTile = best;
    return true;
}
