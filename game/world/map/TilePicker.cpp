#include "map/TilePicker.h"

#include "FatalError.h"
#include "core/GameContext.h"
#include "hgeSprite.h"
#include "map/TileMap.h"
#include "render/SpriteManager.h"

#include <cmath>

namespace
{
const char* const MOUSE_MAP_PATH = "Data\\Tiles\\Placeholder\\color_tile.dds";

// The corner colours of the mouse map and the neighbour each one stands for.
const DWORD MOUSE_MAP_RED = 0xFFFF0000;    // top-left: column - 1
const DWORD MOUSE_MAP_YELLOW = 0xFFFFFF00; // top-right: row - 1
const DWORD MOUSE_MAP_BLUE = 0xFF0000FF;   // bottom-right: column + 1
const DWORD MOUSE_MAP_GREEN = 0xFF00FF00;  // bottom-left: row + 1

// Far beyond any map; keeps the cell arithmetic of a wild point inside int.
const float MAX_PICK_COORDINATE = 1.0e8f;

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

TilePicker::TilePicker(GameContext* aContext)
    : myContext(aContext), myMouseMap(nullptr), myMouseMapWidth(0), myMouseMapHeight(0)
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

TilePicker::~TilePicker()
{
    hgeSprite* mouseMap = myContext->mySpriteManager->GetSprite(MOUSE_MAP_PATH, false);
    if (mouseMap != nullptr)
    {
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->Texture_Unlock(mouseMap->GetTexture());
        hge->Release();
    }
    myMouseMap = nullptr;
}

void TilePicker::CheckCellSize(int aTileWidth, int aTileHeight, const std::string& aFilePath) const
{
    // Picking reads the mouse map's pixel at the position within a tile cell, so the map must be
    // one cell exactly: a larger one sends most picks to the wrong tile.
    if (myMouseMapWidth != aTileWidth || myMouseMapHeight != aTileHeight)
    {
        FatalError(std::string("The tile mouse map [") + MOUSE_MAP_PATH + "] is " +
                   std::to_string(myMouseMapWidth) + " x " + std::to_string(myMouseMapHeight) +
                   " pixels, not the size of the " + std::to_string(aTileWidth) + " x " +
                   std::to_string(aTileHeight) + " tiles of [" + aFilePath + "]");
    }
}

bool TilePicker::PositionToTileIndex(const TileMap& aMap, const Vector2<float>& aWorldPoint,
                                     int& aIndex) const
{
    const int width = aMap.GetWidth();
    const int height = aMap.GetHeight();
    const int tileWidth = aMap.GetTileWidth();
    const int tileHeight = aMap.GetTileHeight();
    if (width < 1 || !(std::fabs(aWorldPoint.x) < MAX_PICK_COORDINATE) ||
        !(std::fabs(aWorldPoint.y) < MAX_PICK_COORDINATE))
    {
        return false;
    }
    // In whole pixels first, so that the offset inside the cell is exact on both sides of 0.
    const int pixelX = static_cast<int>(std::floor(aWorldPoint.x));
    const int pixelY = static_cast<int>(std::floor(aWorldPoint.y));
    const int cellX = FloorDivide(pixelX, tileWidth);
    const int cellY = FloorDivide(pixelY, tileHeight);
    const int offsetX = pixelX - cellX * tileWidth;
    const int offsetY = pixelY - cellY * tileHeight;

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
    if (row < 0 || row >= height || col < 0 || col >= width)
    {
        return false;
    }
    aIndex = col + row * width;
    return true;
}
