// Generates the frame series of the turning figures: animation container types whose body is
// built from parts placed around the figure's own axes (legs, a torso or skirt or coat, arms,
// head, hat, weapon) and projected for each of the eight facings, so that the figure turns its
// shoulders, shows its face or its back and holds its weapon the way it looks. A dark outline
// keeps the silhouette readable on any floor. Two types: "granny", a player character in a long
// skirt and shawl with her hair in a bun and a double-barrelled shotgun, and "revenuer", the
// first enemy, a tax agent in a long dark coat and fedora with a pistol. Laid out as
// Data/AnimationContainerTypes/<type>/<kind>/<direction>/frameNN.dds; the frame rates live in
// the hand-written animationsFPS.xml beside them.
#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "FigureParts.h"
#include "FrameSeries.h"
#include "Generators.h"

namespace assetgen
{
namespace
{
using namespace figure;

const float PI = 3.14159265f;

// Frames of idle, walk, aim, fire, aim transition, exit, hit, the two abilities, death.
const std::vector<KindArt> KINDS = Kinds({4, 6, 2, 3, 3, 3, 3, 4, 4, 5});

enum class Build
{
    Granny,
    Revenuer
};

struct Look
{
    const char* myTypeName;
    Build myBuild;
    float myHeight;
    uint32_t mySkin;
    uint32_t myHair;
    uint32_t myBody; // dress or coat
    uint32_t myTrim; // shawl or shirt and tie
    uint32_t myLegs; // stockings or trousers
    uint32_t myShoes;
    uint32_t myHat;   // the revenuer's fedora
    uint32_t myMetal; // the weapon's barrel
    uint32_t myWood;  // the weapon's stock
    uint32_t myGlow;  // the abilities' glow
};

const Look LOOKS[] = {
    {"granny", Build::Granny, 64.0f, Argb(255, 236, 196, 164), Argb(255, 214, 214, 222),
     Argb(255, 120, 60, 120), Argb(255, 196, 176, 120), Argb(255, 150, 130, 120), Argb(255, 60, 40, 30), 0,
     Argb(255, 70, 74, 84), Argb(255, 120, 70, 36), Argb(255, 120, 230, 120)},
    {"revenuer", Build::Revenuer, 76.0f, Argb(255, 222, 182, 150), Argb(255, 60, 40, 28),
     Argb(255, 52, 56, 66), Argb(255, 228, 228, 220), Argb(255, 40, 42, 50), Argb(255, 24, 20, 20),
     Argb(255, 70, 60, 52), Argb(255, 40, 40, 46), Argb(255, 80, 50, 30), Argb(255, 250, 170, 60)},
};

// The body's motion and the weapon's: how high it is held (0 lowered, 1 at the shoulder) and the
// muzzle flash.
struct Posture : BodyMotion
{
    float myRaise = 0.0f;
    bool myFlash = false;
};

Posture PostureOf(Pose aPose, int aFrame, int aFrames)
{
    Posture posture;
    static_cast<BodyMotion&>(posture) = BodyMotionOf(aPose, aFrame, aFrames);
    posture.myRaise = WeaponRaise(aPose, aFrame, aFrames);
    switch (aPose)
    {
    case Pose::Fire:
        posture.myFlash = aFrame == 1;
        posture.myShift = aFrame == 2 ? -2.0f : 0.0f;
        break;
    default:
        break;
    }
    return posture;
}

// The weapon: a shotgun with two barrels for the granny, a pistol for the revenuer, from the
// hand along the facing; lowered it points at the ground ahead.
void Weapon(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, float aHeight, const Posture& aPosture)
{
    const float shoulder = aHeight * 0.70f;
    const float raise = aPosture.myRaise;
    const float handUp = shoulder * raise + aHeight * 0.40f * (1.0f - raise);
    const float handAhead = 6.0f + 6.0f * raise;
    const float length = aLook.myBuild == Build::Granny ? 28.0f : 12.0f;
    const float tipUp =
        handUp + (aLook.myBuild == Build::Granny ? 2.0f * raise - 10.0f * (1.0f - raise) : 0.0f);
    const Vec hand = Project(aFrame, 3.0f, handAhead, handUp);
    const Vec tip = Project(aFrame, 3.0f, handAhead + length, tipUp);
    if (aLook.myBuild == Build::Granny)
    {
        const Vec stock = Project(aFrame, 3.0f, handAhead - 9.0f, handUp - 2.0f);
        Limb(aCanvas, stock, hand, aLook.myWood, 4.0f);
        Limb(aCanvas, hand, tip, aLook.myMetal, 3.0f);
        const Vec upper = Project(aFrame, 3.0f, handAhead + 2.0f, handUp + 1.5f);
        const Vec upperTip = Project(aFrame, 3.0f, handAhead + length, tipUp + 1.5f);
        Limb(aCanvas, upper, upperTip, Shade(aLook.myMetal, 1.4f), 1.5f);
    }
    else
    {
        Limb(aCanvas, hand, tip, aLook.myMetal, 3.0f);
        const Vec grip = Project(aFrame, 3.0f, handAhead, handUp - 4.0f);
        Limb(aCanvas, hand, grip, aLook.myWood, 3.0f);
    }
    if (aPosture.myFlash)
    {
        const Vec flash = Project(aFrame, 3.0f, handAhead + length + 5.0f, tipUp);
        aCanvas.FillCircle(flash.x, flash.y, 6.0f, Argb(255, 255, 210, 70));
        aCanvas.FillCircle(flash.x, flash.y, 2.5f, Argb(255, 255, 255, 230));
    }
}

void Arms(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, float aHeight, const Posture& aPosture,
          float aSide)
{
    const float shoulder = aHeight * 0.70f;
    const Vec from = Project(aFrame, aSide * 6.0f, 0.0f, shoulder);
    Vec hand;
    if (aPosture.myArmsUp)
    {
        hand = Project(aFrame, aSide * 9.0f, 4.0f, aHeight * 1.02f);
    }
    else if (aSide > 0.0f || aPosture.myRaise > 0.0f)
    {
        // The weapon hand, and the other hand under the barrel once it is raised.
        const float raise = aPosture.myRaise;
        const float handUp = shoulder * raise + aHeight * 0.40f * (1.0f - raise);
        hand = Project(aFrame, aSide > 0.0f ? 3.0f : 2.0f,
                       aSide > 0.0f ? 6.0f + 6.0f * raise : 14.0f * raise + 4.0f, handUp);
    }
    else
    {
        hand = Project(aFrame, aSide * 7.0f, -2.0f * aPosture.myStride, aHeight * 0.38f);
    }
    const uint32_t sleeve = aLook.myBuild == Build::Granny ? aLook.myTrim : aLook.myBody;
    Limb(aCanvas, from, hand, aSide > 0.0f ? sleeve : Shade(sleeve, 0.8f), 4.0f);
    aCanvas.FillCircle(hand.x, hand.y, 2.0f, aLook.mySkin);
}

void Legs(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, float aHeight, const Posture& aPosture,
          float aSide)
{
    const float swing = 7.0f * aPosture.myStride * aSide;
    const Vec hip = Project(aFrame, aSide * 3.5f, 0.0f, aHeight * 0.42f);
    const Vec foot = Project(aFrame, aSide * 3.5f, swing, std::fabs(swing) * 0.2f);
    const uint32_t colour = aSide > 0.0f ? aLook.myLegs : Shade(aLook.myLegs, 0.8f);
    Limb(aCanvas, hip, foot, colour, aLook.myBuild == Build::Granny ? 3.0f : 5.0f);
    const Vec toe = Project(aFrame, aSide * 3.5f, swing + 3.0f, 0.0f);
    Limb(aCanvas, foot, toe, aLook.myShoes, 4.0f);
}

void HeadAndHat(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, float aHeight)
{
    const Vec neck = Project(aFrame, 0.0f, 0.0f, aHeight * 0.76f);
    const Vec head = Project(aFrame, 0.0f, 0.0f, aHeight * 0.86f);
    const float radius = aLook.myBuild == Build::Granny ? 6.5f : 6.0f;
    aCanvas.DrawLine(neck.x, neck.y, head.x, head.y, Shade(aLook.mySkin, 0.85f), 4.0f);
    const bool faceShows = aFrame.myForward.y > -0.3f;
    const bool backShows = aFrame.myForward.y < 0.3f;
    if (aLook.myBuild == Build::Granny && !faceShows)
    {
        // The bun behind the head shows first when she looks away.
        const Vec bun = Project(aFrame, 0.0f, -5.0f, aHeight * 0.92f);
        aCanvas.FillCircle(bun.x, bun.y, 3.5f, aLook.myHair);
    }
    aCanvas.FillCircle(head.x, head.y, radius, aLook.mySkin);
    if (backShows)
    {
        // Hair over the back of the head.
        aCanvas.FillEllipse(head.x - 1.5f * aFrame.myForward.x, head.y - 1.0f, radius, radius * 0.8f,
                            aLook.myHair);
    }
    if (faceShows)
    {
        const Eyes eyes = DrawEyes(aCanvas, aFrame, radius, aHeight);
        const Vec eye = eyes.myCentre;
        const float spread = eyes.mySpread;
        if (aLook.myBuild == Build::Granny)
        {
            // Round spectacles.
            aCanvas.DrawCircle(eye.x - spread, eye.y, 2.3f, Argb(255, 200, 200, 210), 1.0f);
            if (spread > 1.0f)
            {
                aCanvas.DrawCircle(eye.x + spread, eye.y, 2.3f, Argb(255, 200, 200, 210), 1.0f);
            }
        }
        aCanvas.FillEllipse(head.x, head.y - radius * 0.75f, radius, radius * 0.4f, aLook.myHair);
    }
    if (aLook.myBuild == Build::Granny && faceShows)
    {
        const Vec bun = Project(aFrame, 0.0f, -4.0f, aHeight * 0.97f);
        aCanvas.FillCircle(bun.x, bun.y, 3.5f, aLook.myHair);
    }
    if (aLook.myBuild == Build::Revenuer)
    {
        // The fedora: a brim wider than the head and a pinched crown with a band.
        const Vec brim = Project(aFrame, 0.0f, 1.0f, aHeight * 0.92f);
        aCanvas.FillEllipse(brim.x, brim.y, 10.0f, 3.0f, Shade(aLook.myHat, 0.8f));
        aCanvas.FillRect(int(brim.x - 6.0f), int(brim.y - 8.0f), 12, 7, aLook.myHat);
        aCanvas.FillEllipse(brim.x, brim.y - 8.0f, 6.0f, 2.0f, Shade(aLook.myHat, 1.15f));
        aCanvas.FillRect(int(brim.x - 6.0f), int(brim.y - 3.0f), 12, 2, Argb(255, 30, 26, 24));
    }
}

void Body(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, float aHeight, const Posture& aPosture)
{
    const bool front = aFrame.myForward.y > -0.3f;
    if (aLook.myBuild == Build::Granny)
    {
        // A long skirt from the waist nearly to the ground, a bodice and a shawl over the shoulders.
        Section(aCanvas, aFrame, aHeight * 0.08f, 11.0f, aHeight * 0.48f, 7.0f, 7.0f, aLook.myBody);
        Section(aCanvas, aFrame, aHeight * 0.46f, 6.5f, aHeight * 0.70f, 7.5f, 4.5f,
                Shade(aLook.myBody, 0.9f));
        Section(aCanvas, aFrame, aHeight * 0.56f, 9.0f, aHeight * 0.74f, 6.0f, 5.0f, aLook.myTrim);
        if (front)
        {
            // The apron.
            const Vec top = Project(aFrame, 0.0f, 5.0f, aHeight * 0.46f);
            const Vec bottom = Project(aFrame, 0.0f, 7.0f, aHeight * 0.14f);
            aCanvas.DrawLine(top.x, top.y, bottom.x, bottom.y, Argb(255, 236, 232, 220),
                             1.0f + 5.0f * std::fabs(aFrame.myRight.x));
        }
    }
    else
    {
        // A long coat to the knees over the trousers, open at the collar on a white shirt and tie.
        Section(aCanvas, aFrame, aHeight * 0.26f, 8.0f, aHeight * 0.72f, 8.5f, 5.0f, aLook.myBody);
        if (front)
        {
            const Vec collar = Project(aFrame, 0.0f, 5.0f, aHeight * 0.71f);
            const Vec chest = Project(aFrame, 0.0f, 5.5f, aHeight * 0.56f);
            aCanvas.DrawLine(collar.x, collar.y, chest.x, chest.y, aLook.myTrim,
                             1.0f + 4.0f * std::fabs(aFrame.myRight.x));
            aCanvas.DrawLine(collar.x, collar.y + 1.0f, chest.x, chest.y, Argb(255, 150, 30, 30), 1.5f);
        }
    }
    (void)aPosture;
}

Canvas DrawFigure(const Look& aLook, Pose aPose, int aDirection, int aFrame, int aFrames)
{
    const Posture posture = PostureOf(aPose, aFrame, aFrames);
    const Frame frame = MakeFrame(aDirection, posture.myTopple, posture.myShift);
    const float height = aLook.myHeight + posture.myBob;

    Canvas figure(FRAME_SIZE, FRAME_SIZE);
    // The far side first: the limbs on the side turned from the viewer, and the weapon while the
    // figure looks away; then the body, the near limbs and the head.
    const float nearSide = frame.myRight.y >= 0.0f ? 1.0f : -1.0f;
    const bool facesAway = frame.myForward.y < 0.0f;
    Legs(figure, frame, aLook, height, posture, -nearSide);
    if (aLook.myBuild == Build::Revenuer || posture.myStride != 0.0f)
    {
        Legs(figure, frame, aLook, height, posture, nearSide);
    }
    Arms(figure, frame, aLook, height, posture, -nearSide);
    if (facesAway && !posture.myArmsUp)
    {
        Weapon(figure, frame, aLook, height, posture);
    }
    Body(figure, frame, aLook, height, posture);
    if (aLook.myBuild == Build::Granny && posture.myStride == 0.0f)
    {
        Legs(figure, frame, aLook, height, posture, nearSide);
    }
    HeadAndHat(figure, frame, aLook, height);
    if (!facesAway && !posture.myArmsUp)
    {
        Weapon(figure, frame, aLook, height, posture);
    }
    Arms(figure, frame, aLook, height, posture, nearSide);

    return Composed(figure, frame, posture, 15.0f,
                    aPose == Pose::AbilityOne ? aLook.myGlow : Shade(aLook.myGlow, 0.7f));
}

bool GenerateType(const std::string& aGameDir, const Look& aLook)
{
    return WriteFrameSeries(
        aGameDir, aLook.myTypeName, KINDS,
        [&aLook](const KindArt& aKind, int aDirection, int aFrame)
        { return DrawFigure(aLook, aKind.myPose, aDirection, aFrame, aKind.myFrameCount); });
}

const GeneratorRegistrar REGISTRAR("figures",
                                   [](const std::string& aGameDir)
                                   {
                                       for (const Look& look : LOOKS)
                                       {
                                           if (!GenerateType(aGameDir, look))
                                           {
                                               return false;
                                           }
                                       }
                                       return true;
                                   });
} // namespace
} // namespace assetgen
