// The mouse cursors: the default pointer "Data\Gui\Mouse\cursor.dds" (drawn with its top-left
// corner at the mouse, so its tip is the image's first pixel) and the fourteen cursor pictures that
// "Data\Gui\Mouse\mouse.xml" names, drawn centred on the mouse. The pointer-like ones ("idle",
// "hoover-button") keep their tip in the middle of the image for that reason. One palette with the
// HUD: cream and copper on a dark outline, red for aiming, green for healing and walking.
#include "Canvas.h"
#include "Generators.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace assetgen
{
namespace
{
const int SIZE = 48;
const float MID = SIZE / 2.0f;

const uint32_t OUTLINE = Argb(255, 24, 18, 14);
const uint32_t CREAM = Argb(255, 238, 230, 200);
const uint32_t COPPER = Argb(255, 196, 120, 56);
const uint32_t GOLD = Argb(255, 240, 184, 64);
const uint32_t RED = Argb(255, 214, 52, 40);
const uint32_t GREEN = Argb(255, 86, 196, 92);
const uint32_t BRIGHT_GREEN = Argb(255, 150, 255, 140);
const uint32_t STEEL = Argb(255, 168, 172, 180);
const uint32_t WOOD = Argb(255, 120, 78, 44);
const uint32_t LEATHER = Argb(255, 104, 64, 36);

typedef std::vector<std::pair<float, float>> Shape;

Shape Moved(const Shape& aShape, float aX, float aY, float aScale = 1.0f)
{
    Shape moved;
    for (const auto& point : aShape)
    {
        moved.push_back({aX + point.first * aScale, aY + point.second * aScale});
    }
    return moved;
}

// A shape with a dark rim: the outline is the shape drawn a pixel larger all round.
void FillOutlined(Canvas& aCanvas, const Shape& aShape, uint32_t aFill)
{
    for (int dy = -1; dy <= 1; ++dy)
    {
        for (int dx = -1; dx <= 1; ++dx)
        {
            aCanvas.FillPolygon(Moved(aShape, static_cast<float>(dx), static_cast<float>(dy)), OUTLINE);
        }
    }
    aCanvas.FillPolygon(aShape, aFill);
}

// The classic pointer with its tip at (aX, aY), pointing up and to the left.
void DrawArrow(Canvas& aCanvas, float aX, float aY, uint32_t aFill)
{
    const Shape arrow = {{0, 0}, {0, 17}, {4, 13}, {7, 20}, {10, 19}, {7, 12}, {12, 12}};
    FillOutlined(aCanvas, Moved(arrow, aX + 1.0f, aY + 1.0f), aFill);
    // A highlight along the left edge gives it some body.
    aCanvas.DrawLine(aX + 2.0f, aY + 4.0f, aX + 2.0f, aY + 13.0f, Mix(aFill, 0xFFFFFFFF, 0.6f), 1.0f);
}

void DrawRing(Canvas& aCanvas, float aRadius, uint32_t aColour, float aWidth)
{
    aCanvas.DrawCircle(MID, MID, aRadius + 1.0f, OUTLINE, aWidth + 2.0f);
    aCanvas.DrawCircle(MID, MID, aRadius, aColour, aWidth);
}

void DrawCrosshair(Canvas& aCanvas)
{
    DrawRing(aCanvas, 15.0f, RED, 2.0f);
    const float reach[][4] = {{MID, 2, MID, 14},
                              {MID, SIZE - 3, MID, SIZE - 15},
                              {2, MID, 14, MID},
                              {SIZE - 3, MID, SIZE - 15, MID}};
    for (const auto& line : reach)
    {
        aCanvas.DrawLine(line[0], line[1], line[2], line[3], OUTLINE, 4.0f);
        aCanvas.DrawLine(line[0], line[1], line[2], line[3], RED, 2.0f);
    }
    // Open at its centre: the damage number or "MISS" rising from the target under it is read
    // through the ring, not behind a dot.
}

void DrawCross(Canvas& aCanvas, uint32_t aColour, bool aGlow)
{
    aCanvas.FillCircle(MID, MID, 15.0f, OUTLINE);
    aCanvas.FillCircle(MID, MID, 13.0f, Argb(255, 40, 52, 40));
    if (aGlow)
    {
        DrawRing(aCanvas, 20.0f, BRIGHT_GREEN, 2.0f);
    }
    aCanvas.FillRect(static_cast<int>(MID) - 3, static_cast<int>(MID) - 9, 6, 18, aColour);
    aCanvas.FillRect(static_cast<int>(MID) - 9, static_cast<int>(MID) - 3, 18, 6, aColour);
}

void DrawTrap(Canvas& aCanvas)
{
    // An open bear trap seen from above: two jaws of teeth around a round plate.
    DrawRing(aCanvas, 16.0f, STEEL, 3.0f);
    for (int tooth = 0; tooth < 10; ++tooth)
    {
        const float angle = tooth * 6.2831853f / 10.0f;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        aCanvas.FillTriangle(MID + c * 14.0f - s * 3.0f, MID + s * 14.0f + c * 3.0f,
                             MID + c * 14.0f + s * 3.0f, MID + s * 14.0f - c * 3.0f, MID + c * 8.0f,
                             MID + s * 8.0f, STEEL);
    }
    aCanvas.FillCircle(MID, MID, 4.0f, OUTLINE);
    aCanvas.FillCircle(MID, MID, 3.0f, COPPER);
}

void DrawFlame(Canvas& aCanvas)
{
    const Shape flame = {{0, -18}, {7, -6}, {11, 4}, {8, 13}, {0, 17}, {-8, 13}, {-11, 4}, {-5, -4}, {-3, 4}};
    FillOutlined(aCanvas, Moved(flame, MID, MID), Argb(255, 232, 96, 32));
    const Shape core = {{0, -6}, {5, 4}, {4, 11}, {0, 13}, {-4, 11}, {-5, 5}};
    aCanvas.FillPolygon(Moved(core, MID, MID), GOLD);
}

void DrawKey(Canvas& aCanvas)
{
    aCanvas.DrawCircle(MID - 9.0f, MID - 9.0f, 9.0f, OUTLINE, 6.0f);
    aCanvas.DrawCircle(MID - 9.0f, MID - 9.0f, 8.0f, GOLD, 4.0f);
    aCanvas.DrawLine(MID - 3.0f, MID - 3.0f, MID + 15.0f, MID + 15.0f, OUTLINE, 6.0f);
    aCanvas.DrawLine(MID - 3.0f, MID - 3.0f, MID + 15.0f, MID + 15.0f, GOLD, 3.0f);
    aCanvas.DrawLine(MID + 8.0f, MID + 8.0f, MID + 3.0f, MID + 13.0f, GOLD, 3.0f);
    aCanvas.DrawLine(MID + 13.0f, MID + 13.0f, MID + 8.0f, MID + 18.0f, GOLD, 3.0f);
}

void DrawBoot(Canvas& aCanvas)
{
    const Shape boot = {{-6, -16}, {5, -16}, {5, 4}, {16, 8}, {16, 15}, {-7, 15}, {-7, 4}};
    FillOutlined(aCanvas, Moved(boot, MID - 3.0f, MID), LEATHER);
    aCanvas.FillRect(static_cast<int>(MID) - 10, static_cast<int>(MID) + 11, 24, 4, OUTLINE);
    aCanvas.DrawLine(MID - 8.0f, MID - 12.0f, MID + 1.0f, MID - 12.0f, Shade(LEATHER, 1.5f), 2.0f);
    // Motion lines behind the heel.
    aCanvas.DrawLine(MID - 19.0f, MID - 2.0f, MID - 13.0f, MID - 2.0f, CREAM, 2.0f);
    aCanvas.DrawLine(MID - 21.0f, MID + 5.0f, MID - 13.0f, MID + 5.0f, CREAM, 2.0f);
}

void DrawFootsteps(Canvas& aCanvas, uint32_t aColour)
{
    const float prints[][2] = {{MID - 7.0f, MID + 6.0f}, {MID + 7.0f, MID - 6.0f}};
    for (const auto& print : prints)
    {
        aCanvas.FillEllipse(print[0], print[1], 6.0f, 9.0f, OUTLINE);
        aCanvas.FillEllipse(print[0], print[1], 4.5f, 7.5f, aColour);
        aCanvas.FillCircle(print[0], print[1] - 11.0f, 3.0f, OUTLINE);
        aCanvas.FillCircle(print[0], print[1] - 11.0f, 2.0f, aColour);
    }
}

void DrawDoor(Canvas& aCanvas)
{
    aCanvas.FillRect(12, 5, 24, 38, OUTLINE);
    aCanvas.FillRect(14, 7, 20, 34, WOOD);
    for (int plank = 0; plank < 3; ++plank)
    {
        aCanvas.FillRect(15 + plank * 7, 8, 1, 32, Shade(WOOD, 0.7f));
    }
    aCanvas.FillRect(14, 14, 20, 2, STEEL);
    aCanvas.FillRect(14, 32, 20, 2, STEEL);
    aCanvas.FillCircle(30.0f, 24.0f, 2.0f, GOLD);
}

void DrawExit(Canvas& aCanvas)
{
    aCanvas.FillRect(6, 8, 16, 32, OUTLINE);
    aCanvas.FillRect(8, 10, 12, 28, Argb(255, 30, 40, 60));
    const Shape arrow = {{-10, -4}, {2, -4}, {2, -11}, {14, 0}, {2, 11}, {2, 4}, {-10, 4}};
    FillOutlined(aCanvas, Moved(arrow, MID + 6.0f, MID), GREEN);
}

void DrawInteract(Canvas& aCanvas)
{
    // An open hand reaching for something: a palm and four fingers.
    aCanvas.FillEllipse(MID, MID + 6.0f, 11.0f, 10.0f, OUTLINE);
    for (int finger = 0; finger < 4; ++finger)
    {
        const float x = MID - 7.5f + finger * 5.0f;
        aCanvas.FillRect(static_cast<int>(x) - 3,
                         static_cast<int>(MID) - 14 + (finger == 0 || finger == 3 ? 4 : 0), 6, 18, OUTLINE);
    }
    aCanvas.FillEllipse(MID, MID + 6.0f, 9.5f, 8.5f, CREAM);
    for (int finger = 0; finger < 4; ++finger)
    {
        const float x = MID - 7.5f + finger * 5.0f;
        aCanvas.FillRect(static_cast<int>(x) - 2,
                         static_cast<int>(MID) - 13 + (finger == 0 || finger == 3 ? 4 : 0), 4, 17, CREAM);
    }
    aCanvas.DrawLine(MID - 15.0f, MID + 2.0f, MID - 8.0f, MID + 8.0f, OUTLINE, 6.0f);
    aCanvas.DrawLine(MID - 14.0f, MID + 2.0f, MID - 8.0f, MID + 8.0f, CREAM, 3.5f);
}

void DrawIdle(Canvas& aCanvas)
{
    DrawArrow(aCanvas, MID - 1.0f, MID - 1.0f, CREAM);
}

void DrawHover(Canvas& aCanvas)
{
    DrawArrow(aCanvas, MID - 1.0f, MID - 1.0f, GOLD);
    aCanvas.DrawCircle(MID, MID, 5.0f, Argb(160, 255, 220, 120), 2.0f);
}

// The goal of a planned walk: a pin of footsteps in a ring whose tip is the mouse. It stands on a
// canvas twice as high with nothing below its centre, so that drawn centred on the mouse it leaves
// clear the walk's cost, which is written from the goal tile's centre to the right and down.
void DrawWalkHighlight(Canvas& aCanvas)
{
    const Shape tip = {{-6, 0}, {6, 0}, {0, 9}};
    FillOutlined(aCanvas, Moved(tip, MID, MID + 13.0f), GREEN);
    DrawRing(aCanvas, 14.0f, GREEN, 2.0f);
    DrawFootsteps(aCanvas, BRIGHT_GREEN);
}

void DrawOnPath(Canvas& aCanvas)
{
    DrawFootsteps(aCanvas, CREAM);
}

void DrawHealth(Canvas& aCanvas)
{
    DrawCross(aCanvas, GREEN, false);
}

void DrawActiveHealth(Canvas& aCanvas)
{
    DrawCross(aCanvas, BRIGHT_GREEN, true);
}

struct CursorPicture
{
    const char* myName;
    void (*myDraw)(Canvas&);
    int myHeight = SIZE;
};

// The pictures by the element names of mouse.xml.
const CursorPicture PICTURES[] = {{"idle", DrawIdle},
                                  {"hoover-button", DrawHover},
                                  {"walk-highlight", DrawWalkHighlight, 2 * SIZE},
                                  {"on-path", DrawOnPath},
                                  {"crosshair", DrawCrosshair},
                                  {"health", DrawHealth},
                                  {"active-highlight-health", DrawActiveHealth},
                                  {"trap", DrawTrap},
                                  {"fire", DrawFlame},
                                  {"lockpick", DrawKey},
                                  {"kick", DrawBoot},
                                  {"door", DrawDoor},
                                  {"end-scene", DrawExit},
                                  {"interact", DrawInteract}};

bool GenerateCursors(const std::string& aGameDir)
{
    const std::string folder = aGameDir + "/Data/Gui/Mouse/";
    Canvas pointer(32, 32);
    DrawArrow(pointer, -1.0f, -1.0f, CREAM);
    bool ok = pointer.SaveDds(folder + "cursor.dds");
    for (const CursorPicture& picture : PICTURES)
    {
        Canvas canvas(SIZE, picture.myHeight);
        picture.myDraw(canvas);
        ok = canvas.SaveDds(folder + picture.myName + ".dds") && ok;
    }
    return ok;
}

const GeneratorRegistrar REGISTRAR("cursors", GenerateCursors);
} // namespace
} // namespace assetgen
