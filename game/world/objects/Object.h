#pragma once
// A map object that is not a character: a plain obstacle, and the base of the destroyable
// objects, the pick-ups and the doors. It covers a rectangle of tiles (its footprint) whose types
// it marks, so that the path search and the line of sight treat them as blocked, and it is drawn
// with a tint that follows the fog. The object type factory builds objects from their types; the
// objects.xml reader places them (tile, position, footprint, marking); the scene handler owns,
// updates and draws them. Player characters also use plain objects, built with the context alone,
// as their path markers. Built on the scene-loading thread, then used on the main thread only.
#include "HGE.h"
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"
#include "objects/GameObject.h"

#include <string>

struct ObjectType;
class TileMap;

class Object : public GameObject
{
public:
    static constexpr DWORD PLAIN_TINT = 0xFFFFFFFF;
    static constexpr DWORD FOGGED_TINT = 0xFF333355;

    explicit Object(GameContext* aContext);
    Object(GameContext* aContext, const ObjectType& aType);
    ~Object() override;

    // Objects have no hit points here: any change, even of 0, finishes the object.
    void ChangeHealth(const float& aAmount, const bool& aShowText) override;

    // Marks the footprint as covered by an object; a tile holding an occupant is only freed.
    virtual void OccupyTiles(TileMap& aTileMap);
    // Fogged at the object's own tile (not the rest of the footprint) draws it dark.
    virtual void UpdateTint(TileMap& aTileMap);
    virtual void Render(const bool& aDrawShadow);
    virtual bool HitTest(const Vector2<float>& aPoint);

    // Lists the tiles of the tile-size rectangle whose first corner is (aRow, aCol), rows outer and
    // columns inner. A rectangle that does not fit on the map is a data error that stops the
    // program, naming the object and its tile: its tiles would otherwise wrap onto the next row.
    void FillFootprint(const TileMap& aTileMap, int aRow, int aCol);
    Vector2<int> GetTileSize() const;

    GrowingArray<int> myFootprint;
    DWORD myTint;
    Vector2<int> myTileSize; // columns, rows
    // The type the object was made from, for the messages that name it; empty for path markers.
    std::string myTypeName;
};
