// The props that the campaign's scripts show and hide (sprite togglers): the log boom that bars
// the sawmill's road until the saw lever swings it aside, the lever itself thrown up and down,
// and the depot's cellar hatch shut and burst open; the depot's evidence crate, whole and burnt
// (a destroyable object type); and the pieces that scenes lay over their tiles so that each
// place is told apart at a glance: the sawmill's stacked timber and the logs in its pond, the
// depot's boxcars on the track. Each is one tile cell in a 128 x 128 image whose bottom 64 rows
// are the cell (a scene places it with the sprite offset (0, -64)), lit from the top left like
// the tile and object art.
#include "Canvas.h"
#include "Generators.h"
#include "NightScenery.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace assetgen
{
namespace
{
const int SIZE = 128;
const float CELL_TOP = 64.0f;
const float CX = 64.0f;
const float CY = CELL_TOP + 32.0f;

const uint32_t BARK = Argb(255, 105, 70, 40);
const uint32_t BARK_DARK = Argb(255, 70, 45, 26);
const uint32_t HEARTWOOD = Argb(255, 214, 170, 110);
const uint32_t RINGS = Argb(255, 160, 116, 66);
const uint32_t IRON = Argb(255, 95, 98, 108);
const uint32_t IRON_DARK = Argb(255, 60, 62, 70);
const uint32_t COPPER = Argb(255, 190, 110, 60);
const uint32_t PLANK = Argb(255, 150, 105, 60);
const uint32_t ROPE = Argb(255, 200, 180, 120);

// A log lying along the map's rows (from the cell's top-right edge towards its bottom-left one),
// raised by aLift pixels: the bark as a thick stroke with a lit upper edge, the sawn end towards
// the viewer.
void PaintLog(Canvas& aCanvas, float aShiftX, float aShiftY, float aLift, float aRadius)
{
    const float x0 = CX + 30.0f + aShiftX;
    const float y0 = CY - 15.0f + aShiftY - aLift;
    const float x1 = CX - 30.0f + aShiftX;
    const float y1 = CY + 15.0f + aShiftY - aLift;
    aCanvas.DrawLine(x0, y0, x1, y1, BARK_DARK, aRadius * 2.0f + 2.0f);
    aCanvas.DrawLine(x0, y0, x1, y1, BARK, aRadius * 2.0f - 2.0f);
    aCanvas.DrawLine(x0 - 1.0f, y0 - aRadius * 0.6f, x1 - 1.0f, y1 - aRadius * 0.6f, Shade(BARK, 1.3f), 2.0f);
    aCanvas.FillEllipse(x1, y1, aRadius * 0.8f, aRadius, BARK_DARK);
    aCanvas.FillEllipse(x1, y1, aRadius * 0.8f - 2.0f, aRadius - 2.0f, HEARTWOOD);
    aCanvas.DrawCircle(x1, y1, aRadius * 0.35f, RINGS, 1.5f);
}

Canvas MakeLogBoom()
{
    Canvas canvas(SIZE, SIZE);
    canvas.DrawShadow(CX, CY + 4.0f, 46.0f, 18.0f, 100);
    PaintLog(canvas, -8.0f, 4.0f, 0.0f, 11.0f);
    PaintLog(canvas, 12.0f, -4.0f, 0.0f, 11.0f);
    PaintLog(canvas, 2.0f, 0.0f, 18.0f, 11.0f);
    // The chain that holds the boom together.
    for (int link = 0; link < 5; ++link)
    {
        canvas.DrawCircle(CX + 6.0f + link * 1.5f, CY - 26.0f + link * 9.0f, 3.0f, IRON_DARK, 1.5f);
    }
    return canvas;
}

// An upright box standing on the cell's centre with half sizes aHalfW, aHalfH: the top face lit,
// the left face half lit, the right one in shade.
void PaintBlock(Canvas& aCanvas, float aHalfW, float aHalfH, float aHeight, uint32_t aColour)
{
    const std::pair<float, float> left(CX - aHalfW, CY);
    const std::pair<float, float> bottom(CX, CY + aHalfH);
    const std::pair<float, float> right(CX + aHalfW, CY);
    const std::pair<float, float> top(CX, CY - aHalfH);
    const float h = aHeight;
    aCanvas.FillPolygon({left, bottom, {bottom.first, bottom.second - h}, {left.first, left.second - h}},
                        Shade(aColour, 0.95f));
    aCanvas.FillPolygon({bottom, right, {right.first, right.second - h}, {bottom.first, bottom.second - h}},
                        Shade(aColour, 0.72f));
    aCanvas.FillPolygon({{top.first, top.second - h},
                         {right.first, right.second - h},
                         {bottom.first, bottom.second - h},
                         {left.first, left.second - h}},
                        Shade(aColour, 1.18f));
}

// The saw lever: a plank housing with an iron quadrant and the handle thrown to one side.
Canvas MakeLever(bool aIsDown)
{
    Canvas canvas(SIZE, SIZE);
    canvas.DrawShadow(CX, CY + 2.0f, 26.0f, 10.0f, 100);
    // Housing: a low box on the cell.
    const float h = 16.0f;
    PaintBlock(canvas, 20.0f, 10.0f, h, PLANK);
    // The iron quadrant the handle rides in.
    const float pivotX = CX;
    const float pivotY = CY - h - 2.0f;
    for (int notch = 0; notch <= 6; ++notch)
    {
        const float angle = -2.6f + notch * 0.35f;
        canvas.FillCircle(pivotX + std::cos(angle) * 16.0f, pivotY + std::sin(angle) * 10.0f, 2.0f,
                          IRON_DARK);
    }
    // The handle: up and back when set, down and forward once thrown.
    const float angle = aIsDown ? -0.55f : -2.45f;
    const float tipX = pivotX + std::cos(angle) * 46.0f;
    const float tipY = pivotY + std::sin(angle) * 46.0f;
    canvas.DrawLine(pivotX, pivotY, tipX, tipY, IRON_DARK, 6.0f);
    canvas.DrawLine(pivotX, pivotY, tipX, tipY, IRON, 3.0f);
    canvas.FillCircle(tipX, tipY, 6.0f, Shade(COPPER, 0.7f));
    canvas.FillCircle(tipX - 1.5f, tipY - 1.5f, 4.0f, COPPER);
    canvas.FillCircle(pivotX, pivotY, 4.0f, IRON_DARK);
    // A rope tag so the lever reads at a glance.
    canvas.DrawLine(pivotX + 3.0f, pivotY + 2.0f, pivotX + 8.0f, pivotY + 14.0f, ROPE, 2.0f);
    return canvas;
}

// The cellar hatch of the depot: two iron-bound planks flush with the floor, or burst open with a
// dark pit below and the planks flung up.
Canvas MakeHatch(bool aIsOpen)
{
    Canvas canvas(SIZE, SIZE);
    const int cellTop = static_cast<int>(CELL_TOP);
    if (!aIsOpen)
    {
        canvas.FillDiamond(18, cellTop + 9, SIZE - 36, 46, Shade(PLANK, 0.6f));
        canvas.FillDiamond(22, cellTop + 11, SIZE - 44, 42, PLANK);
        canvas.DrawLine(CX - 21.0f, CY - 10.0f, CX + 21.0f, CY + 10.0f, Shade(PLANK, 0.6f), 2.0f);
        canvas.DrawLine(CX - 34.0f, CY + 0.0f, CX + 2.0f, CY - 18.0f, IRON, 3.0f);
        canvas.DrawLine(CX - 2.0f, CY + 18.0f, CX + 34.0f, CY + 0.0f, IRON, 3.0f);
        canvas.FillCircle(CX + 8.0f, CY + 4.0f, 3.0f, COPPER);
        return canvas;
    }
    canvas.FillDiamond(18, cellTop + 9, SIZE - 36, 46, Argb(255, 20, 16, 24));
    canvas.FillDiamond(30, cellTop + 15, SIZE - 60, 34, Argb(255, 46, 20, 52));
    // A sickly glow from below.
    BlendEllipse(canvas, CX, CY, 26.0f, 12.0f, Argb(110, 150, 60, 170));
    // The two planks flung up on either side.
    canvas.FillPolygon({{CX - 42.0f, CY - 2.0f},
                        {CX - 20.0f, CY - 14.0f},
                        {CX - 26.0f, CY - 52.0f},
                        {CX - 46.0f, CY - 38.0f}},
                       Shade(PLANK, 0.9f));
    canvas.DrawLine(CX - 44.0f, CY - 18.0f, CX - 23.0f, CY - 32.0f, IRON, 3.0f);
    canvas.FillPolygon({{CX + 20.0f, CY + 14.0f},
                        {CX + 42.0f, CY + 2.0f},
                        {CX + 48.0f, CY - 30.0f},
                        {CX + 28.0f, CY - 22.0f}},
                       Shade(PLANK, 0.7f));
    canvas.DrawLine(CX + 24.0f, CY - 2.0f, CX + 45.0f, CY - 14.0f, IRON, 3.0f);
    return canvas;
}

// The evidence crate: a strongbox of planks with iron corners, a red wax seal on its face and the
// ledger's papers sticking out under the lid; burnt, a charred shell with ash and embers.
Canvas MakeEvidenceCrate(bool aIsBurnt)
{
    Canvas canvas(SIZE, SIZE);
    canvas.DrawShadow(CX, CY + 4.0f, 34.0f, 14.0f, 100);
    const float halfW = 30.0f;
    const float halfH = 15.0f;
    const float h = aIsBurnt ? 14.0f : 40.0f;
    const std::pair<float, float> left(CX - halfW, CY);
    const std::pair<float, float> bottom(CX, CY + halfH);
    const std::pair<float, float> right(CX + halfW, CY);
    PaintBlock(canvas, halfW, halfH, h, aIsBurnt ? Argb(255, 46, 34, 28) : Shade(PLANK, 0.85f));
    if (aIsBurnt)
    {
        canvas.FillEllipse(CX, CY - h, 18.0f, 8.0f, Argb(255, 120, 116, 110));
        for (int ember = 0; ember < 5; ++ember)
        {
            canvas.FillCircle(CX - 12.0f + ember * 6.0f, CY - h - 2.0f + (ember % 2) * 3.0f, 2.0f,
                              Argb(255, 240, 120 + ember * 20, 40));
        }
        return canvas;
    }
    // Iron corners and the seal.
    canvas.DrawLine(bottom.first, bottom.second, bottom.first, bottom.second - h, IRON_DARK, 4.0f);
    canvas.DrawLine(left.first + 1.0f, left.second, left.first + 1.0f, left.second - h, IRON_DARK, 3.0f);
    canvas.DrawLine(right.first - 1.0f, right.second, right.first - 1.0f, right.second - h, IRON_DARK, 3.0f);
    canvas.FillCircle(CX - 15.0f, CY - h / 2.0f + 8.0f, 7.0f, Argb(255, 150, 20, 24));
    canvas.FillCircle(CX - 16.0f, CY - h / 2.0f + 7.0f, 4.0f, Argb(255, 200, 50, 50));
    // The ledger's papers under the lid.
    canvas.FillPolygon({{CX - 10.0f, CY - h - 6.0f},
                        {CX + 14.0f, CY - h - 16.0f},
                        {CX + 20.0f, CY - h - 12.0f},
                        {CX - 4.0f, CY - h - 2.0f}},
                       Argb(255, 230, 222, 196));
    canvas.DrawLine(CX - 4.0f, CY - h - 6.0f, CX + 12.0f, CY - h - 13.0f, Argb(255, 120, 110, 100), 1.0f);
    return canvas;
}

// The sawmill's stacked timber: sawn logs piled three, two and one along the map's rows, their
// cut ends towards the viewer, with a pair of chocks at the foot.
Canvas MakeTimberStack()
{
    Canvas canvas(SIZE, SIZE);
    canvas.DrawShadow(CX, CY + 4.0f, 50.0f, 20.0f, 110);
    const float radius = 9.0f;
    for (int tier = 0; tier < 3; ++tier)
    {
        const int logs = 3 - tier;
        for (int log = 0; log < logs; ++log)
        {
            const float across = (log - (logs - 1) / 2.0f) * radius * 2.0f;
            // Across the logs is along the map's columns: screen right and down.
            PaintLog(canvas, across * 0.9f, across * 0.45f, tier * radius * 1.7f, radius);
        }
    }
    canvas.FillRect(static_cast<int>(CX) - 40, static_cast<int>(CY) + 2, 8, 6, BARK_DARK);
    canvas.FillRect(static_cast<int>(CX) + 14, static_cast<int>(CY) + 14, 8, 6, BARK_DARK);
    return canvas;
}

// Logs floating in the sawmill's pond, drawn over a water tile: two trunks with their shadow in
// the water and a ripple at either end.
Canvas MakePondLogs()
{
    Canvas canvas(SIZE, SIZE);
    const uint32_t ripple = Argb(110, 150, 190, 205);
    BlendEllipse(canvas, CX, CY + 4.0f, 40.0f, 13.0f, Argb(60, 10, 20, 30));
    PaintLog(canvas, -12.0f, 6.0f, -2.0f, 8.0f);
    PaintLog(canvas, 14.0f, -6.0f, -2.0f, 7.0f);
    canvas.DrawLine(CX - 44.0f, CY + 10.0f, CX - 20.0f, CY + 14.0f, ripple, 1.5f);
    canvas.DrawLine(CX + 16.0f, CY + 12.0f, CX + 40.0f, CY + 8.0f, ripple, 1.5f);
    return canvas;
}

// A boxcar of the county railway standing on the track (which runs along the map's rows): a long
// box of red boards with a dark roof, a sliding door and iron wheels under it.
Canvas MakeBoxcar()
{
    Canvas canvas(SIZE, SIZE);
    canvas.DrawShadow(CX, CY + 6.0f, 54.0f, 20.0f, 120);
    const uint32_t boards = Argb(255, 128, 44, 34);
    // The wheels at either end of both sides.
    for (float along : {-0.7f, 0.7f})
    {
        for (float across : {-0.35f, 0.35f})
        {
            const float x = CX + along * 32.0f - across * 32.0f;
            const float y = CY + along * 16.0f + across * 16.0f;
            canvas.FillCircle(x, y - 2.0f, 6.0f, IRON_DARK);
            canvas.FillCircle(x, y - 2.0f, 3.0f, IRON);
        }
    }
    const float base = 10.0f;
    const float height = 50.0f;
    // The body: a box along the rows, longer along than across.
    const std::pair<float, float> left(CX - 48.0f, CY - 8.0f - base);
    const std::pair<float, float> bottom(CX + 8.0f, CY + 20.0f - base);
    const std::pair<float, float> right(CX + 48.0f, CY - base);
    const std::pair<float, float> top(CX - 8.0f, CY - 28.0f - base);
    canvas.FillPolygon(
        {left, bottom, {bottom.first, bottom.second - height}, {left.first, left.second - height}}, boards);
    canvas.FillPolygon(
        {bottom, right, {right.first, right.second - height}, {bottom.first, bottom.second - height}},
        Shade(boards, 0.7f));
    // A point on the long side, aAlong of the way from its left end, aUp above the floor.
    const auto side = [&](float aAlong, float aUp)
    {
        return std::pair<float, float>(left.first + (bottom.first - left.first) * aAlong,
                                       left.second + (bottom.second - left.second) * aAlong - aUp);
    };
    // Boards on the long side and the sliding door in its middle.
    for (int board = 1; board < 8; ++board)
    {
        const std::pair<float, float> foot = side(board / 8.0f, 0.0f);
        canvas.DrawLine(foot.first, foot.second, foot.first, foot.second - height, Shade(boards, 0.7f), 1.0f);
    }
    canvas.FillPolygon(
        {side(0.35f, 4.0f), side(0.65f, 4.0f), side(0.65f, height - 8.0f), side(0.35f, height - 8.0f)},
        Shade(boards, 0.8f));
    canvas.DrawLine(left.first, left.second - height * 0.5f, bottom.first, bottom.second - height * 0.5f,
                    IRON_DARK, 2.0f);
    // The roof, a shade darker, overhanging a little.
    canvas.FillPolygon({{top.first, top.second - height - 2.0f},
                        {right.first + 3.0f, right.second - height - 1.0f},
                        {bottom.first, bottom.second - height + 2.0f},
                        {left.first - 3.0f, left.second - height - 1.0f}},
                       Argb(255, 70, 64, 66));
    canvas.DrawLine(left.first - 3.0f, left.second - height - 1.0f, bottom.first,
                    bottom.second - height + 2.0f, Argb(255, 120, 112, 110), 2.0f);
    return canvas;
}

// The farmstead's barricade: the revenuers' farm wagon drawn up across a gap two by two tiles
// (256 x 192, the first cell at the top middle, sprite offset (-64, -64)), its long side along
// the columns, loaded with crates, its shafts resting on the ground ahead.
namespace wagon
{
typedef std::pair<float, float> Point;

const float MID_X = 128.0f;
const float MID_Y = 128.0f;

// A point of the wagon: aAlong tiles along the columns, aAcross tiles along the rows (towards the
// viewer), aUp pixels above the ground.
Point At(float aAlong, float aAcross, float aUp)
{
    return Point(MID_X + 64.0f * (aAlong - aAcross), MID_Y + 32.0f * (aAlong + aAcross) - aUp);
}

// A box between two heights over the ground rectangle [aA0, aA1] x [aB0, aB1]: its top and the
// two faces turned to the viewer, the one facing down the rows lit, the other in shade.
void Box(Canvas& aCanvas, float aA0, float aA1, float aB0, float aB1, float aLow, float aHigh,
         uint32_t aColour)
{
    aCanvas.FillPolygon({At(aA0, aB1, aLow), At(aA1, aB1, aLow), At(aA1, aB1, aHigh), At(aA0, aB1, aHigh)},
                        Shade(aColour, 0.95f));
    aCanvas.FillPolygon({At(aA1, aB0, aLow), At(aA1, aB1, aLow), At(aA1, aB1, aHigh), At(aA1, aB0, aHigh)},
                        Shade(aColour, 0.7f));
    aCanvas.FillPolygon({At(aA0, aB0, aHigh), At(aA1, aB0, aHigh), At(aA1, aB1, aHigh), At(aA0, aB1, aHigh)},
                        Shade(aColour, 1.15f));
}

// A spoked wheel standing along the columns, its hub at aAlong, aAcross.
void Wheel(Canvas& aCanvas, float aAlong, float aAcross, float aRadius)
{
    const Point hub = At(aAlong, aAcross, aRadius);
    std::vector<Point> rim;
    for (int step = 0; step < 24; ++step)
    {
        const float t = step * 6.2832f / 24.0f;
        rim.push_back(Point(hub.first + std::cos(t) * aRadius * 0.9f,
                            hub.second + std::cos(t) * aRadius * 0.45f - std::sin(t) * aRadius));
    }
    aCanvas.FillPolygon(rim, IRON_DARK);
    std::vector<Point> inner;
    for (const Point& point : rim)
    {
        inner.push_back(Point(hub.first + (point.first - hub.first) * 0.8f,
                              hub.second + (point.second - hub.second) * 0.8f));
    }
    aCanvas.FillPolygon(inner, Argb(255, 58, 44, 32));
    for (int spoke = 0; spoke < 6; ++spoke)
    {
        const Point& end = inner[static_cast<size_t>(spoke) * 4];
        aCanvas.DrawLine(hub.first, hub.second, end.first, end.second, PLANK, 2.0f);
    }
    aCanvas.FillCircle(hub.first, hub.second, 3.0f, IRON);
}
} // namespace wagon

Canvas MakeWagon()
{
    using wagon::At;
    using wagon::Point;
    Canvas canvas(256, 192);
    canvas.DrawShadow(128.0f, 132.0f, 104.0f, 34.0f, 80);
    const float bedLow = 20.0f;
    const float bedHigh = 28.0f;
    const float side = 14.0f;
    // The far wheels, then the bed with its load, the near wheels and the shafts.
    wagon::Wheel(canvas, -0.55f, -0.42f, 19.0f);
    wagon::Wheel(canvas, 0.55f, -0.42f, 19.0f);
    wagon::Box(canvas, -0.85f, 0.85f, -0.38f, 0.38f, bedLow, bedHigh, PLANK);
    // The far side board and the tail board inside the bed.
    wagon::Box(canvas, -0.85f, 0.85f, -0.38f, -0.32f, bedHigh, bedHigh + side, Shade(PLANK, 0.85f));
    wagon::Box(canvas, -0.85f, -0.79f, -0.38f, 0.38f, bedHigh, bedHigh + side, Shade(PLANK, 0.85f));
    // The load: three crates, each braced across its lit face, and a keg.
    const auto crate =
        [&canvas](float aA0, float aA1, float aB0, float aB1, float aLow, float aHigh, uint32_t aColour)
    {
        wagon::Box(canvas, aA0, aA1, aB0, aB1, aLow, aHigh, aColour);
        const Point from = At(aA0 + 0.04f, aB1, aLow + 3.0f);
        const Point to = At(aA1 - 0.04f, aB1, aHigh - 3.0f);
        canvas.DrawLine(from.first, from.second, to.first, to.second, Shade(aColour, 0.6f), 3.0f);
    };
    crate(-0.7f, -0.2f, -0.3f, 0.3f, bedHigh, bedHigh + 30.0f, Argb(255, 170, 140, 85));
    crate(-0.12f, 0.38f, -0.3f, 0.3f, bedHigh, bedHigh + 24.0f, Shade(Argb(255, 170, 140, 85), 0.9f));
    crate(-0.6f, -0.25f, -0.2f, 0.15f, bedHigh + 30.0f, bedHigh + 50.0f, Argb(255, 160, 128, 76));
    const Point keg = At(0.6f, 0.0f, bedHigh);
    canvas.FillRect(static_cast<int>(keg.first) - 9, static_cast<int>(keg.second) - 26, 18, 26,
                    Argb(255, 125, 80, 40));
    canvas.FillEllipse(keg.first, keg.second - 26.0f, 9.0f, 4.0f, Argb(255, 150, 100, 55));
    canvas.FillRect(static_cast<int>(keg.first) - 9, static_cast<int>(keg.second) - 20, 18, 2, IRON_DARK);
    canvas.FillRect(static_cast<int>(keg.first) - 9, static_cast<int>(keg.second) - 8, 18, 2, IRON_DARK);
    // The near side board and the front board, over the foot of the load.
    wagon::Box(canvas, -0.85f, 0.85f, 0.32f, 0.38f, bedHigh, bedHigh + side, PLANK);
    wagon::Box(canvas, 0.79f, 0.85f, -0.38f, 0.38f, bedHigh, bedHigh + side, PLANK);
    for (float along : {-0.45f, 0.0f, 0.45f})
    {
        const Point low = At(along, 0.38f, bedHigh);
        const Point high = At(along, 0.38f, bedHigh + side);
        canvas.DrawLine(low.first, low.second, high.first, high.second, IRON_DARK, 2.0f);
    }
    const Point rimFrom = At(-0.85f, 0.38f, bedHigh + side * 0.5f);
    const Point rimTo = At(0.85f, 0.38f, bedHigh + side * 0.5f);
    canvas.DrawLine(rimFrom.first, rimFrom.second, rimTo.first, rimTo.second, Shade(PLANK, 0.7f), 1.0f);
    wagon::Wheel(canvas, -0.55f, 0.42f, 19.0f);
    wagon::Wheel(canvas, 0.55f, 0.42f, 19.0f);
    for (float across : {-0.18f, 0.18f})
    {
        const Point from = At(0.85f, across, bedLow);
        const Point to = At(1.35f, across, 2.0f);
        canvas.DrawLine(from.first, from.second, to.first, to.second, Shade(PLANK, 0.6f), 4.0f);
        canvas.DrawLine(from.first, from.second - 1.0f, to.first, to.second - 1.0f, Shade(PLANK, 1.1f), 1.0f);
    }
    return canvas;
}

bool GenerateSceneProps(const std::string& aGameDir)
{
    const std::string folder = aGameDir + "/Data/Objects/Props/";
    bool ok = MakeLogBoom().SaveDds(folder + "log_boom.dds");
    ok = ok && MakeLever(false).SaveDds(folder + "lever_up.dds");
    ok = ok && MakeLever(true).SaveDds(folder + "lever_down.dds");
    ok = ok && MakeHatch(false).SaveDds(folder + "hatch_shut.dds");
    ok = ok && MakeHatch(true).SaveDds(folder + "hatch_open.dds");
    ok = ok && MakeEvidenceCrate(false).SaveDds(folder + "evidence_crate.dds");
    ok = ok && MakeEvidenceCrate(true).SaveDds(folder + "evidence_crate_burnt.dds");
    ok = ok && MakeTimberStack().SaveDds(folder + "timber_stack.dds");
    ok = ok && MakePondLogs().SaveDds(folder + "pond_logs.dds");
    ok = ok && MakeBoxcar().SaveDds(folder + "boxcar.dds");
    ok = ok && MakeWagon().SaveDds(folder + "wagon.dds");
    return ok;
}

const GeneratorRegistrar REGISTRAR("sceneprops", GenerateSceneProps);
} // namespace
} // namespace assetgen
