#pragma once
// One kind of map object as Data\objecttypes.xml describes it: its pictures, footprint, hit
// points, door rectangles and tile types, animations, sounds and tooltip. The ObjectTypeFactory
// reads one record per "object" element into its type map and builds objects from them; every
// section fills only the fields it reads, the rest keep the defaults below. A door's sprites sit in
// the same three sprite fields as the others' (closed, open, destroyed). Plain data, copied by
// value; read on the main thread at start-up and by the scene-loading threads afterwards.
#include "containers/Vector2.h"
#include "map/TileType.h"

#include <string>

class hgeSprite;

struct ObjectType
{
    // A door's click rectangle, relative to the door's position plus its sprite offset.
    struct Rectangle
    {
        float myWidth = 0.0f;
        float myHeight = 0.0f;
        float myOffsetX = 0.0f;
        float myOffsetY = 0.0f;
    };

    std::string myName;
    hgeSprite* mySprite = nullptr; // a door's closed picture
    Vector2<float> mySpriteOffset;
    Vector2<int> myTileSize; // columns, rows
    float myHealth = 0.0f;
    float myZ = 0.0f;
    hgeSprite* mySecondSprite = nullptr; // destroyed picture; a door's open picture
    hgeSprite* myThirdSprite = nullptr;  // a door's destroyed picture
    int myClosedTileType = TILE_NOT_WALKABLE;
    int myOpenTileType = TILE_WALKABLE;
    Rectangle myOpenHitbox;
    Rectangle myClosedHitbox;
    Vector2<float> myHitboxSize;
    std::string myAnimation;
    std::string myDeathAnimation;
    std::string myOpenSound;
    std::string myCloseSound;
    std::string myTooltipText;
};
