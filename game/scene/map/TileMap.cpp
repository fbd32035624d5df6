/*
 * Holds an isometric tile map: its grid, layer objects and fog, and the path search over it. Load
 * reads a scene file, builds the grid and fills it; the methods that take a tile index need that
 * first. A tile's index is column + row * width, and myTiles[i] points to element i of
 * myTileBlock, which FindPath relies on. A tile has a current type and a base type, the one kept
 * while an occupant stands on it; path steps test the first on the tile entered and the second on
 * the tile left. Searches keep their state in the tiles, so one map runs one search at a time.
 */
#include "scene/map/TileMap.h"

#include "Assert.h"
#include "FatalError.h"
#include "Warning.h"
#include "core/GameContext.h"
#include "characters/Character.h"
#include "hgeSprite.h"
#include "render/SpriteManager.h"
#include "scene/map/SceneFile.h"
#include "scene/map/TileMapRenderer.h"
#include "scene/objects/VisualLayerObject.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace
{
// A picture of the map; one that does not load leaves its tile or object without a picture, as
// the map has always done, but the designer is told which file named which picture.
hgeSprite* LoadPicture(SpriteManager& aSprites, const std::string& aPath, const std::string& aFile,
                       const char* aElement)
{
    if (aPath.empty())
    {
        return nullptr;
    }
    hgeSprite* sprite = aSprites.GetSprite(aPath, false);
    if (sprite == nullptr)
    {
        platform::Warning("scene", "Could not load texture [" + aPath + "] of " + aElement + " in [" + aFile +
                                       "]; it is not drawn");
    }
    return sprite;
}

const char* const MOUSE_MAP_PATH = "Data\\Tiles\\Placeholder\\color_tile.dds";

// The corner colours of the mouse map and the neighbour each one stands for.
const DWORD MOUSE_MAP_RED = 0xFFFF0000;    // top-left: column - 1
const DWORD MOUSE_MAP_YELLOW = 0xFFFFFF00; // top-right: row - 1
const DWORD MOUSE_MAP_BLUE = 0xFF0000FF;   // bottom-right: column + 1
const DWORD MOUSE_MAP_GREEN = 0xFF00FF00;  // bottom-left: row + 1

const int ARRAY_GROWTH = 10;
const int NEIGHBOUR_CAPACITY = 8;
const float TILE_Z = 64.0f;
const DWORD PLAIN_COLOUR = 0xFFFFFFFF;

const int FOG_RADIUS = 10;
const Vector2<float> SIGHT_POINT_OFFSET(63.0f, 31.0f);

// Far beyond any map; keeps the cell arithmetic of a wild point inside int.
const float MAX_PICK_COORDINATE = 1.0e8f;

bool IsOccupant(int aType)
{
    return aType == TILE_DESTROYABLE_OBJECT || aType == TILE_CHARACTER || aType == TILE_PLAYER_CHARACTER;
}

// The wall sides of a tile type, for the step tests of the path search.
const int WALL_NORTH = 1;
const int WALL_WEST = 2;
const int WALL_SOUTH = 4;
const int WALL_EAST = 8;

// Types 0 to 7 index the table and other types have no wall sides; the cast turns a negative type
// into a large number, so one comparison covers both ends. The table must follow the order of the
// type values. Type 4 gives WALL_NORTH | WALL_WEST, which is 1 | 2 = 3.
int WallSides(int aType)
{
    static const int SIDES[8] = {WALL_NORTH,
                                 WALL_WEST,
                                 WALL_SOUTH,
                                 WALL_EAST,
                                 WALL_NORTH | WALL_WEST,
                                 WALL_NORTH | WALL_EAST,
                                 WALL_SOUTH | WALL_EAST,
                                 WALL_SOUTH | WALL_WEST};
    return static_cast<unsigned>(aType) < 8u ? SIDES[aType] : 0;
}

// Whether a step may enter a candidate tile of type aType: its type is admitted and, unless the
// move is free (aOwnSides 0 and aCandidateSide 0), the step crosses neither the candidate's wall
// side facing the tile left (aCandidateSide) nor the tile left's own side towards it.
bool MayEnter(int aType, int aMaxType, int aCandidateSide, int aBaseSides, int aOwnSide)
{
    // A step to the next column enters through the candidate's west side. If the candidate has
    // type 4, its sides are 3, and 3 & WALL_WEST is 2, so the step is refused.
    return aType >= 0 && aType <= aMaxType && (WallSides(aType) & aCandidateSide) == 0 &&
           (aBaseSides & aOwnSide) == 0;
}

// Rounds towards minus infinity, where plain division rounds towards 0. With -1 and a cell of 100
// the quotient 0 becomes -1, so the pixel left of the origin lies in cell -1 at offset 99. Cell 0
// with offset -1 would read outside the mouse map.
int FloorDivide(int aValue, int aDivisor)
{
    int quotient = aValue / aDivisor;
    if ((aValue % aDivisor != 0) && ((aValue < 0) != (aDivisor < 0)))
    {
        --quotient;
    }
    return quotient;
}
} // namespace

// Locks the mouse map's pixels for reading and keeps them locked until the destructor, because
// PositionToTileIndex reads them through myMouseMap. The grid stays empty, with width 0, until
// Load.
TileMap::TileMap(GameContext* aContext)
    : myContext(aContext), myTiles(), myLayers(), myDefaultSpritePath(), myFilePath(), myMouseMap(nullptr),
      myWidth(0), myHeight(0), myTileWidth(0), myTileHeight(0), myStraightCost(10), myDiagonalCost(14),
      myMouseMapWidth(0), myMouseMapHeight(0), myTileBlock(nullptr), mySearchStamp(0)
{
    hgeSprite* mouseMap = nullptr;
    if (!myContext->mySpriteManager->TryGetSprite(MOUSE_MAP_PATH, mouseMap, false))
    {
        FatalError(std::string("Could not load the tile mouse map [") + MOUSE_MAP_PATH + "]");
    }
    HGE* hge = hgeCreate(HGE_VERSION);
    const HTEXTURE texture = mouseMap->GetTexture();
    myMouseMapWidth = hge->Texture_GetWidth(texture);
    myMouseMapHeight = hge->Texture_GetHeight(texture);
    myMouseMap = hge->Texture_Lock(texture, true, 0, 0, 0, 0);
    hge->Release();
    if (myMouseMap == nullptr)
    {
        FatalError(std::string("Could not read the pixels of the tile mouse map [") + MOUSE_MAP_PATH + "]");
    }
}

TileMap::~TileMap()
{
    hgeSprite* mouseMap = myContext->mySpriteManager->GetSprite(MOUSE_MAP_PATH, false);
    if (mouseMap != nullptr)
    {
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->Texture_Unlock(mouseMap->GetTexture());
        hge->Release();
    }
    myMouseMap = nullptr;
    for (int layer = 0; layer < NR_OF_LAYERS; ++layer)
    {
        GrowingArray<VisualLayerObject*>& objects = myLayers[layer];
        for (int i = 0; i < objects.Count(); ++i)
        {
            delete objects[i];
            objects[i] = nullptr;
        }
    }
    // The entries only point into myTileBlock, so the tiles are freed with the block and must not
    // be deleted one at a time.
    myTiles.RemoveAll();
    delete[] myTileBlock;
    myTileBlock = nullptr;
}

// The order matters: the sizes are set before BuildGrid uses them, and the grid stands before
// records are placed in it by index. Tiles the file does not list keep the defaults of ResetTile.
void TileMap::Load(const std::string& aFilePath)
{
    SceneFile file;
    file.Read(aFilePath, NR_OF_LAYERS);
    myFilePath = aFilePath;
    myWidth = file.myWidth;
    myHeight = file.myHeight;
    myTileWidth = file.myTileWidth;
    myTileHeight = file.myTileHeight;
    // Picking reads the mouse map's pixel at the position within a tile cell, so the map must be
    // one cell exactly: a larger one sends most picks to the wrong tile.
    if (myMouseMapWidth != myTileWidth || myMouseMapHeight != myTileHeight)
    {
        FatalError(std::string("The tile mouse map [") + MOUSE_MAP_PATH + "] is " +
                   std::to_string(myMouseMapWidth) + " x " + std::to_string(myMouseMapHeight) +
                   " pixels, not the size of the " + std::to_string(myTileWidth) + " x " +
                   std::to_string(myTileHeight) + " tiles of [" + aFilePath + "]");
    }

    myDefaultSpritePath = file.myDefaultSpritePath;
    if (!myDefaultSpritePath.empty())
    {
        myContext->mySpriteManager->GetSprite(myDefaultSpritePath, false);
    }

    BuildGrid();

    SpriteManager& sprites = *myContext->mySpriteManager;
    for (const SceneFile::TileRecord& record : file.myTiles)
    {
        Tile& tile = *myTiles[record.myCol + record.myRow * myWidth];
        // A second record for the same tile starts again from the defaults and replaces the first.
        ResetTile(tile, record.myCol, record.myRow);
        const int type = StringToTileType(record.myType);
        tile.myZ = record.myZ;
        tile.mySpriteOffset = record.mySpriteOffset;
        tile.mySprite = LoadPicture(sprites, record.mySpritePath, aFilePath, "[tiles] / [tile]");
        tile.myType = type;
        tile.myBaseType = type;
        tile.myIsWindow = record.myIsWindow;
    }

    for (const SceneFile::ObjectRecord& record : file.myObjects)
    {
        const int index = record.myCol + record.myRow * myWidth;
        VisualLayerObject* object = new VisualLayerObject(myContext);
        object->myTileIndex = index;
        const Vector2<float> position = GetTilePosition(index);
        object->SetPosition(position.x, position.y, record.myZ);
        object->mySpriteOffset = record.mySpriteOffset;
        object->mySprite =
            LoadPicture(sprites, record.mySpritePath, aFilePath, "[layers] / [layer] / [object]");
        // A tile listed twice in a layer keeps the later object; the earlier one is not reachable
        // any more, so it goes.
        delete myLayers[record.myLayer][index];
        myLayers[record.myLayer][index] = object;
    }
}

bool TileMap::Save(std::string& aError)
{
    SpriteManager& sprites = *myContext->mySpriteManager;
    SceneFile file;
    file.myWidth = myWidth;
    file.myHeight = myHeight;
    file.myTileWidth = myTileWidth;
    file.myTileHeight = myTileHeight;
    file.myDefaultSpritePath = myDefaultSpritePath;
    for (int index = 0; index < myTiles.Count(); ++index)
    {
        const Tile& tile = *myTiles[index];
        SceneFile::TileRecord record;
        // The inverse of column + row * width: with a width of 50, index 103 is column 3, row 2.
        record.myCol = index % myWidth;
        record.myRow = index / myWidth;
        record.mySpritePath = tile.mySprite != nullptr ? sprites.GetPathOfSprite(tile.mySprite) : "";
        record.mySpriteOffset = tile.mySpriteOffset;
        record.myZ = tile.myZ;
        // A tile under a character is stored with what it is without the character.
        record.myType = TileTypeToString(tile.myType);
        if (record.myType == "character" || record.myType == "player_character")
        {
            record.myType = TileTypeToString(tile.myBaseType);
        }
        record.myIsWindow = tile.myIsWindow;
        file.myTiles.push_back(record);
    }
    for (int layer = 0; layer < NR_OF_LAYERS; ++layer)
    {
        const GrowingArray<VisualLayerObject*>& objects = myLayers[layer];
        for (int index = 0; index < objects.Count(); ++index)
        {
            const VisualLayerObject* object = objects[index];
            if (object == nullptr)
            {
                continue;
            }
            SceneFile::ObjectRecord record;
            record.myLayer = layer;
            record.myCol = index % myWidth;
            record.myRow = index / myWidth;
            record.mySpritePath =
                object->mySprite != nullptr ? sprites.GetPathOfSprite(object->mySprite) : "";
            record.mySpriteOffset = object->mySpriteOffset;
            record.myZ = object->myZ;
            file.myObjects.push_back(record);
        }
    }
    return file.Write(myFilePath, NR_OF_LAYERS, aError);
}

Tile* TileMap::GetTile(int aIndex)
{
    return myTiles[aIndex];
}

int TileMap::GetTileType(int aIndex)
{
    return myTiles[aIndex]->myType;
}

// Keeps what a tile is apart from what stands on it. An occupant type first saves the current type
// as the base type. A north wall that a character enters becomes TILE_CHARACTER over base
// TILE_NORTH_WALL, and a later call with TILE_WALKABLE brings the wall back.
void TileMap::SetTileType(int aIndex, int aType)
{
    Tile& tile = *myTiles[aIndex];
    if (IsOccupant(aType))
    {
        tile.myBaseType = tile.myType;
        tile.myType = aType;
    }
    else if (aType == TILE_WALKABLE && tile.myBaseType < TILE_WALKABLE)
    {
        tile.myType = tile.myBaseType;
    }
    else if (IsOccupant(tile.myType))
    {
        // With an occupant on the tile, a type that is no occupant takes the occupant off: the
        // base type comes back and aType itself is not stored.
        tile.myType = tile.myBaseType;
    }
    else
    {
        // Here the tile itself changes, so both types do. With the old base left behind, FindPath
        // would still test steps off this tile against its old walls.
        tile.myType = aType;
        tile.myBaseType = aType;
    }
}

// Save writes these names into the scene file. A type without a case is written as walkable, so a
// new type needs an entry here and in StringToTileType to survive saving and loading.
std::string TileMap::TileTypeToString(int aType)
{
    switch (aType)
    {
    case TILE_NORTH_WALL:
        return "north_wall";
    case TILE_WEST_WALL:
        return "west_wall";
    case TILE_SOUTH_WALL:
        return "south_wall";
    case TILE_EAST_WALL:
        return "east_wall";
    case TILE_NW_CORNER:
        return "nw_corner";
    case TILE_NE_CORNER:
        return "ne_corner";
    case TILE_SE_CORNER:
        return "se_corner";
    case TILE_SW_CORNER:
        return "sw_corner";
    case TILE_DESTROYABLE_OBJECT:
        return "destroyable_object";
    case TILE_CHARACTER:
        return "character";
    case TILE_PLAYER_CHARACTER:
        return "player_character";
    case TILE_OBJECT:
        return "object";
    case TILE_NOT_WALKABLE:
        return "not_walkable";
    case TILE_TENTACLE_BLOCKED:
        return "ST-non-walkable";
    default:
        return "walkable";
    }
}

int TileMap::StringToTileType(const std::string& aString)
{
    // The reader's names differ from the writer's for two types: "player-character" is read with
    // a hyphen, and destroyable objects are never read back (the object placement marks them).
    static const struct
    {
        const char* myName;
        int myType;
    } NAMES[] = {{"north_wall", TILE_NORTH_WALL},
                 {"west_wall", TILE_WEST_WALL},
                 {"south_wall", TILE_SOUTH_WALL},
                 {"east_wall", TILE_EAST_WALL},
                 {"nw_corner", TILE_NW_CORNER},
                 {"ne_corner", TILE_NE_CORNER},
                 {"se_corner", TILE_SE_CORNER},
                 {"sw_corner", TILE_SW_CORNER},
                 {"walkable", TILE_WALKABLE},
                 {"character", TILE_CHARACTER},
                 {"player-character", TILE_PLAYER_CHARACTER},
                 {"object", TILE_OBJECT},
                 {"not_walkable", TILE_NOT_WALKABLE},
                 {"ST-non-walkable", TILE_TENTACLE_BLOCKED}};
    for (const auto& entry : NAMES)
    {
        if (aString == entry.myName)
        {
            return entry.myType;
        }
    }
    return TILE_WALKABLE;
}

// Returns null for a position off the grid, so callers can step over the edge without testing
// first. An aType other than -1 also rejects tiles whose current type differs; a tile under a
// character does not match by its base type.
Tile* TileMap::GetTileAt(const int& aCol, const int& aRow, int aType)
{
    if (aCol < 0 || aCol >= myWidth || aRow < 0 || aRow >= myHeight)
    {
        return nullptr;
    }
    Tile* tile = myTiles[aCol + aRow * myWidth];
    if (aType != -1 && tile->myType != aType)
    {
        return nullptr;
    }
    return tile;
}

// Takes ownership of aObject and files it under its myTileIndex, which must already be set and on
// the grid. The object must not still sit in another slot, because the destructor deletes what
// each slot holds and would delete it twice.
void TileMap::SetLayerObject(int aLayer, VisualLayerObject* aObject)
{
    GrowingArray<VisualLayerObject*>& objects = myLayers[aLayer];
    VisualLayerObject*& slot = objects[aObject->myTileIndex];
    // The map owns its layer objects; one that is replaced is not reachable any more.
    if (slot != aObject)
    {
        delete slot;
    }
    slot = aObject;
}

// Pointers got from GetLayerObject for this tile are dead afterwards. The slots become null
// because SetLayerObject and the destructor delete what they find there.
void TileMap::RemoveLayerObjectsAt(int aIndex)
{
    for (int layer = 0; layer < NR_OF_LAYERS; ++layer)
    {
        VisualLayerObject*& slot = myLayers[layer][aIndex];
        delete slot;
        slot = nullptr;
    }
}

VisualLayerObject* TileMap::GetLayerObject(int aLayer, int aIndex)
{
    return myLayers[aLayer][aIndex];
}

Vector2<int> TileMap::GetColRow(const int& aIndex) const
{
    return Vector2<int>(aIndex % myWidth, aIndex / myWidth);
}

Vector2<float> TileMap::GetTilePosition(int aIndex)
{
    return myTiles[aIndex]->myPosition;
}

// Finds the tile under a world point in two steps: division gives the rectangular cell, then the
// mouse map's colour at the place inside that cell tells whether the point belongs to the cell's
// own tile or to one of the four neighbours at its corners. On false, aIndex is left as it was.
bool TileMap::PositionToTileIndex(const Vector2<float>& aWorldPoint, int& aIndex) const
{
    // The comparisons are negated so that a NaN is refused as well. A width of 0 means that no map
    // is loaded.
    if (myWidth < 1 || !(std::fabs(aWorldPoint.x) < MAX_PICK_COORDINATE) ||
        !(std::fabs(aWorldPoint.y) < MAX_PICK_COORDINATE))
    {
        return false;
    }
    // In whole pixels first, so that the offset inside the cell is exact on both sides of 0.
    const int pixelX = static_cast<int>(std::floor(aWorldPoint.x));
    const int pixelY = static_cast<int>(std::floor(aWorldPoint.y));
    const int cellX = FloorDivide(pixelX, myTileWidth);
    const int cellY = FloorDivide(pixelY, myTileHeight);
    const int offsetX = pixelX - cellX * myTileWidth;
    const int offsetY = pixelY - cellY * myTileHeight;

    // The inverse of LayoutPosition for whole cells. With tiles of 100 x 50, the point (205, 103)
    // lies in cell (2, 2) at offset (5, 3): column 4, row 0, whose position is (200, 100). A red
    // pixel there makes it column 3, row 0, at (150, 75).
    int col = cellY + cellX;
    int row = cellY - cellX;
    switch (myMouseMap[offsetX + offsetY * myMouseMapWidth])
    {
    case MOUSE_MAP_RED:
        --col;
        break;
    case MOUSE_MAP_YELLOW:
        --row;
        break;
    case MOUSE_MAP_BLUE:
        ++col;
        break;
    case MOUSE_MAP_GREEN:
        ++row;
        break;
    default:
        break;
    }
    // Tested after the corner step, which can carry a point off the grid or onto it. Column and
    // row are tested apart, because column -1 would otherwise give the index of the last tile in
    // the row above.
    if (row < 0 || row >= myHeight || col < 0 || col >= myWidth)
    {
        return false;
    }
    aIndex = col + row * myWidth;
    return true;
}

// An A* search. On success the steps are added to aPath from the goal backwards, without the
// start, so the step to take first is the last one added; aPath is not cleared. A start equal to
// the goal gives true and no steps. The start's type is not tested against aMaxType, so a
// character can leave the tile it occupies, but a goal elsewhere is tested like any tile entered.
bool TileMap::FindPath(int aStart, int aGoal, GrowingArray<PathStep>& aPath, int aMaxType, bool aFreeMove)
{
    Tile* const start = myTiles[aStart];
    const Tile* const goal = myTiles[aGoal];
    Tile* const tiles = myTileBlock;
    const int width = myWidth;
    const int height = myHeight;
    const int tileCount = width * height;
    const int goalRow = goal->myRow;
    const int goalCol = goal->myCol;
    const int straightCost = myStraightCost;
    const float straight = static_cast<float>(myStraightCost);
    const float diagonal = static_cast<float>(myDiagonalCost);
    const unsigned stamp = NextSearchStamp();
    // Counts columns plus rows to the goal at the straight cost. Without diagonals no path can be
    // cheaper, and a step changes the estimate by exactly its own cost, so a closed tile never
    // needs to be opened again.
    auto estimate = [=](const Tile& aTile)
    { return (std::abs(aTile.myRow - goalRow) + std::abs(aTile.myCol - goalCol)) * straightCost; };

    myOpenList.Reset(tileCount);
    start->mySearchStamp = stamp;
    start->myIsClosed = false;
    start->myCostSoFar = 0.0f;
    start->myParent = nullptr;
    start->myTotalCost = static_cast<float>(estimate(*start));
    start->myIsOpen = true;
    myOpenList.Push(aStart, start->myTotalCost);

    while (!myOpenList.IsEmpty())
    {
        Tile* const current = &tiles[myOpenList.Pop()];
        if (!myOpenList.IsEmpty())
        {
            // The next tile to expand is most often the one on top now: start fetching the types of
            // its neighbours while this one is expanded (the map is larger than the cache).
            const int next = myOpenList.Top();
            const int reach = aFreeMove ? 1 : 0;
            for (int rowStep = -width; rowStep <= width; rowStep += width)
            {
                for (int colStep = -1; colStep <= 1; ++colStep)
                {
                    // At the left and right edges this can name a tile of another row, which only
                    // wastes a fetch. The bounds test below keeps the address inside the block.
                    const int neighbour = next + rowStep + colStep;
                    if ((rowStep == 0 || colStep == 0 || reach != 0) && neighbour >= 0 &&
                        neighbour < tileCount)
                    {
                        __builtin_prefetch(&tiles[neighbour].myType);
                    }
                }
            }
        }
        // The goal is accepted when it comes off the heap, not when it is first reached, as a
        // cheaper way to it may turn up while it is open.
        if (current->myIndex == aGoal)
        {
            for (Tile* step = current; step->myParent != nullptr; step = step->myParent)
            {
                PathStep pathStep;
                pathStep.myPosition = step->myPosition;
                pathStep.myTileIndex = step->myIndex;
                // Steps are passed on at 10 or 15 rather than at the search's own costs: with the
                // costs set in the constructor, 10 stays 10 and a diagonal 14 becomes 15.
                pathStep.myCost = step->myLinkStepCost <= 10.0f ? 10.0f : 15.0f;
                pathStep.myTileType = step->myType;
                aPath.Add(pathStep);
            }
            return true;
        }

        // The neighbours in the order the search takes them: the reverse of GetNeighbours' order.
        // A step across a wall side is refused unless the move is free; the candidate is judged by
        // its current type, the tile left by its base type.
        const int index = current->myIndex;
        const int col = current->myCol;
        const int row = current->myRow;
        struct Step
        {
            int myIndex;
            float myCost;
            int myCandidateSide;
            int myOwnSide;
        };
        Step steps[8];
        int stepCount = 0;
        // The order helps decide which of several equally cheap paths is found, since a tile keeps
        // the first parent that reached it at a given cost. Reordering these steps can change the
        // paths.
        if (col < width - 1)
        {
            steps[stepCount++] = Step{index + 1, straight, WALL_WEST, WALL_EAST};
        }
        if (col > 0)
        {
            steps[stepCount++] = Step{index - 1, straight, WALL_EAST, WALL_WEST};
        }
        if (row < height - 1)
        {
            if (aFreeMove && col < width - 1)
            {
                steps[stepCount++] = Step{index + width + 1, diagonal, 0, 0};
            }
            if (aFreeMove && col > 0)
            {
                steps[stepCount++] = Step{index + width - 1, diagonal, 0, 0};
            }
            steps[stepCount++] = Step{index + width, straight, WALL_NORTH, WALL_SOUTH};
        }
        if (row > 0)
        {
            if (aFreeMove && col < width - 1)
            {
                steps[stepCount++] = Step{index - width + 1, diagonal, 0, 0};
            }
            if (aFreeMove && col > 0)
            {
                steps[stepCount++] = Step{index - width - 1, diagonal, 0, 0};
            }
            steps[stepCount++] = Step{index - width, straight, WALL_SOUTH, WALL_NORTH};
        }
        // For a free move both wall tests are switched off: no own sides, and a mask of 0 that
        // clears the candidate's side.
        const int baseSides = aFreeMove ? 0 : WallSides(current->myBaseType);
        const int sideMask = aFreeMove ? 0 : ~0;
        const float currentCost = current->myCostSoFar;
        for (int k = 0; k < stepCount; ++k)
        {
            const Step& step = steps[k];
            Tile& neighbour = tiles[step.myIndex];
            if (!MayEnter(neighbour.myType, aMaxType, step.myCandidateSide & sideMask, baseSides,
                          step.myOwnSide))
            {
                continue;
            }
            // Written for each admitted candidate, and by GetNeighbours too, so it says nothing
            // about the path; the cost of the step from the parent is kept in myLinkStepCost.
            neighbour.myStepCost = step.myCost;
            // The first touch in this search: flags left by an earlier one are cleared here, tile
            // by tile, instead of over the whole map at the start. The other search fields are
            // written below before they are read.
            if (neighbour.mySearchStamp != stamp)
            {
                neighbour.mySearchStamp = stamp;
                neighbour.myIsOpen = false;
                neighbour.myIsClosed = false;
            }
            else if (neighbour.myIsClosed)
            {
                continue;
            }
            const float costSoFar = currentCost + step.myCost;
            const bool wasOpen = neighbour.myIsOpen;
            if (wasOpen && !(neighbour.myCostSoFar > costSoFar))
            {
                continue;
            }
            neighbour.myCostSoFar = costSoFar;
            neighbour.myLinkStepCost = step.myCost;
            neighbour.myParent = current;
            neighbour.myIsOpen = true;
            neighbour.myTotalCost = costSoFar + static_cast<float>(estimate(neighbour));
            if (wasOpen)
            {
                // A tile's estimate is fixed within a search, so a lower cost so far cannot raise
                // the key, as Decrease requires.
                myOpenList.Decrease(step.myIndex, neighbour.myTotalCost);
            }
            else
            {
                myOpenList.Push(step.myIndex, neighbour.myTotalCost);
            }
        }
        // myIsOpen stays set after a tile is popped; the closed test comes before the open one, so
        // that does no harm.
        current->myIsClosed = true;
    }
    return false;
}

// Each search gets a new number, so a tile with another stamp counts as untouched. 0 is never
// handed out: when 4294967295 wraps to 0, the tiles are set to 0 and the count starts again at 1.
unsigned TileMap::NextSearchStamp()
{
    if (++mySearchStamp == 0)
    {
        // Once in four billion searches: no tile may keep a stamp the new count could reach.
        const int count = myTiles.Count();
        for (int i = 0; i < count; ++i)
        {
            myTiles[i]->mySearchStamp = 0;
        }
        mySearchStamp = 1;
    }
    return mySearchStamp;
}

// Adds to aOut, without clearing it, the tiles one step can enter: at most 4, or 8 in a free move.
// GetNeighbourClosestTo settles ties by this order, and FindPath lists its steps in the exact
// reverse, so the two lists must change together.
void TileMap::GetNeighbours(GrowingArray<Tile*>& aOut, Tile* aTile, int aMaxType, bool aFreeMove)
{
    const int index = aTile->myIndex;
    const int col = aTile->myCol;
    const int row = aTile->myRow;
    const int width = myWidth;
    const int baseSides = aFreeMove ? 0 : WallSides(aTile->myBaseType);
    const int sideMask = aFreeMove ? 0 : ~0;
    const float straight = static_cast<float>(myStraightCost);
    const float diagonal = static_cast<float>(myDiagonalCost);

    Tile* const* tiles = &myTiles[0];
    auto take = [&](int aIndex, float aCost, int aCandidateSide, int aOwnSide)
    {
        Tile* candidate = tiles[aIndex];
        if (MayEnter(candidate->myType, aMaxType, aCandidateSide & sideMask, baseSides, aOwnSide))
        {
            candidate->myStepCost = aCost;
            aOut.Add(candidate);
        }
    };

    if (row > 0)
    {
        take(index - width, straight, WALL_SOUTH, WALL_NORTH);
        if (aFreeMove)
        {
            if (col > 0)
            {
                take(index - width - 1, diagonal, 0, 0);
            }
            if (col < width - 1)
            {
                take(index - width + 1, diagonal, 0, 0);
            }
        }
    }
    if (row < myHeight - 1)
    {
        take(index + width, straight, WALL_NORTH, WALL_SOUTH);
        if (aFreeMove)
        {
            if (col > 0)
            {
                take(index + width - 1, diagonal, 0, 0);
            }
            if (col < width - 1)
            {
                take(index + width + 1, diagonal, 0, 0);
            }
        }
    }
    if (col > 0)
    {
        take(index - 1, straight, WALL_EAST, WALL_WEST);
    }
    if (col < width - 1)
    {
        take(index + 1, straight, WALL_WEST, WALL_EAST);
    }
}

// Moves aTile one straight step, to the enterable neighbour nearest to aGoal by columns plus rows.
// The distance of aTile itself is not compared, so the result can be farther away. On false, aTile
// is unchanged.
bool TileMap::GetNeighbourClosestTo(int aGoal, int& aTile)
{
    const Vector2<int> goal = GetColRow(aGoal);
    GrowingArray<Tile*> neighbours;
    neighbours.Init(NEIGHBOUR_CAPACITY, 1);
    GetNeighbours(neighbours, myTiles[aTile], TILE_WALKABLE, false);
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < neighbours.Count(); ++i)
    {
        const Tile& candidate = *neighbours[i];
        const int distance =
            (std::abs(candidate.myRow - goal.y) + std::abs(candidate.myCol - goal.x)) * myStraightCost;
        // At a tie the first one found stays. From (5, 5) to (7, 7), the next row and the next
        // column are both 3 tiles away, 30 each; GetNeighbours gives the row step first, so it is
        // taken.
        if (best == -1 || distance < bestDistance)
        {
            best = candidate.myIndex;
            bestDistance = distance;
        }
    }
    if (best == -1)
    {
        return false;
    }
    aTile = best;
    return true;
}

// Collects a square ring by ring, nearest first, and walls do not stop it. The start counts as the
// first ring: aRange 1 gives the start alone, aRange 3 up to 5 x 5 = 25 tiles. GetTileAt leaves
// out what is off the grid or not of type aType.
void TileMap::FloodFillTiles(const int& aStartIndex, const int& aRange, GrowingArray<Tile*>& aOut, int aType)
{
    // Off the grid, the start's column and row wrap onto real tiles far from any caller's intent.
    ASSERT(aStartIndex >= 0 && aStartIndex < myWidth * myHeight && "Flood fill from a tile off the grid");
    const Vector2<int> start = GetColRow(aStartIndex);
    auto take = [&](int aDeltaCol, int aDeltaRow)
    {
        if (Tile* tile = GetTileAt(start.x + aDeltaCol, start.y + aDeltaRow, aType))
        {
            aOut.Add(tile);
        }
    };
    take(0, 0);
    for (int k = 1; k < aRange; ++k)
    {
        take(-k, -k);
        take(0, -k);
        take(k, -k);
        take(k, 0);
        take(k, k);
        take(0, k);
        take(-k, k);
        take(-k, 0);
        // The corners and side centres are taken above; each j adds one tile in each of the eight
        // half sides, so none comes twice. Ring 3 has 8 + 2 * 8 = 24 tiles.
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

// Takes the start, then pairs of tiles at growing distance on both sides of it. Unlike in
// FloodFillTiles, aRange does not count the start: 2 gives up to 5 tiles, at 0, -1, +1, -2 and +2.
// Tiles off the grid are left out, and nothing on the way ends the line.
void TileMap::GetTilesInLine(const int& aStartIndex, const int& aRange, GrowingArray<Tile*>& aOut,
                             int aSpreadKind)
{
    const Vector2<int> start = GetColRow(aStartIndex);
    // Kinds 2 and 3 vary the column within the start's row; other kinds vary the row.
    const bool alongRow = aSpreadKind == 2 || aSpreadKind == 3;
    if (Tile* tile = GetTileAt(start.x, start.y, -1))
    {
        aOut.Add(tile);
    }
    for (int k = 1; k <= aRange; ++k)
    {
        const int col = alongRow ? k : 0;
        const int row = alongRow ? 0 : k;
        if (Tile* tile = GetTileAt(start.x - col, start.y - row, -1))
        {
            aOut.Add(tile);
        }
        if (Tile* tile = GetTileAt(start.x + col, start.y + row, -1))
        {
            aOut.Add(tile);
        }
    }
}

void TileMap::FogAllTiles()
{
    for (int i = 0; i < myTiles.Count(); ++i)
    {
        myTiles[i]->myIsFogged = true;
    }
}

void TileMap::ClearFogAllTiles()
{
    for (int i = 0; i < myTiles.Count(); ++i)
    {
        myTiles[i]->myIsFogged = false;
    }
}

bool TileMap::IsTileFogged(int aIndex)
{
    return myTiles[aIndex]->myIsFogged;
}

// Clears fog from the tiles within FOG_RADIUS that the character has in sight. It never puts fog
// back, so tiles seen earlier stay clear when the character moves on.
void TileMap::UpdateFogAround(Character& aCharacter)
{
    // A character off the grid (index -1: not placed yet) would clear fog across the map.
    ASSERT(aCharacter.myTileIndex >= 0 && aCharacter.myTileIndex < myWidth * myHeight &&
           "Fog cleared around a character off the grid");
    const Vector2<int> centre = GetColRow(aCharacter.myTileIndex);
    const int firstCol = centre.x - FOG_RADIUS < 0 ? 0 : centre.x - FOG_RADIUS;
    const int lastCol = centre.x + FOG_RADIUS > myWidth - 1 ? myWidth - 1 : centre.x + FOG_RADIUS;
    const int firstRow = centre.y - FOG_RADIUS < 0 ? 0 : centre.y - FOG_RADIUS;
    const int lastRow = centre.y + FOG_RADIUS > myHeight - 1 ? myHeight - 1 : centre.y + FOG_RADIUS;
    for (int col = firstCol; col <= lastCol; ++col)
    {
        for (int row = firstRow; row <= lastRow; ++row)
        {
            Tile& tile = *myTiles[col + row * myWidth];
            // Tested first, so that no line of sight is worked out for a tile that is already
            // clear.
            if (!tile.myIsFogged)
            {
                continue;
            }
            const float deltaCol = static_cast<float>(col - centre.x);
            const float deltaRow = static_cast<float>(row - centre.y);
            // Cuts the square window to a circle: 7 columns and 7 rows away is about 9.9 and
            // stays, 8 and 7 is about 10.6 and is skipped.
            if (std::sqrt(deltaCol * deltaCol + deltaRow * deltaRow) > static_cast<float>(FOG_RADIUS))
            {
                continue;
            }
            if (aCharacter.HasLineOfSight(tile.myPosition + SIGHT_POINT_OFFSET, *this))
            {
                tile.myIsFogged = false;
            }
        }
    }
}

// Needs the width and height to be set. Each layer is made as long as the grid and filled with
// null, so a tile index is valid in every layer before any object is placed.
void TileMap::BuildGrid()
{
    const int count = myWidth * myHeight;
    myTiles.Init(count, ARRAY_GROWTH);
    // One block for all tiles: the path search and the fog sweep over them in index order.
    myTileBlock = new Tile[count];
    for (int layer = 0; layer < NR_OF_LAYERS; ++layer)
    {
        myLayers[layer].Init(count, ARRAY_GROWTH);
    }
    for (int i = 0; i < count; ++i)
    {
        Tile* tile = &myTileBlock[i];
        tile->myContext = myContext;
        myTiles.Add(tile);
        for (int layer = 0; layer < NR_OF_LAYERS; ++layer)
        {
            myLayers[layer].Add(nullptr);
        }
    }
    for (int col = 0; col < myWidth; ++col)
    {
        for (int row = 0; row < myHeight; ++row)
        {
            ResetTile(*myTiles[col + row * myWidth], col, row);
        }
    }
}

// Turns a tile into a plain walkable one at its grid place, both for a fresh grid and before Load
// applies a record. myContext is left alone, as BuildGrid sets it.
void TileMap::ResetTile(Tile& aTile, int aCol, int aRow)
{
    aTile.myPosition = LayoutPosition(aCol, aRow);
    aTile.myZ = TILE_Z;
    aTile.mySpriteOffset = Vector2<float>(0.0f, 0.0f);
    aTile.myIndex = aCol + aRow * myWidth;
    aTile.myRow = aRow;
    aTile.myCol = aCol;
    aTile.mySprite = nullptr;
    aTile.myIsOpen = false;
    aTile.myIsClosed = false;
    aTile.myColour = PLAIN_COLOUR;
    aTile.myParent = nullptr;
    aTile.myType = TILE_WALKABLE;
    aTile.myBaseType = TILE_WALKABLE;
    aTile.myIsWindow = false;
}

// Gives the top-left corner of a tile's cell: a column step goes half a tile right and down, a row
// step half a tile left and down. With tiles of 100 x 50, column 3, row 1 lies at (100, 100). The
// halves are whole pixels while PositionToTileIndex divides by the full size, so the two agree
// only for even tile sizes.
Vector2<float> TileMap::LayoutPosition(int aCol, int aRow) const
{
    const int halfWidth = myTileWidth / 2;
    const int halfHeight = myTileHeight / 2;
    return Vector2<float>(static_cast<float>(halfWidth * (aCol - aRow)),
                          static_cast<float>(halfHeight * (aCol + aRow)));
}

// The renderer is made for this one call, so nothing that must last from frame to frame can be
// kept in it; the same holds for the two methods below.
void TileMap::Render()
{
    TileMapRenderer(myContext, *this).Render();
}

void TileMap::RenderDebugGrid()
{
    TileMapRenderer(myContext, *this).RenderDebugGrid();
}

void TileMap::GetVisibleWindow(int& aFirstColumn, int& aFirstRow, int& aColumnCount, int& aRowCount)
{
    TileMapRenderer(myContext, *this).GetVisibleWindow(aFirstColumn, aFirstRow, aColumnCount, aRowCount);
}
