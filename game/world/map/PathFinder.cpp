#include "map/PathFinder.h"

#include "map/TileMap.h"

#include "Assert.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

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
const int STEP_COUNT = 8;
constexpr StepKind STEP_KINDS[STEP_COUNT] = {
    {1, 0, WALL_WEST, WALL_EAST, false},
    {-1, 0, WALL_EAST, WALL_WEST, false},
    {1, 1, 0, 0, true},
    {-1, 1, 0, 0, true},
    {0, 1, WALL_NORTH, WALL_SOUTH, false},
    {1, -1, 0, 0, true},
    {-1, -1, 0, 0, true},
    {0, -1, WALL_SOUTH, WALL_NORTH, false},
};
const unsigned char NO_STEP = 0xFF;

// The kinds of step of the two kinds of movement, in the order of STEP_KINDS.
const unsigned char ALL_STEPS[STEP_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7};
const unsigned char FOUR_WAY_STEPS[4] = {0, 1, 4, 7};

// Calls aVisit(k, index entered) for every step STEP_KINDS[k] from tile aIndex that stays on the
// grid, in the order of STEP_KINDS; the diagonal ones only with aDiagonals. The one grid test of
// the search.
template <typename Visit>
void ForEachStep(int aIndex, int aWidth, int aHeight, bool aDiagonals, Visit&& aVisit)
{
    const int col = aIndex % aWidth;
    const int row = aIndex / aWidth;
    const unsigned char* const kinds = aDiagonals ? ALL_STEPS : FOUR_WAY_STEPS;
    const int count = aDiagonals ? STEP_COUNT : 4;
    for (int i = 0; i < count; ++i)
    {
        const int k = kinds[i];
        const StepKind& kind = STEP_KINDS[k];
        if (static_cast<unsigned>(col + kind.myCol) >= static_cast<unsigned>(aWidth) ||
            static_cast<unsigned>(row + kind.myRow) >= static_cast<unsigned>(aHeight))
        {
            continue;
        }
        aVisit(k, aIndex + kind.myCol + kind.myRow * aWidth);
    }
}

// Whether the step crosses a wall: the side of the tile left towards the tile entered (among
// aLeftSides) or the side of the tile entered that faces the tile left (among aEnteredSides).
bool CrossesWall(const StepKind& aKind, unsigned aLeftSides, unsigned aEnteredSides)
{
    return (aLeftSides & aKind.myOwnSide) != 0 || (aEnteredSides & aKind.myCandidateSide) != 0;
}

const unsigned char NODE_OPEN = 1;
const unsigned char NODE_CLOSED = 2;

// A region key: set for a tile inside the regions, with the wall sides that cut it off from its
// neighbours there.
const unsigned char IN_REGION = 0x10;

} // namespace

PathFinder::PathFinder(TileMap& aMap)
    : myMap(aMap), myOpenList(), mySearchStamp(0), myCells(), myNodes(), myWalkMoves(), myFreeMoves(),
      myRegions(), myRegionStack(), myRegionsStale(true)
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

unsigned char PathFinder::Moves(int aIndex, int aMaxType, bool aFreeMove) const
{
    // The step rule: the tile entered is of an admitted type and, unless the move is free, the
    // step crosses no wall; free moves go in eight directions, the others in four.
    const Cell& left = myCells[static_cast<std::size_t>(aIndex)];
    unsigned moves = 0;
    ForEachStep(
        aIndex, myMap.GetWidth(), myMap.GetHeight(), aFreeMove,
        [&](int aKind, int aNext)
        {
            const Cell& entered = myCells[static_cast<std::size_t>(aNext)];
            if (entered.myType >= 0 && entered.myType <= aMaxType &&
                (aFreeMove || !CrossesWall(STEP_KINDS[aKind], left.myOwnSides, entered.myCandidateSides)))
            {
                moves |= 1u << aKind;
            }
        });
    return static_cast<unsigned char>(moves);
}

const unsigned char* PathFinder::KeptMoves(int aMaxType, bool aFreeMove) const
{
    if (aFreeMove)
    {
        return aMaxType == TILE_NOT_WALKABLE ? myFreeMoves.data() : nullptr;
    }
    return aMaxType == TILE_WALKABLE ? myWalkMoves.data() : nullptr;
}

unsigned PathFinder::MovesAt(int aIndex, int aMaxType, bool aFreeMove) const
{
    const unsigned char* const kept = KeptMoves(aMaxType, aFreeMove);
    return kept != nullptr ? kept[aIndex] : Moves(aIndex, aMaxType, aFreeMove);
}

void PathFinder::UpdateMoves(int aIndex)
{
    myWalkMoves[static_cast<std::size_t>(aIndex)] = Moves(aIndex, TILE_WALKABLE, false);
    myFreeMoves[static_cast<std::size_t>(aIndex)] = Moves(aIndex, TILE_NOT_WALKABLE, true);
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
    myWalkMoves.assign(static_cast<std::size_t>(count), 0);
    myFreeMoves.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i)
    {
        UpdateMoves(i);
    }
    // The scene file keeps a grid's sides far below what a node's place can hold.
    ASSERT(myMap.GetWidth() <= 0xFFFF && myMap.GetHeight() <= 0xFFFF && "Grid too large for the path search");
    Node blank;
    blank.myStamp = 0;
    blank.myCostSoFar = 0.0f;
    blank.myCol = 0;
    blank.myRow = 0;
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
    // The tile's own moves and the moves into it from its neighbours.
    UpdateMoves(aIndex);
    ForEachStep(aIndex, myMap.GetWidth(), myMap.GetHeight(), true,
                [this](int, int aNext) { UpdateMoves(aNext); });
}

bool PathFinder::FindPath(int aStart, int aGoal, GrowingArray<PathStep>& aPath, int aMaxType, bool aFreeMove)
{
    if (aStart != aGoal && SurelyUnreachable(aStart, aGoal, aMaxType, aFreeMove))
    {
        return false;
    }
    return aFreeMove ? Search<true>(aStart, aGoal, aPath, aMaxType)
                     : Search<false>(aStart, aGoal, aPath, aMaxType);
}

template <bool FREE_MOVE>
bool PathFinder::Search(int aStart, int aGoal, GrowingArray<PathStep>& aPath, int aMaxType)
{
    Tile* const tiles = myMap.GetTiles();
    Node* const nodes = myNodes.data();
    const int width = myMap.GetWidth();
    const int goalRow = aGoal / width;
    const int goalCol = aGoal % width;
    const int straightCost = myMap.GetStraightCost();
    const float costs[2] = {static_cast<float>(straightCost), static_cast<float>(myMap.GetDiagonalCost())};
    const unsigned stamp = NextSearchStamp();
    // The moves of the common searches are kept; the others are worked out tile by tile.
    const unsigned char* const kept = KeptMoves(aMaxType, FREE_MOVE);
    int deltas[STEP_COUNT];
    for (int k = 0; k < STEP_COUNT; ++k)
    {
        deltas[k] = STEP_KINDS[k].myCol + STEP_KINDS[k].myRow * width;
    }
    auto estimate = [=](int aCol, int aRow)
    { return (std::abs(aRow - goalRow) + std::abs(aCol - goalCol)) * straightCost; };

    myOpenList.Reset(width * myMap.GetHeight());
    Node& start = nodes[aStart];
    start.myStamp = stamp;
    start.myFlags = NODE_OPEN;
    start.myCostSoFar = 0.0f;
    start.myCol = static_cast<unsigned short>(aStart % width);
    start.myRow = static_cast<unsigned short>(aStart / width);
    start.myStep = NO_STEP;
    myOpenList.Push(aStart, static_cast<float>(estimate(start.myCol, start.myRow)));

    while (!myOpenList.IsEmpty())
    {
        const int index = FREE_MOVE ? myOpenList.PopWithHole() : myOpenList.Pop();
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
                pathStep.myCost = tile.myLinkStepCost <= PathStep::STRAIGHT_COST ? PathStep::STRAIGHT_COST
                                                                                 : PathStep::DIAGONAL_COST;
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

        const int col = current.myCol;
        const int row = current.myRow;
        const unsigned moves = kept != nullptr ? kept[index] : Moves(index, aMaxType, FREE_MOVE);
        const float currentCost = current.myCostSoFar;
        // One step of kind KIND, written out for each kind so that its offsets and cost are
        // constants of the code.
        auto relax = [&](auto aKind)
        {
            constexpr int KIND = decltype(aKind)::value;
            constexpr StepKind kind = STEP_KINDS[KIND];
            if ((moves & (1u << KIND)) == 0)
            {
                return;
            }
            const int next = index + kind.myCol + kind.myRow * width;
            Node& node = nodes[next];
            // A node of this search that is not closed is open: every node reached is pushed.
            bool wasOpen = false;
            if (node.myStamp != stamp)
            {
                node.myStamp = stamp;
                node.myCol = static_cast<unsigned short>(col + kind.myCol);
                node.myRow = static_cast<unsigned short>(row + kind.myRow);
            }
            else if ((node.myFlags & NODE_CLOSED) != 0)
            {
                return;
            }
            else
            {
                wasOpen = true;
            }
            const float costSoFar = currentCost + costs[kind.myIsDiagonal ? 1 : 0];
            if (wasOpen && !(node.myCostSoFar > costSoFar))
            {
                return;
            }
            node.myCostSoFar = costSoFar;
            node.myStep = static_cast<unsigned char>(KIND);
            node.myFlags = NODE_OPEN;
            const float totalCost = costSoFar + static_cast<float>(estimate(node.myCol, node.myRow));
            if (wasOpen)
            {
                myOpenList.Decrease(next, totalCost);
            }
            else
            {
                myOpenList.Push(next, totalCost);
            }
        };
        // The order of STEP_KINDS, the diagonals only with free movement.
        relax(std::integral_constant<int, 0>());
        relax(std::integral_constant<int, 1>());
        if (FREE_MOVE)
        {
            relax(std::integral_constant<int, 2>());
            relax(std::integral_constant<int, 3>());
        }
        relax(std::integral_constant<int, 4>());
        if (FREE_MOVE)
        {
            relax(std::integral_constant<int, 5>());
            relax(std::integral_constant<int, 6>());
        }
        relax(std::integral_constant<int, 7>());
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
    const int goalRegion = myRegions[static_cast<std::size_t>(aGoal)];
    const unsigned moves = MovesAt(aStart, aMaxType, false);
    // The moves hold only steps that stay on the grid.
    for (int k = 0; k < STEP_COUNT; ++k)
    {
        const StepKind& kind = STEP_KINDS[k];
        if ((moves & (1u << k)) != 0 &&
            myRegions[static_cast<std::size_t>(aStart + kind.myCol + kind.myRow * myMap.GetWidth())] ==
                goalRegion)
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
        if (myCells[static_cast<std::size_t>(seed)].myRegionKey == 0 ||
            myRegions[static_cast<std::size_t>(seed)] != -1)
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
            const unsigned char key = myCells[static_cast<std::size_t>(index)].myRegionKey;
            ForEachStep(index, width, height, false,
                        [&](int aKind, int aNext)
                        {
                            const unsigned char nextKey =
                                myCells[static_cast<std::size_t>(aNext)].myRegionKey;
                            // Joined unless one of the two has its wall on the side they share.
                            if (nextKey == 0 || myRegions[static_cast<std::size_t>(aNext)] != -1 ||
                                CrossesWall(STEP_KINDS[aKind], key, nextKey))
                            {
                                return;
                            }
                            myRegions[static_cast<std::size_t>(aNext)] = region;
                            myRegionStack.push_back(aNext);
                        });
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
    const unsigned moves = MovesAt(index, aMaxType, aFreeMove);
    const float costs[2] = {static_cast<float>(myMap.GetStraightCost()),
                            static_cast<float>(myMap.GetDiagonalCost())};
    Tile* const tiles = myMap.GetTiles();
    // Listed in the reverse of the search's order, so that a search taking them from the end of
    // the list takes them in the search's order.
    for (int k = STEP_COUNT - 1; k >= 0; --k)
    {
        if ((moves & (1u << k)) == 0)
        {
            continue;
        }
        const StepKind& kind = STEP_KINDS[k];
        Tile* candidate = &tiles[index + kind.myCol + kind.myRow * myMap.GetWidth()];
        candidate->myStepCost = costs[kind.myIsDiagonal ? 1 : 0];
        aOut.Add(candidate);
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
