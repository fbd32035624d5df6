#pragma once
// Queues what of the tile map can be on screen this frame: the tiles of the window around the
// view with their highlight and fog colours, the wall and visual layer objects on them (walls
// tinted by the fog on the side they face), and for the editor a text overlay naming each visible
// tile's type, column and row. Only a window of the grid is visited, found each frame by probing a
// few screen points through the tile picking, so the cost follows the screen, not the map.
//
// A short-lived helper the TileMap makes for each drawing call; it owns nothing. Main thread.
#include "HGE.h"

class GameContext;
class TileMap;
struct Tile;

class TileMapRenderer
{
public:
    static constexpr DWORD FOG_TINT = 0xFF333355;
    static constexpr DWORD FOG_HIGHLIGHT_TINT = 0xFF556655;
    static constexpr DWORD PLAIN = 0xFFFFFFFF;
    static constexpr int DEBUG_TEXT_DEPTH = -800;
    // The screen the probes cover, whatever the resolution.
    static constexpr int PROBE_WIDTH = 1024;
    static constexpr int PROBE_HEIGHT = 768;
    static constexpr int RIGHT_PROBE_X = 960;

    TileMapRenderer(GameContext* aContext, TileMap& aTileMap);

    void Render();
    void RenderDebugGrid();
    void GetVisibleWindow(int& aFirstColumn, int& aFirstRow, int& aColumnCount, int& aRowCount);

    void RenderTile(const Tile& aTile);
    void RenderTileDebugText(const Tile& aTile);
    // The colour of the wall layer's object at aIndex: tinted when the tiles it faces are fogged.
    DWORD WallColour(int aIndex);

private:
    bool Probe(int aX, int aY, int& aIndex) const;
    // Whether the tile at column + aDeltaColumn, row + aDeltaRow is fogged; a neighbour past the
    // grid's edge is replaced by the tile itself, so an edge wall follows its own tile.
    bool IsNeighbourFogged(int aIndex, int aDeltaColumn, int aDeltaRow);
    template <typename Visit> void ForEachVisibleTile(Visit aVisit);

    GameContext* myContext;
    TileMap& myTileMap;
};
