#pragma once
// One entry of a tile-editor palette: the picture shown in the palette column and everything the
// editor gives to what it places with it (a ground tile, a wall, a decoration or an animated
// effect). Plain data, filled by Editor::LoadSettings from the editor settings file and kept by
// the editor for its lifetime; main thread only.
#include "containers/Vector2.h"
#include "map/TileType.h"

#include <string>

class hgeSprite;

struct EditorTemplate
{
    EditorTemplate()
        : mySprite(nullptr), myPalettePosition(0.0f, 0.0f), myWidth(0.0f), myHeight(0.0f),
          mySpriteOffset(0.0f, 0.0f), myZ(0.0f), myTileType(TILE_WALKABLE), myReplay(true),
          myAnimationSpeed(24)
    {
    }

    hgeSprite* mySprite; // from the sprite cache, not owned
    Vector2<float> myPalettePosition;
    float myWidth;
    float myHeight;
    Vector2<float> mySpriteOffset;
    float myZ;
    int myTileType;
    std::string myAnimationPath;
    bool myReplay;
    int myAnimationSpeed;
};
