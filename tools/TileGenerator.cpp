// The tile art of the bundled scenes and the mouse map that picking reads. Every picture is laid
// out for 128 x 64 tile cells: floors fill the cell's diamond; walls stand on one edge of the
// diamond, 96 pixels tall, in 128 x 160 images whose bottom 64 rows are the cell (a scene places
// them with the sprite offset (0, -96)); decorations stand in 128 x 128 images whose bottom 64
// rows are the cell (offset (0, -64)). Walls come in three styles (stone, boards, brick) and a
// railway track is a floor of its own. The mouse map is one cell: the four corner triangles in
// pure red, yellow, blue and green, the diamond white, written uncompressed so that the colours
// stay exact.
#include "Canvas.h"
#include "Generators.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace assetgen
{
namespace
{
const int TILE_WIDTH = 128;
const int TILE_HEIGHT = 64;
const int WALL_HEIGHT = 96;
const int DECORATION_HEIGHT = 128;

const uint32_t MOUSE_MAP_RED = 0xFFFF0000;    // top-left corner: the tile of column - 1
const uint32_t MOUSE_MAP_YELLOW = 0xFFFFFF00; // top-right corner: row - 1
const uint32_t MOUSE_MAP_BLUE = 0xFF0000FF;   // bottom-right corner: column + 1
const uint32_t MOUSE_MAP_GREEN = 0xFF00FF00;  // bottom-left corner: row + 1
const uint32_t MOUSE_MAP_DIAMOND = 0xFFFFFFFF;

typedef std::pair<float, float> Point;

// The diamond's corners in cell coordinates, with the cell's top at aTop.
Point TopCorner(int aTop)
{
    return Point(TILE_WIDTH / 2.0f, static_cast<float>(aTop));
}
Point RightCorner(int aTop)
{
    return Point(static_cast<float>(TILE_WIDTH), aTop + TILE_HEIGHT / 2.0f);
}
Point BottomCorner(int aTop)
{
    return Point(TILE_WIDTH / 2.0f, static_cast<float>(aTop + TILE_HEIGHT));
}
Point LeftCorner(int aTop)
{
    return Point(0.0f, aTop + TILE_HEIGHT / 2.0f);
}

// A small repeatable generator, so that every build writes the same bytes.
class Speckles
{
public:
    explicit Speckles(uint32_t aSeed) : myState(aSeed) {}
    int Next(int aLimit)
    {
        myState = myState * 1664525u + 1013904223u;
        return static_cast<int>((myState >> 8) % static_cast<uint32_t>(aLimit));
    }

private:
    uint32_t myState;
};

Canvas MakeMouseMap()
{
    Canvas canvas(TILE_WIDTH, TILE_HEIGHT);
    for (int y = 0; y < TILE_HEIGHT; ++y)
    {
        for (int x = 0; x < TILE_WIDTH; ++x)
        {
            uint32_t colour = MOUSE_MAP_DIAMOND;
            if (!Canvas::IsInDiamond(0, 0, TILE_WIDTH, TILE_HEIGHT, x, y))
            {
                const bool left = x < TILE_WIDTH / 2;
                const bool top = y < TILE_HEIGHT / 2;
                colour = top ? (left ? MOUSE_MAP_RED : MOUSE_MAP_YELLOW)
                             : (left ? MOUSE_MAP_GREEN : MOUSE_MAP_BLUE);
            }
            canvas.SetPixel(x, y, colour);
        }
    }
    return canvas;
}

// A floor diamond in aBase with a darker rim and scattered light and dark speckles.
void PaintFloor(Canvas& aCanvas, int aTop, uint32_t aBase, uint32_t aSeed)
{
    aCanvas.FillDiamond(0, aTop, TILE_WIDTH, TILE_HEIGHT, Shade(aBase, 0.7f));
    aCanvas.FillDiamond(3, aTop + 2, TILE_WIDTH - 6, TILE_HEIGHT - 4, aBase);
    Speckles speckles(aSeed);
    for (int i = 0; i < 160; ++i)
    {
        const int x = speckles.Next(TILE_WIDTH);
        const int y = aTop + speckles.Next(TILE_HEIGHT);
        if (Canvas::IsInDiamond(6, aTop + 4, TILE_WIDTH - 12, TILE_HEIGHT - 8, x, y))
        {
            aCanvas.SetPixel(x, y, Shade(aBase, speckles.Next(2) == 0 ? 0.85f : 1.15f));
        }
    }
}

Canvas MakeFloor(uint32_t aBase, uint32_t aSeed)
{
    Canvas canvas(TILE_WIDTH, TILE_HEIGHT);
    PaintFloor(canvas, 0, aBase, aSeed);
    return canvas;
}

// Planks running along the rows: the floor with dark seams.
Canvas MakeWoodFloor()
{
    Canvas canvas = MakeFloor(Argb(255, 150, 105, 60), 7);
    const uint32_t seam = Argb(255, 90, 60, 30);
    for (int i = 1; i < 4; ++i)
    {
        const float t = i / 4.0f;
        const Point from(LeftCorner(0).first + (TopCorner(0).first - LeftCorner(0).first) * t,
                         LeftCorner(0).second + (TopCorner(0).second - LeftCorner(0).second) * t);
        const Point to(from.first + TILE_WIDTH / 2.0f, from.second + TILE_HEIGHT / 2.0f);
        canvas.DrawLine(from.first, from.second, to.first, to.second, seam);
    }
    return canvas;
}

// What a wall is built of: the farmstead's pale stone, the sawmill's weathered boards, the
// county town's red brick. Each has its own lit colour and its own joints, so that a building
// tells its place at a glance.
enum class WallStyle
{
    Stone,
    Plank,
    Brick
};

// A wall standing on the diamond edge from aFrom to aTo (cell coordinates in a wall image),
// with an optional window cut into its middle.
void PaintWall(Canvas& aCanvas, Point aFrom, Point aTo, uint32_t aColour, bool aWindow, WallStyle aStyle)
{
    const float up = static_cast<float>(WALL_HEIGHT);
    aCanvas.FillPolygon(
        {aFrom, aTo, Point(aTo.first, aTo.second - up), Point(aFrom.first, aFrom.second - up)}, aColour);
    const float dx = aTo.first - aFrom.first;
    const float dy = aTo.second - aFrom.second;
    if (aStyle == WallStyle::Plank)
    {
        // Upright boards with dark gaps, every other one a shade off, a sill beam at the foot and a
        // girt across the middle.
        const int boards = 8;
        for (int board = 0; board < boards; ++board)
        {
            const float t0 = static_cast<float>(board) / boards;
            const float t1 = static_cast<float>(board + 1) / boards;
            const Point a(aFrom.first + dx * t0, aFrom.second + dy * t0);
            const Point b(aFrom.first + dx * t1, aFrom.second + dy * t1);
            const float shade = board % 2 == 0 ? 1.0f : 0.88f;
            aCanvas.FillPolygon({a, b, Point(b.first, b.second - up), Point(a.first, a.second - up)},
                                Shade(aColour, shade));
            aCanvas.DrawLine(a.first, a.second, a.first, a.second - up, Shade(aColour, 0.55f), 1.5f);
        }
        aCanvas.DrawLine(aFrom.first, aFrom.second - 4.0f, aTo.first, aTo.second - 4.0f, Shade(aColour, 0.5f),
                         5.0f);
        aCanvas.DrawLine(aFrom.first, aFrom.second - 60.0f, aTo.first, aTo.second - 60.0f,
                         Shade(aColour, 0.6f), 3.0f);
    }
    else
    {
        // Courses of stone or brick: darker lines along the wall; bricks have staggered joints.
        const int course = aStyle == WallStyle::Brick ? 8 : 16;
        const uint32_t mortar = aStyle == WallStyle::Brick ? Argb(255, 150, 130, 115) : Shade(aColour, 0.75f);
        for (int y = course, row = 0; y < WALL_HEIGHT; y += course, ++row)
        {
            aCanvas.DrawLine(aFrom.first, aFrom.second - y, aTo.first, aTo.second - y, mortar);
            if (aStyle == WallStyle::Brick)
            {
                for (float t = (row % 2 == 0 ? 0.06f : 0.12f); t < 1.0f; t += 0.12f)
                {
                    const Point at(aFrom.first + dx * t, aFrom.second + dy * t - y);
                    aCanvas.DrawLine(at.first, at.second, at.first, at.second + course, mortar);
                }
            }
        }
    }
    aCanvas.DrawLine(aFrom.first, aFrom.second - up, aTo.first, aTo.second - up, Shade(aColour, 1.3f), 2.0f);
    if (aWindow)
    {
        const Point a(aFrom.first + dx * 0.3f, aFrom.second + dy * 0.3f - 36.0f);
        const Point b(aFrom.first + dx * 0.7f, aFrom.second + dy * 0.7f - 36.0f);
        const std::vector<Point> frame = {Point(a.first - 2, a.second + 2), Point(b.first + 2, b.second + 2),
                                          Point(b.first + 2, b.second - 38),
                                          Point(a.first - 2, a.second - 38)};
        aCanvas.FillPolygon(frame, Argb(255, 80, 55, 30));
        aCanvas.FillPolygon({a, b, Point(b.first, b.second - 36), Point(a.first, a.second - 36)}, 0x00000000);
    }
}

struct WallSide
{
    const char* myName;
    bool myNorth;
    bool myWest;
    bool mySouth;
    bool myEast;
};

Canvas MakeWall(const WallSide& aSide, bool aWindow, WallStyle aStyle)
{
    Canvas canvas(TILE_WIDTH, TILE_HEIGHT + WALL_HEIGHT);
    const int top = WALL_HEIGHT;
    // Walls at the back of the tile are lit, those at the front are in shade.
    uint32_t lit = Argb(255, 170, 150, 130);
    uint32_t shaded = Argb(255, 120, 105, 95);
    if (aStyle == WallStyle::Plank)
    {
        lit = Argb(255, 150, 104, 62);
        shaded = Argb(255, 104, 72, 44);
    }
    else if (aStyle == WallStyle::Brick)
    {
        lit = Argb(255, 168, 74, 52);
        shaded = Argb(255, 118, 52, 38);
    }
    if (aSide.myWest)
    {
        PaintWall(canvas, LeftCorner(top), TopCorner(top), lit, aWindow, aStyle);
    }
    if (aSide.myNorth)
    {
        PaintWall(canvas, TopCorner(top), RightCorner(top), Shade(lit, 0.9f), aWindow, aStyle);
    }
    if (aSide.mySouth)
    {
        PaintWall(canvas, LeftCorner(top), BottomCorner(top), shaded, aWindow, aStyle);
    }
    if (aSide.myEast)
    {
        PaintWall(canvas, BottomCorner(top), RightCorner(top), Shade(shaded, 0.9f), aWindow, aStyle);
    }
    return canvas;
}

// A railway track running along the map's rows (screen right and down) over gravel: two iron
// rails on wooden sleepers, so that a line of these tiles reads as one track.
Canvas MakeRails()
{
    Canvas canvas = MakeFloor(Argb(255, 104, 98, 90), 37);
    const Point along(TILE_WIDTH / 2.0f, TILE_HEIGHT / 2.0f);   // one tile along the track
    const Point across(-TILE_WIDTH / 2.0f, TILE_HEIGHT / 2.0f); // one tile across it
    const Point centre(TILE_WIDTH / 2.0f, TILE_HEIGHT / 2.0f);
    const auto at = [&](float aAlong, float aAcross)
    {
        return Point(centre.first + along.first * aAlong + across.first * aAcross,
                     centre.second + along.second * aAlong + across.second * aAcross);
    };
    for (int sleeper = 0; sleeper < 4; ++sleeper)
    {
        const float t = -0.375f + sleeper * 0.25f;
        const Point from = at(t, -0.3f);
        const Point to = at(t, 0.3f);
        canvas.DrawLine(from.first, from.second, to.first, to.second, Argb(255, 84, 58, 36), 6.0f);
    }
    for (float side : {-0.18f, 0.18f})
    {
        const Point from = at(-0.5f, side);
        const Point to = at(0.5f, side);
        canvas.DrawLine(from.first, from.second + 1.0f, to.first, to.second + 1.0f, Argb(255, 52, 50, 54),
                        3.0f);
        canvas.DrawLine(from.first, from.second, to.first, to.second, Argb(255, 170, 172, 178), 2.0f);
    }
    return canvas;
}

Canvas MakeDecoration(const std::string& aName)
{
    Canvas canvas(TILE_WIDTH, DECORATION_HEIGHT);
    const int top = DECORATION_HEIGHT - TILE_HEIGHT;
    const float cx = TILE_WIDTH / 2.0f;
    const float cy = top + TILE_HEIGHT / 2.0f;
    if (aName == "rubble")
    {
        Speckles speckles(3);
        for (int i = 0; i < 9; ++i)
        {
            const float x = cx - 30.0f + speckles.Next(60);
            const float y = cy - 10.0f + speckles.Next(20);
            canvas.FillEllipse(x, y, 5.0f + speckles.Next(5), 3.0f + speckles.Next(3),
                               Shade(Argb(255, 130, 125, 115), 0.8f + speckles.Next(40) / 100.0f));
        }
    }
    else if (aName == "plant")
    {
        canvas.DrawShadow(cx, cy + 4.0f, 20.0f, 8.0f, 90);
        canvas.FillRect(static_cast<int>(cx) - 10, static_cast<int>(cy) - 16, 20, 18, Argb(255, 150, 80, 45));
        for (int leaf = 0; leaf < 7; ++leaf)
        {
            const float angle = -1.3f + leaf * 0.43f;
            canvas.DrawLine(cx, cy - 16.0f, cx + 34.0f * angle / 1.3f, cy - 50.0f + (leaf % 2) * 8.0f,
                            Argb(255, 60, 140 + leaf * 8, 50), 4.0f);
        }
    }
    else if (aName == "barrel")
    {
        canvas.DrawShadow(cx, cy + 4.0f, 22.0f, 9.0f, 90);
        canvas.FillRect(static_cast<int>(cx) - 16, static_cast<int>(cy) - 44, 32, 44, Argb(255, 125, 80, 40));
        canvas.FillEllipse(cx, cy, 16.0f, 6.0f, Argb(255, 125, 80, 40));
        canvas.FillEllipse(cx, cy - 44.0f, 16.0f, 6.0f, Argb(255, 160, 110, 60));
        canvas.FillRect(static_cast<int>(cx) - 16, static_cast<int>(cy) - 34, 32, 3, Argb(255, 70, 70, 75));
        canvas.FillRect(static_cast<int>(cx) - 16, static_cast<int>(cy) - 12, 32, 3, Argb(255, 70, 70, 75));
    }
    else // rug
    {
        canvas.FillDiamond(20, top + 10, TILE_WIDTH - 40, TILE_HEIGHT - 20, Argb(255, 140, 30, 35));
        canvas.FillDiamond(30, top + 15, TILE_WIDTH - 60, TILE_HEIGHT - 30, Argb(255, 190, 150, 60));
        canvas.FillDiamond(38, top + 19, TILE_WIDTH - 76, TILE_HEIGHT - 38, Argb(255, 140, 30, 35));
    }
    return canvas;
}

bool GenerateTiles(const std::string& aGameDir)
{
    const std::string tiles = aGameDir + "/Data/Tiles/";
    bool ok = MakeMouseMap().SaveDds(tiles + "Placeholder/color_tile.dds", DdsFormat::ARGB32);
    ok = ok && MakeFloor(Argb(255, 110, 110, 118), 1).SaveDds(tiles + "Placeholder/default_tile.dds");

    ok = ok && MakeFloor(Argb(255, 128, 124, 116), 11).SaveDds(tiles + "Floor/stone_floor.dds");
    ok = ok && MakeWoodFloor().SaveDds(tiles + "Floor/wood_floor.dds");
    ok = ok && MakeFloor(Argb(255, 80, 130, 60), 23).SaveDds(tiles + "Floor/grass.dds");
    ok = ok && MakeFloor(Argb(255, 120, 95, 65), 31).SaveDds(tiles + "Floor/dirt.dds");

    const WallSide SIDES[] = {
        {"north", true, false, false, false},    {"west", false, true, false, false},
        {"south", false, false, true, false},    {"east", false, false, false, true},
        {"nw_corner", true, true, false, false}, {"ne_corner", true, false, false, true},
        {"se_corner", false, false, true, true}, {"sw_corner", false, true, true, false}};
    ok = ok && MakeRails().SaveDds(tiles + "Floor/rails.dds");

    const struct
    {
        WallStyle myStyle;
        const char* myPrefix;
    } STYLES[] = {{WallStyle::Stone, ""}, {WallStyle::Plank, "plank_"}, {WallStyle::Brick, "brick_"}};
    for (const auto& style : STYLES)
    {
        const std::string prefix = tiles + "Walls/" + style.myPrefix;
        for (const WallSide& side : SIDES)
        {
            ok = ok && MakeWall(side, false, style.myStyle).SaveDds(prefix + "wall_" + side.myName + ".dds");
        }
        for (int i = 0; i < 4; ++i)
        {
            ok = ok && MakeWall(SIDES[i], true, style.myStyle)
                           .SaveDds(prefix + "window_" + SIDES[i].myName + ".dds");
        }
    }

    for (const char* name : {"rubble", "plant", "barrel", "rug"})
    {
        ok = ok && MakeDecoration(name).SaveDds(tiles + "Decorations/" + name + ".dds");
    }
    return ok;
}

const GeneratorRegistrar REGISTRAR("tiles", GenerateTiles);
} // namespace
} // namespace assetgen
