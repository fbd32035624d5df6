#include "scene/map/PathFinder.h"

#include "scene/map/TileMap.h"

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

// Whether a step may enter a candidate tile of type aType: its type is admitted and, unless the
// move is free (aOwnSides 0 and aCandidateSide 0), the step crosses neither the candidate's wall
// side facing the tile left (aCandidateSide) nor the tile left's own side towards it.
bool MayEnter(int aType, int aMaxType, int aCandidateSide, int aBaseSides, int aOwnSide)
{
    return aType >= 0 && aType <= aMaxType && (WallSides(aType) & aCandidateSide) == 0 &&
           (aBaseSides & aOwnSide) == 0;
}

} // namespace

PathFinder::PathFinder(TileMap& aMap) : myMap(aMap), myOpenList(), mySearchStamp(0) {}

bool PathFinder::FindPath(int aStart, int aGoal, GrowingArray<PathStep>& aPath, int aMaxType, bool aFreeMove)
{
    Tile* const tiles = myMap.GetTiles();
    Tile* const start = &tiles[aStart];
    const Tile* const goal = &tiles[aGoal];
    const int width = myMap.GetWidth();
    const int height = myMap.GetHeight();
    const int tileCount = width * height;
    const int goalRow = goal->myRow;
    const int goalCol = goal->myCol;
    const int straightCost = myMap.GetStraightCost();
    const float straight = static_cast<float>(straightCost);
    const float diagonal = static_cast<float>(myMap.GetDiagonalCost());
    const unsigned stamp = NextSearchStamp();
    auto estimate = [=](const Tile& aTile)
    { return (std::abs(aTile.myRow - goalRow) + std::abs(aTile.myCol - goalCol)) * straightCost; };

    myOpenList.Reset(tileCount);
    start->mySearchStamp = stamp;
    start->myIsClosed = false;
    start->myCostSoFar = 0.0f;
    start->myParent = nullptr;
    start->myTotalCost = static_cast<float>(estimate(*start));
    start->myIsOpen = true;
    myOpenList.Push(aStart, start->myTotalCost);

    while (!myOpenList.IsEmpty())
    {
        Tile* const current = &tiles[myOpenList.Pop()];
        if (!myOpenList.IsEmpty())
        {
            // The next tile to expand is most often the one on top now: start fetching the types of
            // its neighbours while this one is expanded (the map is larger than the cache).
            const int next = myOpenList.Top();
            const int reach = aFreeMove ? 1 : 0;
            for (int rowStep = -width; rowStep <= width; rowStep += width)
            {
                for (int colStep = -1; colStep <= 1; ++colStep)
                {
                    const int neighbour = next + rowStep + colStep;
                    if ((rowStep == 0 || colStep == 0 || reach != 0) && neighbour >= 0 &&
                        neighbour < tileCount)
                    {
                        __builtin_prefetch(&tiles[neighbour].myType);
                    }
                }
            }
        }
        if (current->myIndex == aGoal)
        {
            for (Tile* step = current; step->myParent != nullptr; step = step->myParent)
            {
                PathStep pathStep;
                pathStep.myPosition = step->myPosition;
                pathStep.myTileIndex = step->myIndex;
                pathStep.myCost = step->myLinkStepCost <= 10.0f ? 10.0f : 15.0f;
                pathStep.myTileType = step->myType;
                aPath.Add(pathStep);
            }
            return true;
        }

        // The neighbours in the order the search takes them: the reverse of GetNeighbours' order.
        // A step across a wall side is refused unless the move is free; the candidate is judged by
        // its current type, the tile left by its base type.
        const int index = current->myIndex;
        const int col = current->myCol;
        const int row = current->myRow;
        struct Step
        {
            int myIndex;
            float myCost;
            int myCandidateSide;
            int myOwnSide;
        };
        Step steps[8];
        int stepCount = 0;
        if (col < width - 1)
        {
            steps[stepCount++] = Step{index + 1, straight, WALL_WEST, WALL_EAST};
        }
        if (col > 0)
        {
            steps[stepCount++] = Step{index - 1, straight, WALL_EAST, WALL_WEST};
        }
        if (row < height - 1)
        {
            if (aFreeMove && col < width - 1)
            {
                steps[stepCount++] = Step{index + width + 1, diagonal, 0, 0};
            }
            if (aFreeMove && col > 0)
            {
                steps[stepCount++] = Step{index + width - 1, diagonal, 0, 0};
            }
            steps[stepCount++] = Step{index + width, straight, WALL_NORTH, WALL_SOUTH};
        }
        if (row > 0)
        {
            if (aFreeMove && col < width - 1)
            {
                steps[stepCount++] = Step{index - width + 1, diagonal, 0, 0};
            }
            if (aFreeMove && col > 0)
            {
                steps[stepCount++] = Step{index - width - 1, diagonal, 0, 0};
            }
            steps[stepCount++] = Step{index - width, straight, WALL_SOUTH, WALL_NORTH};
        }
        const int baseSides = aFreeMove ? 0 : WallSides(current->myBaseType);
        const int sideMask = aFreeMove ? 0 : ~0;
        const float currentCost = current->myCostSoFar;
        for (int k = 0; k < stepCount; ++k)
        {
            const Step& step = steps[k];
            Tile& neighbour = tiles[step.myIndex];
            if (!MayEnter(neighbour.myType, aMaxType, step.myCandidateSide & sideMask, baseSides,
                          step.myOwnSide))
            {
                continue;
            }
            neighbour.myStepCost = step.myCost;
            if (neighbour.mySearchStamp != stamp)
            {
                neighbour.mySearchStamp = stamp;
                neighbour.myIsOpen = false;
                neighbour.myIsClosed = false;
            }
            else if (neighbour.myIsClosed)
            {
                continue;
            }
            const float costSoFar = currentCost + step.myCost;
            const bool wasOpen = neighbour.myIsOpen;
            if (wasOpen && !(neighbour.myCostSoFar > costSoFar))
            {
                continue;
            }
            neighbour.myCostSoFar = costSoFar;
            neighbour.myLinkStepCost = step.myCost;
            neighbour.myParent = current;
            neighbour.myIsOpen = true;
            neighbour.myTotalCost = costSoFar + static_cast<float>(estimate(neighbour));
            if (wasOpen)
            {
                myOpenList.Decrease(step.myIndex, neighbour.myTotalCost);
            }
            else
            {
                myOpenList.Push(step.myIndex, neighbour.myTotalCost);
            }
        }
        current->myIsClosed = true;
    }
    return false;
}

unsigned PathFinder::NextSearchStamp()
{
    if (++mySearchStamp == 0)
    {
        // Once in four billion searches: no tile may keep a stamp the new count could reach.
        Tile* const tiles = myMap.GetTiles();
        const int count = myMap.GetWidth() * myMap.GetHeight();
        for (int i = 0; i < count; ++i)
        {
            tiles[i].mySearchStamp = 0;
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
