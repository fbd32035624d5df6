#pragma once
// Which tile lies under a world point. The isometric cell that holds the point is found by
// arithmetic; the mouse-map picture (one cell, its four corners coloured for the neighbours that
// reach into them) tells whether the point lies on the cell's own tile or on one of those.
//
// Owned by the TileMap, one per map: it locks the mouse map's pixels for reading when it is made
// and unlocks them when it goes. A missing or unreadable mouse map stops the program. Main thread
// (or the loading thread that builds the map).
#include "HGE.h"
#include "containers/Vector2.h"

#include <string>

class GameContext;
class TileMap;

class TilePicker
{
public:
    explicit TilePicker(GameContext* aContext);
    ~TilePicker();

    TilePicker(const TilePicker&) = delete;
    TilePicker& operator=(const TilePicker&) = delete;

    // Stops the program unless the mouse map is one tile cell of aTileWidth x aTileHeight, naming
    // the scene file whose tiles those are.
    void CheckCellSize(int aTileWidth, int aTileHeight, const std::string& aFilePath) const;
    // True, with aIndex set, when the world point lies on a tile of aMap's grid.
    bool PositionToTileIndex(const TileMap& aMap, const Vector2<float>& aWorldPoint, int& aIndex) const;

private:
    GameContext* myContext;
    const DWORD* myMouseMap;
    // The mouse map's size as the texture holds it; its width is also the pixels' row stride.
    int myMouseMapWidth;
    int myMouseMapHeight;
};
