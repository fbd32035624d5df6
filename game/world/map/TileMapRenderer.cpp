/*
 * Turns the part of an isometric grid near the camera's view into render list entries. Render and
 * RenderDebugGrid both go through ForEachVisibleTile, which gets a block of columns and rows from
 * GetVisibleWindow, drops what falls outside the grid and hands each remaining tile index to a
 * lambda. RenderTile and the visual layer take their fog colour from the tile's own flag, while
 * WallColour may also ask the neighbouring tiles. The camera must already stand where this frame
 * needs it, since both the window and the screen positions come from it.
 */
#include "map/TileMapRenderer.h"

#include "camera/Camera.h"
#include "core/GameContext.h"
#include "hgeFont.h"
#include "map/TileMap.h"
#include "objects/VisualLayerObject.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

#include <string>

namespace
{
const int WALL_LAYER = 0;
const int VISUAL_LAYER = 1;
const float DEBUG_TEXT_BOX = 5000.0f;

// The cast cuts towards zero, so this rounds properly only from 0 up: 6.4 gives 6 and 9.6 gives
// 10.
int RoundHalfUp(float aValue)
{
    return static_cast<int>(aValue + 0.5f);
}

int DebugTypeColour(int aType)
{
    // Relies on the wall and corner types being the unbroken run 0 to 7 in TileType.
    if (aType >= TILE_NORTH_WALL && aType <= TILE_SW_CORNER)
    {
        return 3;
    }
    switch (aType)
    {
    case TILE_NOT_WALKABLE:
    case TILE_TENTACLE_BLOCKED:
        return 1;
    case TILE_OBJECT:
    case TILE_DESTROYABLE_OBJECT:
        return 4;
    case TILE_PLAYER_CHARACTER:
        return 5;
    case TILE_CHARACTER:
        return 6;
    default:
        return 2;
    }
}
} // namespace

TileMapRenderer::TileMapRenderer(GameContext* aContext, TileMap& aTileMap)
    : myContext(aContext), myTileMap(aTileMap)
{
}

bool TileMapRenderer::Probe(int aX, int aY, int& aIndex) const
{
    const Vector2<float> world =
        myContext->myCamera->ScreenToWorld(Vector2<float>(static_cast<float>(aX), static_cast<float>(aY)));
    return myTileMap.PositionToTileIndex(world, aIndex);
}

void TileMapRenderer::GetVisibleWindow(int& aFirstColumn, int& aFirstRow, int& aColumnCount, int& aRowCount)
{
    // The tile sizes are also the probe steps below, so they must be above 0 or the loops would
    // not advance.
    const int tileWidth = myTileMap.GetTileWidth();
    const int tileHeight = myTileMap.GetTileHeight();
    const Vector2<float> screen = myContext->myCamera->GetScreenSize();
    // With 160 x 80 tiles on a 1024 x 768 screen this gives 2 * 6 + 6 = 18 columns and 2 * 10 = 20
    // rows. The counts may run past the grid; ForEachVisibleTile skips the excess.
    aColumnCount = 2 * RoundHalfUp(screen.x / tileWidth) + 6;
    aRowCount = 2 * RoundHalfUp(screen.y / tileHeight);

    int first = 0;
    bool found = false;
    // Searches line by line from the top left for the first point that hits a tile. Only the first
    // line starts half a tile in; the later ones start at x = 0.
    for (int y = tileHeight / 2, x = tileWidth / 2; !found && y <= PROBE_HEIGHT; y += tileHeight, x = 0)
    {
        for (; x <= PROBE_WIDTH; x += tileWidth)
        {
            if (Probe(x, y, first))
            {
                found = true;
                break;
            }
        }
    }
    if (!found)
    {
        first = 0;
    }

    int last = myTileMap.GetWidth() - 1;
    found = false;
    // The second search goes down each screen column before stepping left, so it settles on the
    // rightmost probed column that hits a tile, at its highest hit.
    for (int x = RIGHT_PROBE_X; !found && x >= 0; x -= tileWidth)
    {
        for (int y = 0; y <= PROBE_HEIGHT; y += tileHeight)
        {
            if (Probe(x, y, last))
            {
                found = true;
                break;
            }
        }
    }
    if (!found)
    {
        // The last tile of row 0, so that the window starts at row 0 when no probe hits the map.
        last = myTileMap.GetWidth() - 1;
    }

    // One cell to the right is column + 1 and row - 1, one cell down is column + 1 and row + 1.
    // Columns are therefore lowest at the top left and rows at the top right, which is why each
    // start comes from a different probe. Both then step back by one, but not below 0.
    aFirstColumn = myTileMap.GetColRow(first).x;
    if (aFirstColumn > 0)
    {
        --aFirstColumn;
    }
    aFirstRow = myTileMap.GetColRow(last).y;
    if (aFirstRow > 0)
    {
        --aFirstRow;
    }
}

template <typename Visit> void TileMapRenderer::ForEachVisibleTile(Visit aVisit)
{
    int firstColumn = 0;
    int firstRow = 0;
    int columnCount = 0;
    int rowCount = 0;
    GetVisibleWindow(firstColumn, firstRow, columnCount, rowCount);
    const int width = myTileMap.GetWidth();
    const int height = myTileMap.GetHeight();
    for (int a = 0; a < columnCount; ++a)
    {
        const int column = firstColumn + a;
        // A column past the edge would wrap onto the next row's tiles.
        if (column < 0 || column >= width)
        {
            continue;
        }
        for (int b = 0; b < rowCount; ++b)
        {
            const int row = firstRow + b;
            // A row outside the grid would give an index outside the map's tiles, and the visitors
            // use the tile without a null check.
            if (row < 0 || row >= height)
            {
                continue;
            }
            aVisit(row * width + column);
        }
    }
}

void TileMapRenderer::Render()
{
    ForEachVisibleTile(
        [this](int aIndex)
        {
            const Tile& tile = *myTileMap.GetTile(aIndex);
            RenderTile(tile);
            if (VisualLayerObject* wall = myTileMap.GetLayerObject(WALL_LAYER, aIndex))
            {
                wall->RenderSprite(WallColour(aIndex), false);
            }
            if (VisualLayerObject* visual = myTileMap.GetLayerObject(VISUAL_LAYER, aIndex))
            {
                visual->RenderSprite(tile.myIsFogged ? FOG_TINT : PLAIN, false);
            }
        });
}

void TileMapRenderer::RenderDebugGrid()
{
    ForEachVisibleTile([this](int aIndex) { RenderTileDebugText(*myTileMap.GetTile(aIndex)); });
}

bool TileMapRenderer::IsNeighbourFogged(int aIndex, int aDeltaColumn, int aDeltaRow)
{
    const Vector2<int> colRow = myTileMap.GetColRow(aIndex);
    const int column = colRow.x + aDeltaColumn;
    const int row = colRow.y + aDeltaRow;
    // Only the far edges are tested, so the offsets must not be negative; WallColour passes just 0
    // and 1. In a map 10 wide, index 19 is column 9, row 1: its east neighbour would be column 10,
    // so the tile's own fog is used.
    if (column >= myTileMap.GetWidth() || row >= myTileMap.GetHeight())
    {
        return myTileMap.GetTile(aIndex)->myIsFogged;
    }
    return myTileMap.GetTile(row * myTileMap.GetWidth() + column)->myIsFogged;
}

DWORD TileMapRenderer::WallColour(int aIndex)
{
    const Tile& tile = *myTileMap.GetTile(aIndex);
    // A character on the tile replaces myType with its own mark, so the wall is then recognised by
    // myBaseType. Otherwise the wall's tint would change as someone walked past it.
    const int type =
        tile.myType == TILE_CHARACTER || tile.myType == TILE_PLAYER_CHARACTER ? tile.myBaseType : tile.myType;
    bool tinted = false;
    switch (type)
    {
    case TILE_EAST_WALL:
        tinted = IsNeighbourFogged(aIndex, 1, 0);
        break;
    case TILE_SOUTH_WALL:
        tinted = IsNeighbourFogged(aIndex, 0, 1);
        break;
    case TILE_NE_CORNER:
        // A corner stays untinted as long as its own tile or a tile it faces is clear, whereas an
        // east or south wall follows the facing tile alone.
        tinted = tile.myIsFogged && IsNeighbourFogged(aIndex, 1, 0);
        break;
    case TILE_SE_CORNER:
        tinted = tile.myIsFogged && IsNeighbourFogged(aIndex, 1, 0) && IsNeighbourFogged(aIndex, 0, 1);
        break;
    case TILE_SW_CORNER:
        tinted = tile.myIsFogged && IsNeighbourFogged(aIndex, 0, 1);
        break;
    default:
        tinted = tile.myIsFogged;
        break;
    }
    return tinted ? FOG_TINT : PLAIN;
}

void TileMapRenderer::RenderTile(const Tile& aTile)
{
    if (aTile.mySprite == nullptr)
    {
        return;
    }
    const Vector2<float> screen = myContext->myCamera->WorldToScreen(aTile.myPosition);
    DWORD colour = aTile.myColour;
    if (aTile.myIsFogged)
    {
        // Any colour other than PLAIN counts as a highlight; under fog they all become the same
        // highlight tint.
        colour = aTile.myColour == PLAIN ? FOG_TINT : FOG_HIGHLIGHT_TINT;
    }
    // The further down the screen, the smaller the depth: with myZ 0, y = 300 gives -200 and y =
    // 400 gives -300.
    const int depth = static_cast<int>(100.0f - screen.y + aTile.myZ);
    myContext->myRenderList->Add(
        RenderObject(screen + aTile.mySpriteOffset, aTile.mySprite, depth, 0.0f, colour, 1.0f));
}

void TileMapRenderer::RenderTileDebugText(const Tile& aTile)
{
    const Vector2<float> screen = myContext->myCamera->WorldToScreen(aTile.myPosition);
    RenderList& list = *myContext->myRenderList;
    list.AddText(HGETEXT_LEFT,
                 RenderObject(TileMap::TileTypeToString(aTile.myType), screen + Vector2<float>(40.0f, 5.0f),
                              DEBUG_TEXT_DEPTH, PLAIN, DEBUG_TEXT_BOX, DEBUG_TEXT_BOX, 1.0f),
                 DebugTypeColour(aTile.myType));
    list.AddText(HGETEXT_LEFT,
                 RenderObject(std::to_string(aTile.myCol) + " " + std::to_string(aTile.myRow),
                              screen + Vector2<float>(40.0f, 20.0f), DEBUG_TEXT_DEPTH, PLAIN, DEBUG_TEXT_BOX,
                              DEBUG_TEXT_BOX, 1.0f),
                 0);
    if (aTile.myIsWindow)
    {
        list.AddText(HGETEXT_LEFT,
                     RenderObject(std::string("W"), screen + Vector2<float>(80.0f, 20.0f), DEBUG_TEXT_DEPTH,
                                  PLAIN, DEBUG_TEXT_BOX, DEBUG_TEXT_BOX, 1.0f),
                     1);
    }
}
