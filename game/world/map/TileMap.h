#pragma once
// The scene's isometric grid. A rectangle of Tile records addressed by one index (column + row
// times the width), each with its world position, picture, type, fog flag and the scratch data
// of the path search; beside them two decoration layers with one object slot per tile (0 the
// walls, 1 the other visuals). The map turns between indices, columns and rows and world points,
// loads and saves itself through its scene file, and is the one door to the parts that work on
// the grid, each in its own class: the tile under a world point (TilePicker), the A* path search
// (PathFinder), the square and line area queries (TileAreas), the fog of war (FogOfWar) and the
// drawing (TileMapRenderer).
//
// The Scene owns one map. The scene loader fills it from the scene folder's scene.xml on the
// scene-loading thread before the scene runs; from then on it is used on the main thread only
// (characters, objects, doors, abilities, events and the editor change tiles through it).
#include "HGE.h"
#include "containers/GrowingArray.h"
#include "containers/StaticArray.h"
#include "containers/Vector2.h"
#include "map/FogOfWar.h"
#include "map/PathFinder.h"
#include "map/PathStep.h"
#include "map/Tile.h"
#include "map/TilePicker.h"

#include <string>
#include <vector>

class GameContext;
class VisualLayerObject;

class TileMap
{
public:
    static const int NR_OF_LAYERS = 2;

    // The picker takes the mouse map from the sprite cache and locks its pixels for reading; a
    // missing mouse map stops the program.
    explicit TileMap(GameContext* aContext);
    ~TileMap();

    // Builds the tiles and layers from a scene file; once per map.
    void Load(const std::string& aFilePath);
    // Writes the map as it is now back to the file it was loaded from; false, with the error's
    // text in aError, when the file cannot be written whole (the old one is left as it was).
    bool Save(std::string& aError);

    Tile* GetTile(int aIndex);
    int GetTileType(int aIndex);
    // The marking rule: an occupant (9, 11, 12) remembers what it covers, walkable brings a
    // covered wall back, anything set on an occupied tile only frees it.
    void SetTileType(int aIndex, int aType);
    // Both types as given, without the marking rule: for the writers that decide both themselves
    // (the editor's paint, a door, the tentacles).
    void SetTileTypes(int aIndex, int aType, int aBaseType);
    static std::string TileTypeToString(int aType);
    static int StringToTileType(const std::string& aString);
    // Null outside the grid, or when aType is not -1 and the tile's type differs.
    Tile* GetTileAt(const int& aCol, const int& aRow, int aType);

    // Editor: the object goes into the slot of its own tile index; an object already there is
    // left as it is.
    void SetLayerObject(int aLayer, VisualLayerObject* aObject);
    void RemoveLayerObjectsAt(int aIndex);
    VisualLayerObject* GetLayerObject(int aLayer, int aIndex);

    // x the column, y the row.
    Vector2<int> GetColRow(const int& aIndex) const;
    Vector2<float> GetTilePosition(int aIndex);
    // True, with aIndex set, when the world point lies on a tile of the grid.
    bool PositionToTileIndex(const Vector2<float>& aWorldPoint, int& aIndex) const;

    // A* from aStart to aGoal over tiles of type 0..aMaxType; four directions respecting the
    // walls, or with aFreeMove eight directions through them. Appends the path, goal first and
    // the start left out, and returns true; false, leaving aPath untouched, when there is none.
    bool FindPath(int aStart, int aGoal, GrowingArray<PathStep>& aPath, int aMaxType, bool aFreeMove);
    void GetNeighbours(GrowingArray<Tile*>& aOut, Tile* aTile, int aMaxType, bool aFreeMove);
    // The walkable neighbour of tile aTile nearest to aGoal by grid distance; the earliest in
    // neighbour order wins a tie.
    bool GetNeighbourClosestTo(int aGoal, int& aTile);

    // The square of side 2 * aRange - 1 around the start, centre first, then ring by ring.
    void FloodFillTiles(const int& aStartIndex, const int& aRange, GrowingArray<Tile*>& aOut, int aType);
    // The start and aRange tiles to either side: along the row for spread kinds 2 and 3, else
    // along the column.
    void GetTilesInLine(const int& aStartIndex, const int& aRange, GrowingArray<Tile*>& aOut,
                        int aSpreadKind);

    void FogAllTiles();
    void ClearFogAllTiles();
    bool IsTileFogged(int aIndex);
    // Unfogs the tiles within ten tiles of aTileIndex that aSees reaches: a character's tile and
    // its line of sight.
    void UpdateFogAround(int aTileIndex, const SightTest& aSees);

    // Queues the tiles and layer objects that can be on screen (TileMapRenderer).
    void Render();
    // The editor's overlay: type, column and row of every visible tile.
    void RenderDebugGrid();
    void GetVisibleWindow(int& aFirstColumn, int& aFirstRow, int& aColumnCount, int& aRowCount);

    int GetWidth() const { return myWidth; }
    int GetHeight() const { return myHeight; }
    int GetTileWidth() const { return myTileWidth; }
    int GetTileHeight() const { return myTileHeight; }
    const std::string& GetFilePath() const { return myFilePath; }
    const std::string& GetDefaultSpritePath() const { return myDefaultSpritePath; }
    int GetStraightCost() const { return myStraightCost; }
    int GetDiagonalCost() const { return myDiagonalCost; }
    // The tiles in index order, one block of width x height; null before Load.
    Tile* GetTiles() { return myTileBlock; }

private:
    TileMap(const TileMap&) = delete;
    TileMap& operator=(const TileMap&) = delete;

    void BuildGrid();
    void ResetTile(Tile& aTile, int aCol, int aRow);
    Vector2<float> LayoutPosition(int aCol, int aRow) const;

    GameContext* myContext;
    GrowingArray<Tile*> myTiles;
    StaticArray<GrowingArray<VisualLayerObject*>, NR_OF_LAYERS> myLayers;
    std::string myDefaultSpritePath;
    std::string myFilePath;
    int myWidth;
    int myHeight;
    int myTileWidth;
    int myTileHeight;
    int myStraightCost;
    int myDiagonalCost;
    // The tiles' storage; myTiles points into it.
    Tile* myTileBlock;
    TilePicker myPicker;
    PathFinder myPathFinder;
};
