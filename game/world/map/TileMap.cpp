/*
 * Fills the grid from a scene file, keeps tile types and layer objects up to date while the scene
 * runs, and turns the grid back into file records on saving. Load must come first: it sets the
 * sizes that every index and position calculation reads, then builds plain tiles and lays the
 * file's records over them. Later type changes go through the two setters, which also tell the
 * path finder. Area, fog and drawing calls go to helpers built on the spot, while the picker and
 * the path finder are members that live as long as the map.
 */
#include "map/TileMap.h"

#include "Assert.h"
#include "FatalError.h"
#include "core/GameContext.h"
#include "hgeSprite.h"
#include "map/FogOfWar.h"
#include "map/SceneFile.h"
#include "map/TileAreas.h"
#include "map/TileMapRenderer.h"
#include "objects/VisualLayerObject.h"
#include "render/SpriteManager.h"

namespace
{
// A picture of the map; one that does not load leaves its tile or object without a picture, as
// the map has always done, and the sprite cache tells the designer which file named it.
hgeSprite* LoadPicture(SpriteManager& aSprites, const std::string& aPath, const platform::DataOrigin& aOrigin)
{
    return aPath.empty() ? nullptr : aSprites.GetSprite(aPath, false, aOrigin);
}

const int ARRAY_GROWTH = 10;
const float TILE_Z = 64.0f;
const DWORD PLAIN_COLOUR = 0xFFFFFFFF;

// The types that stand on a tile for a time, not those that describe the tile itself. SetTileType
// keeps the covered type in the base type for exactly these.
bool IsOccupant(int aType)
{
    return aType == TILE_DESTROYABLE_OBJECT || aType == TILE_CHARACTER || aType == TILE_PLAYER_CHARACTER;
}

} // namespace

// The map starts with no tiles and zero sizes; the path finder only gets its reference here and is
// told of the grid at the end of Load. The step costs are whole numbers in about the ratio of a
// square's side to its diagonal: 10 times the root of 2 is 14.14, kept as 14.
TileMap::TileMap(GameContext* aContext)
    : myContext(aContext), myTiles(), myLayers(), myDefaultSpritePath(), myFilePath(), myWidth(0),
      myHeight(0), myTileWidth(0), myTileHeight(0), myStraightCost(10), myDiagonalCost(14),
      myTileBlock(nullptr), myPicker(aContext), myPathFinder(*this)
{
}

// Layer objects were allocated one by one and are deleted one by one; empty slots are null, which
// delete accepts. The tiles came from a single new[], so the pointers in myTiles are only dropped
// and the block is freed whole.
TileMap::~TileMap()
{
    for (int layer = 0; layer < NR_OF_LAYERS; ++layer)
    {
        GrowingArray<VisualLayerObject*>& objects = myLayers[layer];
        for (int i = 0; i < objects.Count(); ++i)
        {
            delete objects[i];
            objects[i] = nullptr;
        }
    }
    myTiles.RemoveAll();
    delete[] myTileBlock;
    myTileBlock = nullptr;
}

// The order matters: the sizes are copied before BuildGrid, which computes the tile count and
// positions from them, and the grid exists before any record is placed. SceneFile has already
// stopped the program on a position off the grid, so the records index the arrays without a test.
void TileMap::Load(const std::string& aFilePath)
{
    SceneFile file;
    file.Read(aFilePath, NR_OF_LAYERS);
    myFilePath = aFilePath;
    myWidth = file.myWidth;
    myHeight = file.myHeight;
    myTileWidth = file.myTileWidth;
    myTileHeight = file.myTileHeight;
    myPicker.CheckCellSize(myTileWidth, myTileHeight, aFilePath);

    myDefaultSpritePath = file.myDefaultSpritePath;
    if (!myDefaultSpritePath.empty())
    {
        // The returned picture is not given to any tile: one the file doesn't list keeps the null
        // picture from BuildGrid.
        myContext->mySpriteManager->GetSprite(myDefaultSpritePath, false, file.myDefaultSpriteOrigin);
    }

    BuildGrid();

    SpriteManager& sprites = *myContext->mySpriteManager;
    for (const SceneFile::TileRecord& record : file.myTiles)
    {
        Tile& tile = *myTiles[record.myCol + record.myRow * myWidth];
        // Starts the tile again from its plain state, so a tile listed twice ends up with the
        // later record alone.
        ResetTile(tile, record.myCol, record.myRow);
        const int type = StringToTileType(record.myType);
        tile.myZ = record.myZ;
        tile.mySpriteOffset = record.mySpriteOffset;
        tile.mySprite = LoadPicture(sprites, record.mySpritePath, record.mySpriteOrigin);
        // Both types are written directly, not through SetTileType, whose marking rule would
        // depend on what the tile held before. The path finder hears of all tiles at once at the
        // end.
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
        object->mySprite = LoadPicture(sprites, record.mySpritePath, record.mySpriteOrigin);
        // A tile listed twice in a layer keeps the later object; the earlier one is not reachable
        // any more, so it goes.
        delete myLayers[record.myLayer][index];
        myLayers[record.myLayer][index] = object;
    }
    // Comes last, when sizes and tile types have their loaded values; the direct writes above did
    // not notify the path finder.
    myPathFinder.MapLoaded();
}

// Writes a record for every tile, also those the loaded file did not list, but only for layer
// slots that hold an object. Fog, traps and highlight colours are not part of the records, so they
// are not saved.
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
        // Takes the index apart again: with a width of 20, column 3 of row 2 has index 3 + 2 * 20
        // = 43, and 43 % 20 gives 3 while 43 / 20 gives 2.
        record.myCol = index % myWidth;
        record.myRow = index / myWidth;
        record.mySpritePath = tile.mySprite != nullptr ? sprites.GetPathOfSprite(tile.mySprite) : "";
        record.mySpriteOffset = tile.mySpriteOffset;
        record.myZ = tile.myZ;
        // A tile under a character is stored with what it is without the character.
        record.myType = TileTypeToString(tile.myType);
        // These are the writer's spellings, as returned by TileTypeToString, so a name changed
        // there has to change here too. Destroyable objects are not swapped and go out under their
        // own name.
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

// The index must lie between 0 and width * height - 1; GetTileAt is the lookup that answers null
// for a place off the grid. Changing a type through the returned pointer bypasses the notice to
// the path finder that the setters give.
Tile* TileMap::GetTile(int aIndex)
{
    return myTiles[aIndex];
}

int TileMap::GetTileType(int aIndex)
{
    return myTiles[aIndex]->myType;
}

// The branches are tried in order. A character on a north wall tile makes the type character and
// the base north wall; setting walkable afterwards takes the second branch and the wall returns.
// That branch also holds for a wall nobody stands on, which therefore stays a wall; SetTileTypes
// is the way to open it.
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
        // The requested type is dropped here: setting not walkable on a tile with a character
        // gives back the base type, and a second call is needed to make it not walkable.
        tile.myType = tile.myBaseType;
    }
    else
    {
        tile.myType = aType;
        tile.myBaseType = aType;
    }
    // Reached from every branch, even when the type came out the same, so no change made here goes
    // unannounced to the path finder.
    myPathFinder.TileChanged(aIndex);
}

void TileMap::SetTileTypes(int aIndex, int aType, int aBaseType)
{
    Tile& tile = *myTiles[aIndex];
    tile.myType = aType;
    tile.myBaseType = aBaseType;
    myPathFinder.TileChanged(aIndex);
}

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
    // Covers walkable itself and any value without a case of its own.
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
    // The comparison is exact, including case; a name that isn't in the table becomes walkable
    // without an error.
    for (const auto& entry : NAMES)
    {
        if (aString == entry.myName)
        {
            return entry.myType;
        }
    }
    return TILE_WALKABLE;
}

Tile* TileMap::GetTileAt(const int& aCol, const int& aRow, int aType)
{
    // Column and row are tested apart because a bad column can still give a valid index: with a
    // width of 20, column 20 of row 1 gives 40, which is column 0 of row 2.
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

// The slot comes from the object's own myTileIndex, which must be set before the call. The map
// takes over the object and deletes it later, so the caller must not.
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

void TileMap::RemoveLayerObjectsAt(int aIndex)
{
    for (int layer = 0; layer < NR_OF_LAYERS; ++layer)
    {
        VisualLayerObject*& slot = myLayers[layer][aIndex];
        delete slot;
        // Without the null, the destructor would delete the object a second time and Save would
        // read it.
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

bool TileMap::PositionToTileIndex(const Vector2<float>& aWorldPoint, int& aIndex) const
{
    return myPicker.PositionToTileIndex(*this, aWorldPoint, aIndex);
}

bool TileMap::FindPath(int aStart, int aGoal, GrowingArray<PathStep>& aPath, int aMaxType, bool aFreeMove)
{
    return myPathFinder.FindPath(aStart, aGoal, aPath, aMaxType, aFreeMove);
}

void TileMap::GetNeighbours(GrowingArray<Tile*>& aOut, Tile* aTile, int aMaxType, bool aFreeMove)
{
    myPathFinder.GetNeighbours(aOut, aTile, aMaxType, aFreeMove);
}

bool TileMap::GetNeighbourClosestTo(int aGoal, int& aTile)
{
    return myPathFinder.GetNeighbourClosestTo(aGoal, aTile);
}

void TileMap::FloodFillTiles(const int& aStartIndex, const int& aRange, GrowingArray<Tile*>& aOut, int aType)
{
    // The helper lives for this one call and works on the map through the reference, so it always
    // sees the current tiles.
    TileAreas(*this).FloodFillTiles(aStartIndex, aRange, aOut, aType);
}

void TileMap::GetTilesInLine(const int& aStartIndex, const int& aRange, GrowingArray<Tile*>& aOut,
                             int aSpreadKind)
{
    TileAreas(*this).GetTilesInLine(aStartIndex, aRange, aOut, aSpreadKind);
}

void TileMap::FogAllTiles()
{
    FogOfWar(*this).FogAllTiles();
}

void TileMap::ClearFogAllTiles()
{
    FogOfWar(*this).ClearFogAllTiles();
}

bool TileMap::IsTileFogged(int aIndex)
{
    return FogOfWar(*this).IsTileFogged(aIndex);
}

void TileMap::UpdateFogAround(int aTileIndex, const SightTest& aSees)
{
    FogOfWar(*this).UpdateFogAround(aTileIndex, aSees);
}

// Needs the sizes from Load and runs once per map, as it takes a new block without freeing an
// earlier one.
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
    // Adding in index order keeps myTiles[i] pointing at myTileBlock[i], so both ways of reaching
    // the tiles agree. Each layer gets a null per tile, so that every tile index is a valid slot
    // before any object is placed.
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

// Leaves the fog flag, the trap flag and the path costs alone; after BuildGrid these still have
// the Tile constructor's values, so a new map starts fully fogged and without traps.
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

// A step along a row moves half a tile right and down, a step along a column half a tile left and
// down. With tiles of 64 by 32, column 3 of row 1 lies at 32 * (3 - 1) = 64 and 16 * (3 + 1) = 64.
// Columns smaller than the row give a negative x. The halves are whole numbers, so an odd size
// loses its last unit.
Vector2<float> TileMap::LayoutPosition(int aCol, int aRow) const
{
    const int halfWidth = myTileWidth / 2;
    const int halfHeight = myTileHeight / 2;
    return Vector2<float>(static_cast<float>(halfWidth * (aCol - aRow)),
                          static_cast<float>(halfHeight * (aCol + aRow)));
}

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
