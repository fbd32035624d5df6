#pragma once
// The fog of war on a tile map: the fogged flag of every tile set or cleared over the whole map,
// and cleared around a viewer for the tiles it sees within ten tiles (the straight-line distance
// between tile coordinates, bound included), each asked by the line of sight towards its sight
// point (the tile's position + (63, 31)). Only fogged tiles inside the radius are asked about.
//
// A short-lived helper the TileMap makes for each fog call; it owns nothing. Main thread.
class MapViewer;
class TileMap;

class FogOfWar
{
public:
    explicit FogOfWar(TileMap& aMap);

    void FogAllTiles();
    void ClearFogAllTiles();
    bool IsTileFogged(int aIndex);
    // Unfogs the tiles within ten tiles of the viewer that it can see.
    void UpdateFogAround(MapViewer& aViewer);

private:
    TileMap& myMap;
};
