#pragma once
// A tile's type as the tile stores it: read by everyone as a plain int, written only by the
// TileMap. The path search keeps its own compact copy of every tile's types and the regions of
// tiles that can reach each other; a type written past the map would leave them stale and the
// search would walk through walls or give up on goals it can reach. So a write anywhere else does
// not compile: change a tile's types through TileMap::SetTileType or TileMap::SetTileTypes.
class TileTypeValue
{
public:
    // Construction (a tile's first value, a copy) is free; only assignment is the map's.
    TileTypeValue(int aValue) : myValue(aValue) {}
    TileTypeValue(const TileTypeValue&) = default;

    operator int() const { return myValue; }

private:
    friend class TileMap;

    TileTypeValue& operator=(const TileTypeValue&) = default;
    TileTypeValue& operator=(int aValue)
    {
        myValue = aValue;
        return *this;
    }

    int myValue;
};
