// The map objects of the bundled game, in the tile art's palette and light (lit from the top
// left, faces towards the viewer in shade). Every picture is laid out over 128 x 64 tile cells:
// the image's bottom rows hold the object's footprint and its top rows what stands up from it.
//   one tile:           128 x 128, footprint cell at the bottom (sprite offset (0, -64));
//   two tiles, columns: 192 x 160, first cell at the top left of the footprint (offset (0, -64));
//   two tiles, rows:    192 x 160, first cell at the top right (offset (-64, -64));
//   two by two:         256 x 192, first cell at the top middle (offset (-64, -64));
//   doors:              128 x 160 like the walls, the cell at the bottom (offset (0, -96)).
// Doors come in the two directions a wall can run, each closed, open and smashed. The still
// bubbles in a loop and bursts when destroyed, the lantern flickers and topples (numbered frame
// series).
#include "Canvas.h"
#include "Generators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace assetgen
{
namespace
{
const int CELL_WIDTH = 128;
const int CELL_HEIGHT = 64;
const int DOOR_IMAGE_HEIGHT = 160;
const float DOOR_HEIGHT = 84.0f;

typedef std::pair<float, float> Point;

const uint32_t WOOD = Argb(255, 150, 105, 60);
const uint32_t DARK_WOOD = Argb(255, 105, 70, 40);
const uint32_t IRON = Argb(255, 95, 98, 108);
const uint32_t COPPER = Argb(255, 190, 110, 60);

Point Lerp(Point aFrom, Point aTo, float aT)
{
    return Point(aFrom.first + (aTo.first - aFrom.first) * aT,
                 aFrom.second + (aTo.second - aFrom.second) * aT);
}

Point Up(Point aPoint, float aHeight)
{
    return Point(aPoint.first, aPoint.second - aHeight);
}

// A repeatable sequence, so that every build writes the same bytes.
class Splinters
{
public:
    explicit Splinters(uint32_t aSeed) : myState(aSeed) {}
    float Next(float aLimit)
    {
        myState = myState * 1664525u + 1013904223u;
        return static_cast<float>((myState >> 8) % 10000u) / 10000.0f * aLimit;
    }

private:
    uint32_t myState;
};

// An upright isometric box standing on the diamond with centre (aCx, aCy) and half sizes aHalfW,
// aHalfH: top face lit, left face half lit, right face in shade, with plank seams on the sides.
void PaintBox(Canvas& aCanvas, float aCx, float aCy, float aHalfW, float aHalfH, float aHeight,
              uint32_t aColour, int aPlanks)
{
    const Point left(aCx - aHalfW, aCy);
    const Point bottom(aCx, aCy + aHalfH);
    const Point right(aCx + aHalfW, aCy);
    const Point top(aCx, aCy - aHalfH);
    const uint32_t leftFace = Shade(aColour, 0.95f);
    const uint32_t rightFace = Shade(aColour, 0.72f);
    const uint32_t topFace = Shade(aColour, 1.18f);
    aCanvas.FillPolygon({left, bottom, Up(bottom, aHeight), Up(left, aHeight)}, leftFace);
    aCanvas.FillPolygon({bottom, right, Up(right, aHeight), Up(bottom, aHeight)}, rightFace);
    aCanvas.FillPolygon({Up(top, aHeight), Up(right, aHeight), Up(bottom, aHeight), Up(left, aHeight)},
                        topFace);
    for (int plank = 1; plank < aPlanks; ++plank)
    {
        const float h = aHeight * plank / aPlanks;
        aCanvas.DrawLine(left.first, left.second - h, bottom.first, bottom.second - h, Shade(leftFace, 0.7f));
        aCanvas.DrawLine(bottom.first, bottom.second - h, right.first, right.second - h,
                         Shade(rightFace, 0.7f));
    }
    // Edges, so that stacked boxes read as separate pieces.
    const uint32_t edge = Shade(aColour, 0.45f);
    aCanvas.DrawLine(left.first, left.second, bottom.first, bottom.second, edge);
    aCanvas.DrawLine(bottom.first, bottom.second, right.first, right.second, edge);
    aCanvas.DrawLine(bottom.first, bottom.second, bottom.first, bottom.second - aHeight, edge);
    aCanvas.DrawLine(left.first, left.second, left.first, left.second - aHeight, edge);
    aCanvas.DrawLine(right.first, right.second, right.first, right.second - aHeight, edge);
    const Point tl = Up(left, aHeight), tb = Up(bottom, aHeight), tr = Up(right, aHeight),
                tt = Up(top, aHeight);
    aCanvas.DrawLine(tl.first, tl.second, tb.first, tb.second, edge);
    aCanvas.DrawLine(tb.first, tb.second, tr.first, tr.second, edge);
    aCanvas.DrawLine(tr.first, tr.second, tt.first, tt.second, Shade(topFace, 0.8f));
    aCanvas.DrawLine(tt.first, tt.second, tl.first, tl.second, Shade(topFace, 0.8f));
}

// A crate: a box with a cross brace on each side face.
void PaintCrate(Canvas& aCanvas, float aCx, float aCy, float aSize, float aHeight, uint32_t aColour)
{
    PaintBox(aCanvas, aCx, aCy, aSize, aSize / 2.0f, aHeight, aColour, 3);
    const uint32_t brace = Shade(aColour, 0.6f);
    const Point left(aCx - aSize, aCy);
    const Point bottom(aCx, aCy + aSize / 2.0f);
    const Point right(aCx + aSize, aCy);
    aCanvas.DrawLine(left.first + 3, left.second - 3, bottom.first - 3, bottom.second - aHeight + 3, brace,
                     3.0f);
    aCanvas.DrawLine(bottom.first + 3, bottom.second - 3, right.first - 3, right.second - aHeight + 3, brace,
                     3.0f);
}

void PaintBarrel(Canvas& aCanvas, float aCx, float aCy, float aRadius, float aHeight, uint32_t aColour)
{
    const int x = static_cast<int>(aCx - aRadius);
    const int width = static_cast<int>(aRadius * 2.0f);
    // Staves: lit on the left, in shade on the right.
    for (int column = 0; column < width; ++column)
    {
        const float t = column / static_cast<float>(width);
        const float light = 1.15f - 0.55f * t;
        const float bulge = std::sin(t * 3.14159f) * 3.0f;
        aCanvas.FillRect(x + column, static_cast<int>(aCy - aHeight - bulge * 0.3f), 1,
                         static_cast<int>(aHeight), Shade(aColour, column % 8 == 0 ? light * 0.8f : light));
    }
    aCanvas.FillEllipse(aCx, aCy, aRadius, aRadius * 0.4f, Shade(aColour, 0.8f));
    aCanvas.FillEllipse(aCx, aCy - aHeight, aRadius, aRadius * 0.4f, Shade(aColour, 1.25f));
    aCanvas.FillEllipse(aCx, aCy - aHeight, aRadius * 0.8f, aRadius * 0.3f, Shade(aColour, 1.05f));
    for (float hoop : {0.18f, 0.82f})
    {
        aCanvas.FillRect(x, static_cast<int>(aCy - aHeight * hoop) - 2, width, 4, IRON);
        aCanvas.FillRect(x, static_cast<int>(aCy - aHeight * hoop) - 2, width / 3, 1, Shade(IRON, 1.4f));
    }
}

Canvas MakeCrate(uint32_t aColour)
{
    Canvas canvas(CELL_WIDTH, 128);
    canvas.DrawShadow(64.0f, 98.0f, 44.0f, 16.0f, 80);
    PaintCrate(canvas, 64.0f, 96.0f, 36.0f, 44.0f, aColour);
    return canvas;
}

Canvas MakeBarrel(uint32_t aColour)
{
    Canvas canvas(CELL_WIDTH, 128);
    canvas.DrawShadow(64.0f, 98.0f, 30.0f, 11.0f, 90);
    PaintBarrel(canvas, 64.0f, 98.0f, 22.0f, 54.0f, aColour);
    return canvas;
}

// Broken boards and staves lying where a crate or barrel stood.
Canvas MakeWreck(uint32_t aColour, uint32_t aSeed)
{
    Canvas canvas(CELL_WIDTH, 128);
    Splinters splinters(aSeed);
    for (int i = 0; i < 11; ++i)
    {
        const float x = 30.0f + splinters.Next(68.0f);
        const float y = 84.0f + splinters.Next(24.0f);
        const float length = 10.0f + splinters.Next(18.0f);
        const float slope = splinters.Next(1.0f) - 0.5f;
        canvas.DrawLine(x, y, x + length, y + length * slope, Shade(aColour, 0.7f + splinters.Next(0.5f)),
                        3.0f);
    }
    canvas.FillEllipse(64.0f, 98.0f, 8.0f, 3.0f, IRON);
    return canvas;
}

// Two crates side by side with a third on top, over a two-by-two footprint.
Canvas MakeCrateStack()
{
    Canvas canvas(256, 192);
    canvas.DrawShadow(128.0f, 130.0f, 110.0f, 40.0f, 80);
    PaintCrate(canvas, 100.0f, 118.0f, 40.0f, 46.0f, WOOD);
    PaintCrate(canvas, 156.0f, 140.0f, 40.0f, 46.0f, Shade(WOOD, 0.92f));
    PaintCrate(canvas, 122.0f, 88.0f, 34.0f, 40.0f, Shade(WOOD, 1.05f));
    return canvas;
}

// A rail fence along the line from aFrom to aTo (image coordinates of the ground line).
void PaintFence(Canvas& aCanvas, Point aFrom, Point aTo)
{
    const int posts = 4;
    for (float rail : {18.0f, 34.0f})
    {
        aCanvas.DrawLine(aFrom.first, aFrom.second - rail, aTo.first, aTo.second - rail, DARK_WOOD, 4.0f);
        aCanvas.DrawLine(aFrom.first, aFrom.second - rail - 1.5f, aTo.first, aTo.second - rail - 1.5f,
                         Shade(WOOD, 1.1f), 1.0f);
    }
    for (int post = 0; post < posts; ++post)
    {
        const Point base = Lerp(aFrom, aTo, post / static_cast<float>(posts - 1));
        aCanvas.FillEllipse(base.first, base.second, 6.0f, 2.5f, Argb(90, 0, 0, 30));
        aCanvas.FillRect(static_cast<int>(base.first) - 3, static_cast<int>(base.second) - 44, 6, 44, WOOD);
        aCanvas.FillRect(static_cast<int>(base.first) + 1, static_cast<int>(base.second) - 44, 2, 44,
                         Shade(WOOD, 0.7f));
        aCanvas.FillTriangle(base.first - 3, base.second - 44, base.first + 3, base.second - 44, base.first,
                             base.second - 49, Shade(WOOD, 1.15f));
    }
}

// aAlongColumns: the fence covers the tile and the next column (down and to the right);
// otherwise the tile and the next row (down and to the left).
Canvas MakeFence(bool aAlongColumns)
{
    Canvas canvas(192, 160);
    if (aAlongColumns)
    {
        PaintFence(canvas, Point(34.0f, 114.0f), Point(158.0f, 146.0f));
    }
    else
    {
        PaintFence(canvas, Point(158.0f, 114.0f), Point(34.0f, 146.0f));
    }
    return canvas;
}

// The moonshine still: a copper pot over a fire, a cap with a coil running to a keg. aPhase
// (0..1) moves the flames and the steam; aBurst (0..1) blows it apart.
Canvas MakeStill(float aPhase, float aBurst)
{
    Canvas canvas(CELL_WIDTH, 128);
    const float cx = 58.0f;
    const float base = 100.0f;
    if (aBurst <= 0.0f)
    {
        canvas.DrawShadow(64.0f, base, 44.0f, 14.0f, 90);
        // Bricks of the fireplace and the flames in them.
        canvas.FillRect(static_cast<int>(cx) - 22, static_cast<int>(base) - 16, 44, 16,
                        Argb(255, 140, 70, 50));
        for (int i = 0; i < 3; ++i)
        {
            const float flicker = std::sin((aPhase + i * 0.33f) * 6.2832f) * 3.0f;
            canvas.FillTriangle(cx - 14 + i * 11, base - 2, cx - 6 + i * 11, base - 2, cx - 10 + i * 11,
                                base - 14 - flicker, Argb(255, 250, 170 - i * 30, 40));
        }
        canvas.DrawShadedBall(cx, base - 36.0f, 20.0f, COPPER);
        canvas.FillRect(static_cast<int>(cx) - 4, static_cast<int>(base) - 66, 8, 12, Shade(COPPER, 0.9f));
        canvas.DrawShadedBall(cx, base - 68.0f, 7.0f, COPPER);
        // The coil down to the keg on the right.
        canvas.DrawLine(cx + 6.0f, base - 70.0f, cx + 34.0f, base - 58.0f, Shade(COPPER, 1.1f), 3.0f);
        for (int turn = 0; turn < 4; ++turn)
        {
            canvas.DrawCircle(cx + 36.0f, base - 50.0f + turn * 7.0f, 7.0f,
                              Shade(COPPER, 0.85f + turn * 0.05f), 2.0f);
        }
        PaintBarrel(canvas, cx + 38.0f, base + 2.0f, 11.0f, 22.0f, DARK_WOOD);
        // Steam rising from the cap.
        for (int puff = 0; puff < 3; ++puff)
        {
            const float t = std::fmod(aPhase + puff / 3.0f, 1.0f);
            canvas.FillCircle(cx - 4.0f + t * 10.0f, base - 80.0f - t * 30.0f, 3.0f + t * 5.0f,
                              Argb(static_cast<int>(170 * (1.0f - t)), 235, 235, 240));
        }
        return canvas;
    }
    // Burst: a flash, flying copper, then a scorched heap.
    Splinters splinters(17);
    if (aBurst < 0.6f)
    {
        canvas.FillCircle(cx, base - 36.0f, 10.0f + aBurst * 50.0f,
                          Argb(static_cast<int>(150 * (1.0f - aBurst)), 255, 190, 70));
    }
    for (int i = 0; i < 14; ++i)
    {
        const float angle = splinters.Next(6.2832f);
        const float reach = (8.0f + splinters.Next(30.0f)) * std::min(aBurst * 1.6f, 1.0f);
        const float x = cx + std::cos(angle) * reach;
        const float y = std::min(base - 36.0f + std::sin(angle) * reach * 0.7f + aBurst * aBurst * 50.0f,
                                 base + splinters.Next(8.0f));
        canvas.FillCircle(x, y, 2.5f + splinters.Next(2.5f), i % 3 == 0 ? DARK_WOOD : Shade(COPPER, 0.8f));
    }
    canvas.FillEllipse(cx, base, 26.0f * aBurst, 8.0f * aBurst,
                       Argb(static_cast<int>(200 * aBurst), 40, 30, 25));
    return canvas;
}

// A lantern on a post: the flame flickers with aPhase (0..1); aFall (0..1) topples the post and
// puts the light out, leaving the broken lantern on the ground.
Canvas MakeLantern(float aPhase, float aFall)
{
    Canvas canvas(CELL_WIDTH, 128);
    const float baseX = 64.0f;
    const float baseY = 100.0f;
    canvas.DrawShadow(baseX, baseY, 18.0f, 6.0f, 90);
    const float angle = -aFall * 1.2f; // radians from upright, falling to the left
    const float dx = std::sin(angle);
    const float dy = -std::cos(angle);
    const float postLength = 62.0f;
    const Point top(baseX + dx * postLength, baseY + dy * postLength);
    canvas.DrawLine(baseX, baseY, top.first, top.second, DARK_WOOD, 5.0f);
    canvas.DrawLine(baseX - 1.0f, baseY, top.first - 1.0f, top.second, Shade(WOOD, 1.1f), 1.0f);
    // The arm and the lantern hanging from it.
    const Point arm(top.first - dy * 16.0f, top.second + dx * 16.0f);
    canvas.DrawLine(top.first, top.second, arm.first, arm.second, DARK_WOOD, 3.0f);
    const float lit = std::max(0.0f, 1.0f - aFall * 2.0f);
    const float flicker = 0.85f + 0.15f * std::sin(aPhase * 6.2832f * 2.0f);
    const Point lamp(arm.first, arm.second + 12.0f);
    if (lit > 0.0f)
    {
        canvas.FillCircle(lamp.first, lamp.second, 18.0f * flicker,
                          Argb(static_cast<int>(70 * lit), 255, 210, 110));
    }
    canvas.FillRect(static_cast<int>(lamp.first) - 6, static_cast<int>(lamp.second) - 9, 12, 16, IRON);
    canvas.FillRect(static_cast<int>(lamp.first) - 4, static_cast<int>(lamp.second) - 7, 8, 12,
                    lit > 0.0f ? Mix(Argb(255, 90, 70, 40), Argb(255, 255, 220, 120), lit * flicker)
                               : Argb(255, 60, 55, 50));
    canvas.FillTriangle(lamp.first - 7, lamp.second - 9, lamp.first + 7, lamp.second - 9, lamp.first,
                        lamp.second - 15, Shade(IRON, 0.8f));
    if (aFall >= 1.0f)
    {
        // Glass on the ground.
        Splinters splinters(21);
        for (int i = 0; i < 8; ++i)
        {
            canvas.FillCircle(lamp.first - 10.0f + splinters.Next(20.0f), baseY - 2.0f + splinters.Next(6.0f),
                              1.5f, Argb(220, 200, 220, 230));
        }
    }
    return canvas;
}

// The stash: a small crate with a jug of moonshine beside it and a bright ring around it, so
// that it reads as something to pick up.
Canvas MakeStash(bool aJugOnly)
{
    Canvas canvas(CELL_WIDTH, 128);
    canvas.FillEllipse(64.0f, 96.0f, 40.0f, 17.0f, Argb(120, 240, 210, 90));
    canvas.FillEllipse(64.0f, 96.0f, 34.0f, 13.0f, Argb(0, 0, 0, 0));
    canvas.DrawShadow(64.0f, 98.0f, 26.0f, 9.0f, 90);
    if (!aJugOnly)
    {
        PaintCrate(canvas, 56.0f, 100.0f, 20.0f, 22.0f, Shade(WOOD, 1.05f));
    }
    // A stoneware jug: light clay with a dark neck and a cork.
    const float jx = aJugOnly ? 64.0f : 84.0f;
    canvas.DrawShadedBall(jx, 88.0f, 11.0f, Argb(255, 215, 200, 165));
    canvas.FillRect(static_cast<int>(jx) - 4, 71, 8, 8, Argb(255, 120, 80, 50));
    canvas.FillRect(static_cast<int>(jx) - 3, 67, 6, 4, Argb(255, 190, 150, 90));
    canvas.DrawCircle(jx + 8.0f, 82.0f, 5.0f, Argb(255, 120, 80, 50), 2.0f);
    canvas.FillRect(static_cast<int>(jx) - 6, 86, 12, 4, Argb(255, 120, 80, 50));
    return canvas;
}

enum class DoorState
{
    Closed,
    Open,
    Smashed
};

// A door's leaf standing between aHinge and aLatch on the ground: planks, two iron bands, the
// rivets of an iron door, and the brass handle near the latch.
void DrawLeaf(Canvas& aCanvas, Point aHinge, Point aLatch, uint32_t aLeaf, bool aIron)
{
    aCanvas.FillPolygon({aHinge, aLatch, Up(aLatch, DOOR_HEIGHT), Up(aHinge, DOOR_HEIGHT)}, aLeaf);
    for (int plank = 1; plank < 5; ++plank)
    {
        const Point a = Lerp(aHinge, aLatch, plank / 5.0f);
        aCanvas.DrawLine(a.first, a.second - 1.0f, a.first, a.second - DOOR_HEIGHT + 1.0f,
                         Shade(aLeaf, 0.7f));
    }
    for (float band : {0.2f, 0.75f})
    {
        aCanvas.DrawLine(aHinge.first, aHinge.second - DOOR_HEIGHT * band, aLatch.first,
                         aLatch.second - DOOR_HEIGHT * band, aIron ? Shade(IRON, 0.7f) : IRON, 3.0f);
    }
    if (aIron)
    {
        for (int rivet = 0; rivet < 6; ++rivet)
        {
            const Point r = Lerp(aHinge, aLatch, (rivet + 0.5f) / 6.0f);
            aCanvas.FillCircle(r.first, r.second - DOOR_HEIGHT * 0.5f, 1.5f, Shade(IRON, 1.5f));
        }
    }
    const Point handle = Lerp(aHinge, aLatch, 0.85f);
    aCanvas.FillCircle(handle.first, handle.second - DOOR_HEIGHT * 0.45f, 2.5f, Argb(255, 210, 180, 80));
}

// A door in a tile: posts and a lintel where the wall meets the tile, and the leaf between them.
// aAcrossColumns: the leaf runs from the middle of the cell's top-right edge to the middle of its
// bottom-left edge (a door in a wall running along the rows); otherwise across the other way.
Canvas MakeDoor(bool aAcrossColumns, DoorState aState, uint32_t aLeafColour, bool aIron)
{
    Canvas canvas(CELL_WIDTH, DOOR_IMAGE_HEIGHT);
    const float top = static_cast<float>(DOOR_IMAGE_HEIGHT - CELL_HEIGHT);
    const Point hinge = aAcrossColumns ? Point(32.0f, top + 48.0f) : Point(96.0f, top + 48.0f);
    const Point latch = aAcrossColumns ? Point(96.0f, top + 16.0f) : Point(32.0f, top + 16.0f);
    const uint32_t frame = Argb(255, 120, 105, 95);
    if (aState == DoorState::Closed)
    {
        const uint32_t leaf = aAcrossColumns ? aLeafColour : Shade(aLeafColour, 0.8f);
        DrawLeaf(canvas, hinge, latch, leaf, aIron);
        const Point handle = Lerp(hinge, latch, 0.85f);
        if (aIron)
        {
            // A padlock on the hasp: the door that scenes lock.
            const float lx = handle.first - (aAcrossColumns ? 6.0f : -6.0f);
            const float ly = handle.second - DOOR_HEIGHT * 0.45f;
            canvas.DrawCircle(lx, ly - 4.0f, 3.5f, Argb(255, 170, 170, 175), 1.5f);
            canvas.FillRect(static_cast<int>(lx) - 4, static_cast<int>(ly) - 3, 8, 7,
                            Argb(255, 200, 160, 60));
            canvas.FillRect(static_cast<int>(lx) - 1, static_cast<int>(ly) - 1, 2, 3, Argb(255, 60, 45, 20));
        }
    }
    else if (aState == DoorState::Open)
    {
        // Swung about the far post into the room behind, short of flat against the wall so that its
        // face still shows: the planks, the bands and the handle of the closed leaf, turned.
        const float swing = 80.0f * 3.14159265f / 180.0f;
        const Point closed(hinge.first - latch.first, hinge.second - latch.second);
        const Point swung(latch.first + closed.first * (std::cos(swing) + std::sin(swing)),
                          latch.second + closed.second * (std::cos(swing) - std::sin(swing)));
        const uint32_t leaf = aAcrossColumns ? Shade(aLeafColour, 0.8f) : aLeafColour;
        DrawLeaf(canvas, latch, swung, leaf, aIron);
        // Its free edge catches the light.
        canvas.DrawLine(swung.first, swung.second, swung.first, swung.second - DOOR_HEIGHT, Shade(leaf, 1.3f),
                        2.0f);
    }
    else
    {
        // Splintered planks on the threshold and a stump hanging from the top hinge.
        Splinters splinters(aAcrossColumns ? 5 : 9);
        for (int i = 0; i < 9; ++i)
        {
            const Point a = Lerp(hinge, latch, splinters.Next(1.0f));
            const float length = 8.0f + splinters.Next(14.0f);
            canvas.DrawLine(a.first - length / 2, a.second + splinters.Next(8.0f) - 2.0f,
                            a.first + length / 2, a.second + splinters.Next(8.0f) - 4.0f,
                            Shade(aLeafColour, 0.6f + splinters.Next(0.6f)), 3.0f);
        }
        const Point stump = Lerp(hinge, latch, 0.25f);
        canvas.FillPolygon({Up(hinge, DOOR_HEIGHT * 0.6f), Up(stump, DOOR_HEIGHT * 0.75f),
                            Up(stump, DOOR_HEIGHT), Up(hinge, DOOR_HEIGHT)},
                           Shade(aLeafColour, 0.75f));
    }
    // Posts and lintel last, so that the leaf sits inside the frame.
    for (const Point& post : {hinge, latch})
    {
        canvas.FillRect(static_cast<int>(post.first) - 3, static_cast<int>(post.second - DOOR_HEIGHT) - 6, 6,
                        static_cast<int>(DOOR_HEIGHT) + 6, frame);
        canvas.FillRect(static_cast<int>(post.first) - 3, static_cast<int>(post.second - DOOR_HEIGHT) - 6, 2,
                        static_cast<int>(DOOR_HEIGHT) + 6, Shade(frame, 1.25f));
    }
    canvas.DrawLine(hinge.first, hinge.second - DOOR_HEIGHT - 4.0f, latch.first,
                    latch.second - DOOR_HEIGHT - 4.0f, frame, 6.0f);
    canvas.DrawLine(hinge.first, hinge.second - DOOR_HEIGHT - 7.0f, latch.first,
                    latch.second - DOOR_HEIGHT - 7.0f, Shade(frame, 1.3f), 1.0f);
    return canvas;
}

// A numbered frame series prefix01.dds, prefix02.dds...: a loop (aDeath false, the phase running
// from 0 towards 1) or a death played to its end (aDeath true, from just after 0 to 1).
bool SaveSeries(const std::string& aPrefix, int aCount, bool aDeath, Canvas (*aMake)(float, float))
{
    bool ok = true;
    for (int frame = 1; frame <= aCount; ++frame)
    {
        char number[16];
        std::snprintf(number, sizeof(number), "%02d", frame);
        const float t = (aDeath ? frame : frame - 1) / static_cast<float>(aCount);
        const Canvas canvas = aDeath ? aMake(0.0f, t) : aMake(t, 0.0f);
        ok = ok && canvas.SaveDds(aPrefix + number + ".dds");
    }
    return ok;
}

bool GenerateObjects(const std::string& aGameDir)
{
    const std::string objects = aGameDir + "/Data/Objects/";
    bool ok = true;
    ok = ok && MakeCrate(WOOD).SaveDds(objects + "Crates/crate.dds");
    ok = ok && MakeWreck(WOOD, 3).SaveDds(objects + "Crates/crate_broken.dds");
    ok = ok && MakeCrate(Argb(255, 170, 140, 85)).SaveDds(objects + "Crates/supply_crate.dds");
    ok = ok && MakeWreck(Argb(255, 170, 140, 85), 8).SaveDds(objects + "Crates/supply_crate_broken.dds");
    ok = ok && MakeCrateStack().SaveDds(objects + "Crates/crate_stack.dds");
    ok = ok && MakeBarrel(Argb(255, 125, 80, 40)).SaveDds(objects + "Barrels/barrel.dds");
    ok = ok && MakeWreck(Argb(255, 125, 80, 40), 5).SaveDds(objects + "Barrels/barrel_broken.dds");
    ok = ok && MakeBarrel(Argb(255, 95, 115, 70)).SaveDds(objects + "Barrels/powder_keg.dds");
    ok = ok && MakeWreck(Argb(255, 95, 115, 70), 11).SaveDds(objects + "Barrels/powder_keg_broken.dds");
    ok = ok && MakeFence(true).SaveDds(objects + "Fences/fence_columns.dds");
    ok = ok && MakeFence(false).SaveDds(objects + "Fences/fence_rows.dds");
    ok = ok && MakeStash(false).SaveDds(objects + "Pickups/stash_crate.dds");
    ok = ok && MakeStash(true).SaveDds(objects + "Pickups/stash_jug.dds");
    ok = ok && SaveSeries(objects + "Still/still_", 8, false, MakeStill);
    ok = ok && SaveSeries(objects + "Still/still_burst_", 8, true, MakeStill);
    ok = ok && SaveSeries(objects + "Lantern/lantern_", 8, false, MakeLantern);
    ok = ok && SaveSeries(objects + "Lantern/lantern_fall_", 8, true, MakeLantern);

    struct DoorArt
    {
        const char* myName;
        uint32_t myColour;
        bool myIron;
    };
    const DoorArt DOORS[] = {{"wooden", WOOD, false}, {"iron", IRON, true}};
    for (const DoorArt& door : DOORS)
    {
        for (int across = 0; across < 2; ++across)
        {
            const std::string name =
                objects + "Doors/" + door.myName + (across ? "_door_rows_" : "_door_columns_");
            ok = ok && MakeDoor(across != 0, DoorState::Closed, door.myColour, door.myIron)
                           .SaveDds(name + "closed.dds");
            ok =
                ok &&
                MakeDoor(across != 0, DoorState::Open, door.myColour, door.myIron).SaveDds(name + "open.dds");
            ok = ok && MakeDoor(across != 0, DoorState::Smashed, door.myColour, door.myIron)
                           .SaveDds(name + "smashed.dds");
        }
    }
    if (!ok)
    {
        std::fprintf(stderr, "objects: could not write the object art below %s\n", objects.c_str());
    }
    return ok;
}

const GeneratorRegistrar REGISTRAR("objects", GenerateObjects);
} // namespace
} // namespace assetgen
