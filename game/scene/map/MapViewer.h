#pragma once
// Whoever looks over the map for the fog of war: the tile it stands on and whether its sight
// reaches a world point. The characters are the viewers; the map knows them only through this,
// so that the map needs nothing of the characters that walk on it.
#include "containers/Vector2.h"

class TileMap;

class MapViewer
{
public:
    virtual ~MapViewer() {}

    // The tile index the viewer stands on.
    virtual int GetViewTileIndex() const = 0;
    // True when nothing on the map stops the viewer's sight towards the world point.
    virtual bool HasLineOfSight(const Vector2<float>& aPoint, TileMap& aTileMap) = 0;
};
