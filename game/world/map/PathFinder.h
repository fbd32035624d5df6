#pragma once
// The A* path search over a tile map: four directions that respect the walls' sides, or with free
// movement eight directions through them, over tiles of type 0 up to a highest enterable one;
// straight steps cost the map's straight cost, diagonal ones its diagonal cost, and the estimate
// is the grid distance in straight steps.
//
// The search does not work on the tiles themselves: a tile record is large and a search reads a
// few bytes of many of them. It keeps a compact copy of every tile's types and wall sides, which
// the map updates whenever it writes a tile's types, and its node data in an array of its own,
// stamped with the search it belongs to so that a search needs no sweep over the map first. After
// a search that finds a path, the tiles of that path carry their cost so far, step cost, total
// cost and parent link as the search left them.
//
// A goal that cannot be reached costs a search over everything the start can reach. For the
// walking searches (four directions, nothing above walkable admitted) the finder keeps the map cut
// into regions of tiles joined by steps that some occupancy of the tiles could allow; a goal in
// another region than every tile the start can step to is known unreachable at once. Characters
// coming and going do not change the regions; doors, blockers, the editor and the tentacles do,
// and the next search labels them again.
//
// Owned by the TileMap, one per map, with its arrays reused by every search so that a search
// allocates nothing once they have grown. Main thread (or the loading thread that owns the map).
#include "containers/GrowingArray.h"
#include "map/PathOpenList.h"
#include "map/PathStep.h"

#include <vector>

class TileMap;
struct Tile;

class PathFinder
{
public:
    explicit PathFinder(TileMap& aMap);

    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    // The map has built or rebuilt its tiles: copy all their types.
    void MapLoaded();
    // The map wrote the types of tile aIndex.
    void TileChanged(int aIndex);

    // A* from aStart to aGoal over tiles of type 0..aMaxType; four directions respecting the
    // walls, or with aFreeMove eight directions through them. Appends the path, goal first and
    // the start left out, and returns true; false, leaving aPath untouched, when there is none.
    bool FindPath(int aStart, int aGoal, GrowingArray<PathStep>& aPath, int aMaxType, bool aFreeMove);
    void GetNeighbours(GrowingArray<Tile*>& aOut, Tile* aTile, int aMaxType, bool aFreeMove);
    // The walkable neighbour of tile aTile nearest to aGoal by grid distance; the earliest in
    // neighbour order wins a tie.
    bool GetNeighbourClosestTo(int aGoal, int& aTile);

private:
    // What the search reads of a tile.
    struct Cell
    {
        int myType;
        unsigned char myCandidateSides; // wall sides of the type: steps into the tile across them are refused
        unsigned char
            myOwnSides; // wall sides of the base type: steps out of the tile across them are refused
        unsigned char myRegionKey; // what the regions depend on; 0 for a tile outside every region
    };
    // A tile's node data in one search.
    struct Node
    {
        unsigned myStamp; // the search the rest belongs to
        float myCostSoFar;
        // The tile's place, kept beside its costs so that the search never divides an index.
        unsigned short myCol;
        unsigned short myRow;
        unsigned char myFlags;
        unsigned char myStep; // the step that came here from the parent, or NO_STEP at the start
    };

    static Cell MakeCell(int aType, int aBaseType);
    // The steps (bit k for STEP_KINDS[k]) a search under these rules may take from tile aIndex.
    unsigned char Moves(int aIndex, int aMaxType, bool aFreeMove) const;
    // The moves by tile kept for these rules, or null where they are worked out tile by tile.
    const unsigned char* KeptMoves(int aMaxType, bool aFreeMove) const;
    // Moves, from those kept where there are.
    unsigned MovesAt(int aIndex, int aMaxType, bool aFreeMove) const;
    void UpdateMoves(int aIndex);
    template <bool FREE_MOVE> bool Search(int aStart, int aGoal, GrowingArray<PathStep>& aPath, int aMaxType);
    unsigned NextSearchStamp();
    // True only when no search under these rules can get from aStart to aGoal (aStart != aGoal).
    bool SurelyUnreachable(int aStart, int aGoal, int aMaxType, bool aFreeMove);
    void LabelRegions();

    TileMap& myMap;
    PathOpenList myOpenList;
    unsigned mySearchStamp;
    std::vector<Cell> myCells;
    std::vector<Node> myNodes;
    // Moves by tile for the two kinds of search the game makes most: walking (four directions,
    // up to walkable) and the hit chance at a tile (free, up to not walkable).
    std::vector<unsigned char> myWalkMoves;
    std::vector<unsigned char> myFreeMoves;
    // Region by tile index, -1 outside every region; valid while myRegionsStale is false.
    std::vector<int> myRegions;
    std::vector<int> myRegionStack;
    bool myRegionsStale;
};
