/*
 * Draws the shared parts of a turning figure and assembles its finished frame. BodyMotionOf turns
 * a pose and frame number into topple, shift and flags; MakeFrame takes such a topple and shift,
 * and the Frame it returns steers Project, HalfWidth, Section and DrawEyes while the figure is
 * painted on its own canvas. Composed comes last, because the outline is found from the figure's
 * alpha and needs the whole silhouette.
 */
#include "FigureParts.h"

#include <cmath>

#include "FrameSeries.h"

namespace assetgen
{
namespace figure
{
Frame MakeFrame(int aDirection, float aTopple, float aShift)
{
    // The screen halves ground distances vertically, so the ground facing is the screen facing
    // with its y doubled.
    float x = DIRECTION_VECTORS[aDirection][0];
    float y = DIRECTION_VECTORS[aDirection][1] * 2.0f;
    const float length = std::sqrt(x * x + y * y);
    x /= length;
    y /= length;
    // With y downward, {-y, x} is the figure's right: facing {0, 1}, toward the viewer, gives {-1,
    // 0}, screen left. Only the sideways part of the shift is used, as Project keeps the feet at
    // FOOT_Y: facing {2, -1}, a shift of -6 puts them at about 59.8.
    return {{x, y}, {-y, x}, aTopple, FOOT_X + aShift * x};
}

// A point of the figure: aSide to its right, aAhead in front, aUp above its feet.
Vec Project(const Frame& aFrame, float aSide, float aAhead, float aUp)
{
    // The topple turns the point about the feet before the facing is applied. At pi / 2 a head 40
    // up comes out 40 behind the feet and 0 high.
    const float ahead = aAhead * std::cos(aFrame.myTopple) - aUp * std::sin(aFrame.myTopple);
    const float up = aAhead * std::sin(aFrame.myTopple) + aUp * std::cos(aFrame.myTopple);
    const float groundX = aSide * aFrame.myRight.x + ahead * aFrame.myForward.x;
    const float groundY = aSide * aFrame.myRight.y + ahead * aFrame.myForward.y;
    return {aFrame.myFootX + groundX, FOOT_Y + groundY * 0.5f - up};
}

// Half the on-screen width of a body section of half-width aWide across and aDeep front to back.
float HalfWidth(const Frame& aFrame, float aWide, float aDeep)
{
    // From the front myRight.x is 1 or -1 and only aWide counts; in profile it is 0 and only aDeep
    // does.
    return std::sqrt(aWide * aFrame.myRight.x * aWide * aFrame.myRight.x +
                     aDeep * aFrame.myForward.x * aDeep * aFrame.myForward.x);
}

void Limb(Canvas& aCanvas, const Vec& aFrom, const Vec& aTo, uint32_t aColour, float aWidth)
{
    aCanvas.DrawLine(aFrom.x, aFrom.y, aTo.x, aTo.y, aColour, aWidth);
}

// A body section: a band between two heights, each with its own half-widths, centred on the axis.
void Section(Canvas& aCanvas, const Frame& aFrame, float aLow, float aLowWide, float aHigh, float aHighWide,
             float aDeep, uint32_t aColour, bool aRoundTop)
{
    const Vec low = Project(aFrame, 0.0f, 0.0f, aLow);
    const Vec high = Project(aFrame, 0.0f, 0.0f, aHigh);
    const float lowHalf = HalfWidth(aFrame, aLowWide, aDeep);
    const float highHalf = HalfWidth(aFrame, aHighWide, aDeep);
    aCanvas.FillPolygon({{low.x - lowHalf, low.y},
                         {low.x + lowHalf, low.y},
                         {high.x + highHalf, high.y},
                         {high.x - highHalf, high.y}},
                        aColour);
    aCanvas.FillEllipse(low.x, low.y, lowHalf, lowHalf * 0.35f, aColour);
    if (aRoundTop)
    {
        aCanvas.FillEllipse(high.x, high.y, highHalf, highHalf * 0.35f, aColour);
    }
}

// The outline: every clear pixel next to a painted one.
Eyes DrawEyes(Canvas& aCanvas, const Frame& aFrame, float aRadius, float aHeight)
{
    const Vec eye = Project(aFrame, 0.0f, aRadius * 0.8f, aHeight * 0.87f);
    const uint32_t dark = Argb(255, 30, 22, 20);
    // The spread is 2.5 from the front, about 1.77 on a diagonal and 0 in profile, where one dot
    // serves for both eyes. A face turned away is not tested for, so the caller decides whether to
    // draw eyes.
    const float spread = 2.5f * std::fabs(aFrame.myRight.x);
    aCanvas.FillCircle(eye.x - spread, eye.y, 1.1f, dark);
    if (spread > 1.0f)
    {
        aCanvas.FillCircle(eye.x + spread, eye.y, 1.1f, dark);
    }
    return Eyes{eye, spread};
}

Canvas Outlined(const Canvas& aFigure)
{
    // Neighbours are read from aFigure and the outline written to the copy; in one shared canvas
    // each new outline pixel would count as painted and the outline would creep on.
    Canvas out = aFigure;
    for (int y = 0; y < aFigure.GetHeight(); ++y)
    {
        for (int x = 0; x < aFigure.GetWidth(); ++x)
        {
            if ((aFigure.GetPixel(x, y) >> 24) != 0)
            {
                continue;
            }
            const bool edge =
                (aFigure.GetPixel(x - 1, y) >> 24) != 0 || (aFigure.GetPixel(x + 1, y) >> 24) != 0 ||
                (aFigure.GetPixel(x, y - 1) >> 24) != 0 || (aFigure.GetPixel(x, y + 1) >> 24) != 0;
            if (edge)
            {
                out.SetPixel(x, y, OUTLINE);
            }
        }
    }
    return out;
}

void FlashHurt(Canvas& aFigure)
{
    for (int y = 0; y < aFigure.GetHeight(); ++y)
    {
        for (int x = 0; x < aFigure.GetWidth(); ++x)
        {
            const uint32_t pixel = aFigure.GetPixel(x, y);
            if ((pixel >> 24) != 0)
            {
                aFigure.SetPixel(x, y, Mix(pixel, Argb(255, 230, 40, 40), 0.45f));
            }
        }
    }
}

void DrawOutlined(Canvas& aCanvas, Canvas& aFigure, bool aHurt)
{
    if (aHurt)
    {
        // Flashing precedes the outlining so that the outline keeps its own colour. It changes the
        // caller's canvas.
        FlashHurt(aFigure);
    }
    aCanvas.Blit(Outlined(aFigure), 0, 0);
}

Canvas Composed(Canvas& aFigure, const Frame& aFrame, const BodyMotion& aMotion, float aShadow,
                uint32_t aGlow)
{
    Canvas canvas(FRAME_SIZE, FRAME_SIZE);
    canvas.DrawShadow(aFrame.myFootX, FOOT_Y, aShadow + 12.0f * std::sin(aMotion.myTopple), 6.0f, 110);
    if (aMotion.myGlow > 0.0f)
    {
        canvas.DrawCircle(FOOT_X, FOOT_Y - 2.0f, aMotion.myGlow, aGlow, 2.0f);
    }
    DrawOutlined(canvas, aFigure, aMotion.myHurt);
    return canvas;
}

BodyMotion BodyMotionOf(Pose aPose, int aFrame, int aFrames)
{
    const float pi = 3.14159265f;
    BodyMotion motion;
    const float progress = aFrames > 1 ? float(aFrame) / float(aFrames - 1) : 1.0f;
    switch (aPose)
    {
    case Pose::Idle:
        motion.myBob = (aFrame == 1 || aFrame == 2) ? 1.0f : 0.0f;
        break;
    case Pose::Walk:
        // Dividing by aFrames, not aFrames - 1, keeps the last frame from repeating the first when
        // the walk loops. Of 8 frames, frame 0 has stride 0 and bob -1, frame 2 stride 1 and bob
        // 1.
        motion.myStride = std::sin(2.0f * pi * float(aFrame) / float(aFrames));
        motion.myBob = -std::fabs(std::cos(2.0f * pi * float(aFrame) / float(aFrames))) * 2.0f + 1.0f;
        break;
    case Pose::Hit:
        motion.myTopple = 0.12f * float(aFrame + 1);
        motion.myShift = -3.0f * float(aFrame + 1);
        motion.myHurt = aFrame < 2;
        break;
    case Pose::AbilityOne:
    case Pose::AbilityTwo:
        motion.myArmsUp = aFrame > 0;
        motion.myGlow = 12.0f + 7.0f * float(aFrame);
        break;
    case Pose::Death:
        // Squaring makes the fall gather speed: halfway through it has tilted 22.5 degrees, at the
        // end 90.
        motion.myTopple = pi * 0.5f * progress * progress;
        motion.myShift = -4.0f * progress;
        motion.myHurt = aFrame == 0;
        break;
    default:
        break;
    }
    return motion;
}
} // namespace figure
} // namespace assetgen
