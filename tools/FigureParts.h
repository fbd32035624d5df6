#pragma once
// The drawing the turning figures share: a figure's frame of reference for one facing (its ground
// facing and right-hand side, how far it has toppled backwards, where its feet stand), the
// projection of a point given around the figure's own axes onto the frame picture, limbs, banded
// body sections, and the dark outline that keeps a silhouette readable on any floor. Used by the
// figure generators of the player characters and of the enemies. Single-threaded, tools/.
#include <cstdint>

#include "Canvas.h"
#include "FrameSeries.h"

namespace assetgen
{
namespace figure
{
const int FRAME_SIZE = 128;
// The feet stand where the character's tile centre lands with the scenes' sprite offset.
const float FOOT_X = 64.0f;
const float FOOT_Y = 100.0f;
const uint32_t OUTLINE = Argb(255, 28, 22, 30);

struct Vec
{
    float x;
    float y;
};

// The figure's frame for one drawing: its facing and right-hand side on the ground, and how far
// it has toppled backwards (radians, about the line through its feet).
struct Frame
{
    Vec myForward;
    Vec myRight;
    float myTopple;
    float myFootX;
};

// Facing aDirection (0 to 7), toppled by aTopple, the feet moved aShift pixels along the facing.
Frame MakeFrame(int aDirection, float aTopple, float aShift);
// A point of the figure: aSide to its right, aAhead in front, aUp above its feet.
Vec Project(const Frame& aFrame, float aSide, float aAhead, float aUp);
// Half the on-screen width of a body section of half-width aWide across and aDeep front to back.
float HalfWidth(const Frame& aFrame, float aWide, float aDeep);
void Limb(Canvas& aCanvas, const Vec& aFrom, const Vec& aTo, uint32_t aColour, float aWidth);
// A body section: a band between two heights, each with its own half-widths, centred on the axis;
// aRoundTop also rounds its top off (shoulders).
void Section(Canvas& aCanvas, const Frame& aFrame, float aLow, float aLowWide, float aHigh, float aHighWide,
             float aDeep, uint32_t aColour, bool aRoundTop = false);
// Where the eyes of a face are: the point between them and how far each stands to its side.
struct Eyes
{
    Vec myCentre;
    float mySpread;
};
// The dark eyes of a face turned toward the viewer, on a head of aRadius of a figure aHeight tall:
// two from the front, one once the head is turned to the side.
Eyes DrawEyes(Canvas& aCanvas, const Frame& aFrame, float aRadius, float aHeight);
// Every clear pixel next to a painted one becomes the outline colour.
Canvas Outlined(const Canvas& aFigure);
// The red flash of a hurt figure over every painted pixel.
void FlashHurt(Canvas& aFigure);
// Lays the figure, flashed first when aHurt, outlined over the frame picture aCanvas.
void DrawOutlined(Canvas& aCanvas, Canvas& aFigure, bool aHurt);

// How the body moves in a frame, whatever the figure holds.
struct BodyMotion
{
    float myTopple = 0.0f;
    float myShift = 0.0f;  // along the facing, pixels
    float myStride = 0.0f; // leg swing, -1 .. 1
    float myBob = 0.0f;
    bool myArmsUp = false;
    bool myHurt = false;
    float myGlow = -1.0f; // ring radius, or none
};

// The motion of the poses every figure shares: standing, walking, being hit, the abilities and
// dying. The weapon poses leave it still; each figure moves its weapon its own way.
BodyMotion BodyMotionOf(Pose aPose, int aFrame, int aFrames);

// The frame picture of a turning figure drawn in aFigure: its shadow at its feet (aShadow wide
// standing, wider as it topples), the ring of an ability's glow in aGlow, and over them the figure
// (DrawOutlined).
Canvas Composed(Canvas& aFigure, const Frame& aFrame, const BodyMotion& aMotion, float aShadow,
                uint32_t aGlow);
} // namespace figure
} // namespace assetgen
