#pragma once
// One cell of the tile map: its place in the grid and the world, its picture, who may enter it
// (its current type and the base type it returns to when an occupant leaves), the fog flag, the
// trap flag, the window flag that lets sight through its walls, the highlight colour, and the
// record of the path search. The search keeps its node data apart and reads none of that record:
// it writes the costs and parent links of the tiles of a path it found, and the neighbour list
// the step costs of its tiles, which the tests read and compare against a plain search that keeps
// its node data here. The TileMap creates and owns every tile; everyone else works on them
// through it.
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
          myIsOpen(false), myIsClosed(false), myIsFogged(true), myHasTrap(false), myParent(nullptr),
          myType(TILE_WALKABLE), myBaseType(TILE_WALKABLE), myIsWindow(false), myColour(0xFFFFFFFF)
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
    // The path search's record, which the search itself no longer reads (it keeps its node data
    // apart); each field is kept for the tests and their plain search.
    float myStepCost;     // search record, kept for the tests: step cost into the tile, set by GetNeighbours
    float myLinkStepCost; // search record, kept for the tests: step cost into the tile on the path found
    float myTotalCost;    // search record, kept for the tests: cost so far + estimate, on the path found
    float myCostSoFar;    // search record, kept for the tests: cost from the start, on the path found
    bool myIsOpen;        // search record, kept for the tests: the plain search's open flag
    bool myIsClosed;      // search record, kept for the tests: the plain search's closed flag
    bool myIsFogged;
    bool myHasTrap;
    Tile* myParent;           // search record, kept for the tests: the tile before it on the path found
    TileTypeValue myType;     // TileType: who may enter now
    TileTypeValue myBaseType; // TileType the tile returns to when its occupant leaves
    bool myIsWindow;
    DWORD myColour; // ARGB the sprite is drawn with; the highlights change it
};
