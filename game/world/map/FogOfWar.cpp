/*
 * Works on the fogged flag of the map's own tiles, so nothing is stored here between calls. The
 * whole-map methods set or clear each flag, while UpdateFogAround only clears flags, near one
 * tile. It walks a square cut to the grid and tests flag, distance and sight in that order, so
 * that the caller's sight test runs last and on the fewest tiles.
 */
#include "map/FogOfWar.h"

#include "Assert.h"
#include "map/TileMap.h"

#include <cmath>

namespace
{
const int FOG_RADIUS = 10;
const Vector2<float> SIGHT_POINT_OFFSET(63.0f, 31.0f);
} // namespace

FogOfWar::FogOfWar(TileMap& aMap) : myMap(aMap) {}

void FogOfWar::FogAllTiles()
{
    const int count = myMap.GetWidth() * myMap.GetHeight();
    for (int i = 0; i < count; ++i)
    {
        myMap.GetTile(i)->myIsFogged = true;
    }
}

void FogOfWar::ClearFogAllTiles()
{
    const int count = myMap.GetWidth() * myMap.GetHeight();
    for (int i = 0; i < count; ++i)
    {
        myMap.GetTile(i)->myIsFogged = false;
    }
}

bool FogOfWar::IsTileFogged(int aIndex)
{
    return myMap.GetTile(aIndex)->myIsFogged;
}

void FogOfWar::UpdateFogAround(int aTileIndex, const SightTest& aSees)
{
    const int width = myMap.GetWidth();
    const int height = myMap.GetHeight();
    // A character off the grid (index -1: not placed yet) would clear fog across the map.
    ASSERT(aTileIndex >= 0 && aTileIndex < width * height && "Fog cleared around a character off the grid");
    const Vector2<int> centre = myMap.GetColRow(aTileIndex);
    // The square is cut to the grid: on a map 50 wide, column 3 gives 0 to 13 and column 45 gives
    // 35 to 49.
    const int firstCol = centre.x - FOG_RADIUS < 0 ? 0 : centre.x - FOG_RADIUS;
    const int lastCol = centre.x + FOG_RADIUS > width - 1 ? width - 1 : centre.x + FOG_RADIUS;
    const int firstRow = centre.y - FOG_RADIUS < 0 ? 0 : centre.y - FOG_RADIUS;
    const int lastRow = centre.y + FOG_RADIUS > height - 1 ? height - 1 : centre.y + FOG_RADIUS;
    for (int col = firstCol; col <= lastCol; ++col)
    {
        for (int row = firstRow; row <= lastRow; ++row)
        {
            Tile& tile = *myMap.GetTile(col + row * width);
            if (!tile.myIsFogged)
            {
                continue;
            }
            const float deltaCol = static_cast<float>(col - centre.x);
            const float deltaRow = static_cast<float>(row - centre.y);
            // Cuts off the square's corners: 6 columns and 8 rows away is exactly 10 and stays, 7
            // and 8 is about 10.6 and is skipped.
            if (std::sqrt(deltaCol * deltaCol + deltaRow * deltaRow) > static_cast<float>(FOG_RADIUS))
            {
                continue;
            }
            if (aSees(tile.myPosition + SIGHT_POINT_OFFSET))
            {
                tile.myIsFogged = false;
            }
        }
    }
}
