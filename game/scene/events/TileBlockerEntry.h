#pragma once
// One tile of a tile blocker: the tile and the type it is to take. A plain value kept in the
// blocker's list in the order of the events file.
struct TileBlockerEntry
{
    int myTileIndex;
    int myTileType;
};
