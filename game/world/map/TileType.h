#pragma once
// The types a map tile can have. A tile's type decides who may step onto it: the path search
// admits a tile when its type is at most the caller's limit, so the walls and corners lie below
// walkable floor and every occupied or blocked type above it. The values are stored in the
// tiles as plain ints and appear in scene files, object types, events and the editor by the
// names that TileMap::TileTypeToString and TileMap::StringToTileType give them. The values
// 10, 14 and 15 are unused.
enum TileType : int
{
    TILE_NORTH_WALL = 0, // wall towards row - 1
    TILE_WEST_WALL = 1,  // wall towards column - 1
    TILE_SOUTH_WALL = 2, // wall towards row + 1
    TILE_EAST_WALL = 3,  // wall towards column + 1
    TILE_NW_CORNER = 4,
    TILE_NE_CORNER = 5,
    TILE_SE_CORNER = 6,
    TILE_SW_CORNER = 7,
    TILE_WALKABLE = 8,
    TILE_DESTROYABLE_OBJECT = 9, // occupant
    TILE_CHARACTER = 11,         // occupant: enemy, tentacle, boss
    TILE_PLAYER_CHARACTER = 12,  // occupant
    TILE_OBJECT = 13,
    TILE_NOT_WALKABLE = 16,
    TILE_TENTACLE_BLOCKED = 17 // written straight into the tile by the boss's buffer tentacles
};
