#include "map/TileAreas.h"

#include "Assert.h"
#include "map/TileMap.h"

#include <algorithm>

TileAreas::TileAreas(TileMap& aMap) : myMap(aMap) {}

void TileAreas::FloodFillTiles(const int& aStartIndex, const int& aRange, GrowingArray<Tile*>& aOut,
                               int aType)
{
    // Off the grid, the start's column and row wrap onto real tiles far from any caller's intent.
    ASSERT(aStartIndex >= 0 && aStartIndex < myMap.GetWidth() * myMap.GetHeight() &&
           "Flood fill from a tile off the grid");
    const Vector2<int> start = myMap.GetColRow(aStartIndex);
    auto take = [&](int aDeltaCol, int aDeltaRow)
    {
        if (Tile* tile = myMap.GetTileAt(start.x + aDeltaCol, start.y + aDeltaRow, aType))
        {
            aOut.Add(tile);
        }
    };
    take(0, 0);
    // Every tile of ring k lies k columns or k rows away: rings past the map's longer side hold
    // none, so any range (a radius from data) costs at most the map.
    const int range = std::min(aRange, std::max(myMap.GetWidth(), myMap.GetHeight()) + 1);
    for (int k = 1; k < range; ++k)
    {
        take(-k, -k);
        take(0, -k);
        take(k, -k);
        take(k, 0);
        take(k, k);
        take(0, k);
        take(-k, k);
        take(-k, 0);
        for (int j = 1; j < k; ++j)
        {
            take(j - k, -k);
            take(j, -k);
            take(k, j - k);
            take(k, j);
            take(k - j, k);
            take(-j, k);
            take(-k, k - j);
            take(-k, -j);
        }
    }
}

void TileAreas::GetTilesInLine(const int& aStartIndex, const int& aRange, GrowingArray<Tile*>& aOut,
                               int aSpreadKind)
{
    const Vector2<int> start = myMap.GetColRow(aStartIndex);
    const bool alongRow = aSpreadKind == 2 || aSpreadKind == 3;
    if (Tile* tile = myMap.GetTileAt(start.x, start.y, -1))
    {
        aOut.Add(tile);
    }
    // As in the flood: steps past the map's longer side find no tile, and the count cannot wrap.
    const int range = std::min(aRange, std::max(myMap.GetWidth(), myMap.GetHeight()));
    for (int k = 1; k <= range; ++k)
    {
        const int col = alongRow ? k : 0;
        const int row = alongRow ? 0 : k;
        if (Tile* tile = myMap.GetTileAt(start.x - col, start.y - row, -1))
        {
            aOut.Add(tile);
        }
        if (Tile* tile = myMap.GetTileAt(start.x + col, start.y + row, -1))
        {
            aOut.Add(tile);
        }
    }
}
