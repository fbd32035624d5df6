#pragma once
// One cell of the tile map: its place in the grid and the world, its picture, who may enter it
// (its current type and the base type it returns to when an occupant leaves), the fog flag, the
// trap flag, the window flag that lets sight through its walls, the highlight colour, and the
// scratch fields of the path search, which mean something only right after one search, on the
// tiles of the path it found. The TileMap creates and owns every tile; everyone else works on them through it.
// Built on the scene-loading thread, then used on the main thread only.
#include "HGE.h"
#include "containers/Vector2.h"
#include "map/TileType.h"
#include "map/TileTypeValue.h"

class GameContext;
class hgeSprite;

struct Tile
{
    Tile()
        : myContext(nullptr), myPosition(), myZ(64.0f), mySpriteOffset(), mySprite(nullptr), myIndex(0),
          myRow(0), myCol(0), myStepCost(0.0f), myLinkStepCost(0.0f), myTotalCost(0.0f), myCostSoFar(0.0f),
          myIsOpen(false), myIsClosed(false), myIsFogged(true), myHasTrap(false),
          myParent(nullptr), myType(TILE_WALKABLE), myBaseType(TILE_WALKABLE), myIsWindow(false),
          myColour(0xFFFFFFFF)
    {
    }

    Vector2<float> GetPosition() const { return myPosition; }
    void GetPositionWithZ(float& aX, float& aY, float& aZ) const
    {
        aX = myPosition.x;
        aY = myPosition.y;
        aZ = myZ;
    }
    Vector2<float> GetSpriteOffset() const { return mySpriteOffset; }

    GameContext* myContext;
    Vector2<float> myPosition; // top-left corner of the tile's cell in the world
    float myZ;                 // draw-depth offset
    Vector2<float> mySpriteOffset;
    hgeSprite* mySprite; // from the sprite cache; null draws nothing
    int myIndex;
    int myRow;
    int myCol;
    float myStepCost;     // path search: cost of the step into this tile from the tile expanded
    float myLinkStepCost; // path search: the step cost when the parent link was set
    float myTotalCost;    // path search: cost so far + estimate, the open list's key
    float myCostSoFar;    // path search: cost from the start
    bool myIsOpen;        // path search: not read by the search (it keeps its own node data)
    bool myIsClosed;      // path search: as myIsOpen
    bool myIsFogged;
    bool myHasTrap;
    Tile* myParent; // path search: where the cheapest known way came from
    TileTypeValue myType;     // TileType: who may enter now
    TileTypeValue myBaseType; // TileType the tile returns to when its occupant leaves
    bool myIsWindow;
    DWORD myColour; // ARGB the sprite is drawn with; the highlights change it
};
