#pragma once
// The area queries of a tile map: the square around a tile, centre first and then ring by ring,
// and the line of tiles to either side of one, along its row or its column; tiles off the grid
// are left out.
//
// A short-lived helper the TileMap makes for each query; it owns nothing. Main thread.
#include "containers/GrowingArray.h"

class TileMap;
struct Tile;

class TileAreas
{
public:
    explicit TileAreas(TileMap& aMap);

    // The square of side 2 * aRange - 1 around the start, centre first, then ring by ring; with
    // aType not -1 only tiles of that type.
    void FloodFillTiles(const int& aStartIndex, const int& aRange, GrowingArray<Tile*>& aOut, int aType);
    // The start and aRange tiles to either side: along the row for spread kinds 2 and 3, else
    // along the column.
    void GetTilesInLine(const int& aStartIndex, const int& aRange, GrowingArray<Tile*>& aOut,
                        int aSpreadKind);

private:
    TileMap& myMap;
};
