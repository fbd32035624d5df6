#pragma once
// The A* path search over a tile map: four directions that respect the walls' sides, or with free
// movement eight directions through them, over tiles of type 0 up to a highest enterable one;
// straight steps cost the map's straight cost, diagonal ones its diagonal cost, and the estimate
// is the grid distance in straight steps. The tiles keep the search's scratch data, stamped with
// the search they belong to so that a search needs no sweep over the map first.
//
// Owned by the TileMap, one per map, with the open list reused by every search so that a search
// allocates nothing once it has grown. Main thread (or the loading thread that owns the map).
#include "containers/GrowingArray.h"
#include "scene/map/PathOpenList.h"
#include "scene/map/PathStep.h"

class TileMap;
struct Tile;

class PathFinder
{
public:
    explicit PathFinder(TileMap& aMap);

    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    // A* from aStart to aGoal over tiles of type 0..aMaxType; four directions respecting the
    // walls, or with aFreeMove eight directions through them. Appends the path, goal first and
    // the start left out, and returns true; false, leaving aPath untouched, when there is none.
    bool FindPath(int aStart, int aGoal, GrowingArray<PathStep>& aPath, int aMaxType, bool aFreeMove);
    void GetNeighbours(GrowingArray<Tile*>& aOut, Tile* aTile, int aMaxType, bool aFreeMove);
    // The walkable neighbour of tile aTile nearest to aGoal by grid distance; the earliest in
    // neighbour order wins a tie.
    bool GetNeighbourClosestTo(int aGoal, int& aTile);

private:
    unsigned NextSearchStamp();

    TileMap& myMap;
    PathOpenList myOpenList;
    unsigned mySearchStamp;
};
