#pragma once
// The path search written out plainly, as the tests' oracle: the game's rules for which tile may
// be entered from which, taken from the tile types alone and written apart from the map's own
// search; a heap of tiles compared on their live total cost, rebuilt whole when an open tile gets
// cheaper; node data in the tiles' own search record. Slow on purpose and kept simple, so that
// the map's search and its neighbour list can be compared against it on any map.
#include <vector>

class TileMap;
struct Tile;

namespace testsupport
{
// A neighbour as the map's neighbour list must give it: the tile index and the step's cost.
struct PlainNeighbour
{
    int myIndex;
    float myStepCost;

    bool operator==(const PlainNeighbour& aOther) const
    {
        return myIndex == aOther.myIndex && myStepCost == aOther.myStepCost;
    }
};

class PlainPathSearch
{
public:
    // The tiles that may be entered from aTile among those of type 0..aMaxType: north, (north-west,
    // north-east,) south, (south-west, south-east,) west, east, the diagonals only with free
    // movement, the walls only without it.
    static std::vector<PlainNeighbour> Neighbours(TileMap& aMap, const Tile& aTile, int aMaxType,
                                                  bool aFreeMove);

    // The steps as (index, cost, type), goal first and the start left out; false when there is no
    // path.
    bool Find(TileMap& aMap, int aStart, int aGoal, int aMaxType, bool aFreeMove,
              std::vector<std::vector<float>>& aSteps);

    // How often a cheaper way to an open tile rebuilt the heap, so that a comparison is known to
    // reach that case.
    int myRebuilds = 0;

private:
    static bool Less(const Tile* aLeft, const Tile* aRight);
    void SiftDown(int aIndex, int aLast);
    void Push(Tile* aTile);
    Tile* Pop();

    std::vector<Tile*> myHeap;
};
} // namespace testsupport
