/*
 * Copies a type's picture and size into a map object, lists the tiles it covers and passes its fog
 * tint to the base class for drawing. The footprint links the steps: FillFootprint has to run
 * before OccupyTiles, which otherwise marks nothing. UpdateTint reads myTileIndex and stores the
 * tint that the next Render uses.
 */
#include "objects/Object.h"

#include "FatalError.h"
#include "map/TileMap.h"
#include "objects/ObjectType.h"

namespace
{
const int FOOTPRINT_CAPACITY = 10;
const int FOOTPRINT_GROWTH = 10;
} // namespace

Object::Object(GameContext* aContext) : GameObject(aContext), myFootprint(), myTint(PLAIN_TINT), myTileSize()
{
    myFootprint.Init(FOOTPRINT_CAPACITY, FOOTPRINT_GROWTH);
}

// Delegates to the other constructor so that the footprint array is initialised. The hit box stays
// off here; the factory switches it on afterwards.
Object::Object(GameContext* aContext, const ObjectType& aType) : Object(aContext)
{
    myTileSize = aType.myTileSize;
    mySprite = aType.mySprite;
    mySpriteOffset = aType.mySpriteOffset;
    myTypeName = aType.myName;
}

Object::~Object() {}

void Object::ChangeHealth(const float& /*aAmount*/, const bool& /*aShowText*/)
{
    myIsActive = false;
}

void Object::OccupyTiles(TileMap& aTileMap)
{
    for (int i = 0; i < myFootprint.Count(); ++i)
    {
        aTileMap.SetTileType(myFootprint[i], TILE_OBJECT);
    }
}

void Object::UpdateTint(TileMap& aTileMap)
{
    myTint = aTileMap.IsTileFogged(myTileIndex) ? FOGGED_TINT : PLAIN_TINT;
}

void Object::Render(const bool& aDrawShadow)
{
    RenderSprite(myTint, aDrawShadow);
}

bool Object::HitTest(const Vector2<float>& aPoint)
{
    // The base asserts that a hit box is set, so this is not for objects built from the context
    // alone.
    return IsPointInHitbox(aPoint);
}

// Appends without clearing, so a second call would list tiles twice. On a map 20 wide, a 2 x 2
// object at row 3, column 4 yields 64, 65, 84 and 85.
void Object::FillFootprint(const TileMap& aTileMap, int aRow, int aCol)
{
    const int width = aTileMap.GetWidth();
    const int height = aTileMap.GetHeight();
    // Compared as room left on the map, so that no footprint from the type file overflows a sum.
    if (aRow < 0 || aCol < 0 || aCol >= width || aRow >= height || myTileSize.x > width - aCol ||
        myTileSize.y > height - aRow)
    {
        FatalError("Object [" + myTypeName + "] at row " + std::to_string(aRow) + ", column " +
                   std::to_string(aCol) + " does not fit on the map: its " + std::to_string(myTileSize.x) +
                   " x " + std::to_string(myTileSize.y) +
                   " tiles (columns x rows) reach past the edge of the " + std::to_string(width) + " x " +
                   std::to_string(height) + " grid");
    }
    for (int row = aRow; row < aRow + myTileSize.y; ++row)
    {
        for (int col = aCol; col < aCol + myTileSize.x; ++col)
        {
            myFootprint.Add(col + row * width);
        }
    }
}

Vector2<int> Object::GetTileSize() const
{
    return myTileSize;
}
