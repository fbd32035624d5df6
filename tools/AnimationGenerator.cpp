// Generates the frame series of the bundled game's animation container types: a simple figure
// (the hillbilly and the bootlegger of the squad) drawn for each of the ten animation kinds in each facing
// direction, a few frames each, laid out as
// Data/AnimationContainerTypes/<type>/<kind>/<direction>/frameNN.dds. The frame rates live in the
// hand-written animationsFPS.xml beside them. The art only has to show which way the figure faces and what it
// is doing.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "FrameSeries.h"
#include "Generators.h"

namespace assetgen
{
namespace
{
const int FRAME_WIDTH = 128;
const int FRAME_HEIGHT = 128;
// The feet stand where the character's tile centre lands with the scenes' sprite offset.
const float FOOT_X = 64.0f;
const float FOOT_Y = 100.0f;
const float FIGURE_HEIGHT = 72.0f;

// Frames of idle, walk, aim, fire, aim transition, exit, hit, the two abilities, death.
const std::vector<KindArt> KINDS = Kinds({4, 4, 2, 3, 3, 3, 3, 3, 3, 4});

struct CharacterArt
{
    const char* myTypeName;
    uint32_t myBodyColour;
    uint32_t myHeadColour;
    uint32_t myGunColour;
    uint32_t myHatColour;
};

const CharacterArt TYPES[] = {
    {"hillbilly", Argb(255, 70, 110, 160), Argb(255, 230, 190, 150), Argb(255, 60, 45, 30),
     Argb(255, 215, 185, 95)},
    // The squad's third: a bootlegger in a red flannel shirt under a dark slouch hat.
    {"bootlegger", Argb(255, 170, 50, 44), Argb(255, 222, 178, 140), Argb(255, 70, 54, 36),
     Argb(255, 58, 50, 46)},
};

struct Facing
{
    float myX;
    float myY;
};

Facing UnitFacing(int aDirection)
{
    const float x = DIRECTION_VECTORS[aDirection][0];
    const float y = DIRECTION_VECTORS[aDirection][1];
    const float length = std::sqrt(x * x + y * y);
    return {x / length, y / length};
}

// A wide straw hat on every figure; eyes only when the face is turned toward the viewer, looking
// the way the figure faces.
void DrawHatAndFace(Canvas& aCanvas, const CharacterArt& aArt, float aFootX, float aFootY,
                    const Facing& aFacing)
{
    const float unit = FIGURE_HEIGHT / 10.0f;
    const float headX = aFootX;
    const float headY = aFootY - 8.65f * unit;
    if (aFacing.myY >= 0.0f)
    {
        const float lookX = headX + 3.0f * aFacing.myX;
        const float lookY = headY + 1.0f + 1.5f * aFacing.myY;
        const uint32_t eye = Argb(255, 30, 20, 15);
        if (aFacing.myX > 0.9f || aFacing.myX < -0.9f)
        {
            aCanvas.FillCircle(lookX + 2.0f * aFacing.myX, lookY, 1.2f, eye);
        }
        else
        {
            aCanvas.FillCircle(lookX - 2.5f, lookY, 1.2f, eye);
            aCanvas.FillCircle(lookX + 2.5f, lookY, 1.2f, eye);
        }
    }
    aCanvas.FillEllipse(headX, headY - 0.6f * unit, 1.9f * unit, 0.45f * unit, aArt.myHatColour);
    aCanvas.FillEllipse(headX, headY - 1.0f * unit, 0.95f * unit, 0.6f * unit,
                        Shade(aArt.myHatColour, 0.85f));
}

Canvas DrawFrame(const CharacterArt& aArt, Pose aPose, int aDirection, int aFrame, int aFrameCount)
{
    Canvas canvas(FRAME_WIDTH, FRAME_HEIGHT);
    const Facing facing = UnitFacing(aDirection);

    if (aPose == Pose::Death)
    {
        // Sinks a little further each frame and ends lying on the ground.
        const float fall = float(aFrame + 1) / float(aFrameCount);
        const float height = FIGURE_HEIGHT * (1.0f - 0.85f * fall);
        if (aFrame + 1 < aFrameCount)
        {
            canvas.DrawFigure(FOOT_X - 10.0f * fall, FOOT_Y, height, Shade(aArt.myBodyColour, 0.8f),
                              aArt.myHeadColour);
        }
        else
        {
            canvas.DrawShadow(FOOT_X, FOOT_Y, 22.0f, 9.0f, 90);
            canvas.FillEllipse(FOOT_X, FOOT_Y - 6.0f, 30.0f, 8.0f, Shade(aArt.myBodyColour, 0.7f));
            canvas.FillCircle(FOOT_X - 30.0f * facing.myX, FOOT_Y - 6.0f, 7.0f, aArt.myHeadColour);
        }
        return canvas;
    }

    float bob = 0.0f;
    float lean = 0.0f;
    uint32_t body = aArt.myBodyColour;
    if (aPose == Pose::Idle)
    {
        bob = (aFrame % 2 == 0) ? 0.0f : 1.0f;
    }
    else if (aPose == Pose::Hit)
    {
        // Knocked back against the facing, flashing red.
        lean = -4.0f * float(aFrame + 1);
        body = Mix(aArt.myBodyColour, Argb(255, 220, 30, 30), 0.6f);
    }

    const float footX = FOOT_X + lean * facing.myX;
    if (aPose == Pose::Walk)
    {
        // Stride: the legs swing along the facing, one frame each way and two passing frames.
        const float swing[4] = {8.0f, 0.0f, -8.0f, 0.0f};
        const float stride = swing[aFrame % 4];
        const float hipY = FOOT_Y - FIGURE_HEIGHT * 0.4f;
        canvas.DrawLine(footX, hipY, footX + stride * facing.myX + 4.0f, FOOT_Y, Shade(body, 0.6f), 5.0f);
        canvas.DrawLine(footX, hipY, footX - stride * facing.myX - 4.0f, FOOT_Y, Shade(body, 0.6f), 5.0f);
        bob = (aFrame % 2 == 0) ? 0.0f : -2.0f;
    }
    // The weapon: from the shoulder along the facing, hanging down when lowered. Facing away
    // from the viewer it is drawn first, so that the body hides part of it.
    const float raise = WeaponRaise(aPose, aFrame, aFrameCount);
    const float shoulderX = footX;
    const float shoulderY = FOOT_Y + bob - FIGURE_HEIGHT * 0.62f;
    const float gunLength = 26.0f;
    const float tipX = shoulderX + gunLength * facing.myX;
    const float tipY = shoulderY + gunLength * (raise * facing.myY * 0.5f + (1.0f - raise) * 0.8f);
    const bool facesAway = facing.myY < 0.0f;
    if (facesAway)
    {
        canvas.DrawLine(shoulderX, shoulderY, tipX, tipY, aArt.myGunColour, 4.0f);
    }
    canvas.DrawFigure(footX, FOOT_Y + bob, FIGURE_HEIGHT, body, aArt.myHeadColour);
    DrawHatAndFace(canvas, aArt, footX, FOOT_Y + bob, facing);
    if (!facesAway)
    {
        canvas.DrawLine(shoulderX, shoulderY, tipX, tipY, aArt.myGunColour, 4.0f);
    }
    if (aPose == Pose::Fire && aFrame == 1)
    {
        canvas.FillCircle(tipX + 6.0f * facing.myX, tipY + 6.0f * facing.myY, 7.0f, Argb(255, 255, 220, 80));
        canvas.FillCircle(tipX + 6.0f * facing.myX, tipY + 6.0f * facing.myY, 3.0f, Argb(255, 255, 255, 255));
    }

    if (aPose == Pose::AbilityOne || aPose == Pose::AbilityTwo)
    {
        // A ring that grows over the ability's frames, green for the first, orange for the second.
        const uint32_t colour = aPose == Pose::AbilityOne ? Argb(255, 90, 220, 90) : Argb(255, 240, 140, 40);
        const float radius = 14.0f + 8.0f * float(aFrame);
        canvas.DrawCircle(footX, FOOT_Y - FIGURE_HEIGHT * 0.5f, radius, colour, 3.0f);
    }
    return canvas;
}

bool GenerateType(const std::string& aGameDir, const CharacterArt& aArt)
{
    return WriteFrameSeries(aGameDir, aArt.myTypeName, KINDS,
                            [&aArt](const KindArt& aKind, int aDirection, int aFrame) {
                                return DrawFrame(aArt, aKind.myPose, aDirection, aFrame, aKind.myFrameCount);
                            });
}

const GeneratorRegistrar REGISTRAR("animation-containers",
                                   [](const std::string& aGameDir)
                                   {
                                       for (const CharacterArt& art : TYPES)
                                       {
                                           if (!GenerateType(aGameDir, art))
                                           {
                                               return false;
                                           }
                                       }
                                       return true;
                                   });
} // namespace
} // namespace assetgen
