#pragma once
// The fog of war on a tile map: the fogged flag of every tile set or cleared over the whole map,
// and cleared around a tile for the tiles seen from it within ten tiles (the straight-line
// distance between tile coordinates, bound included), each asked by the sight test towards its
// sight point (the tile's position + (63, 31)). Only fogged tiles inside the radius are asked
// about. The sight test is the caller's (a character's line of sight), so the map needs nothing
// of what stands on it.
//
// A short-lived helper the TileMap makes for each fog call; it owns nothing. Main thread.
#include "containers/Vector2.h"

#include <functional>

class TileMap;

// Whether the sight reaches the world point.
using SightTest = std::function<bool(const Vector2<float>& aWorldPoint)>;

class FogOfWar
{
public:
    explicit FogOfWar(TileMap& aMap);

    void FogAllTiles();
    void ClearFogAllTiles();
    bool IsTileFogged(int aIndex);
    // Unfogs the tiles within ten tiles of aTileIndex that aSees reaches.
    void UpdateFogAround(int aTileIndex, const SightTest& aSees);

private:
    TileMap& myMap;
};
