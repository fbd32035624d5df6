// Generates the frame series of the turning figures: animation container types whose body is
// built from parts placed around the figure's own axes (legs, a skirt or shirt or coat, arms, head,
// hat or hair, weapon) and projected for each of the eight facings, so that the figure turns its
// shoulders, shows its face or its back and holds its weapon the way it looks. A dark outline
// keeps the silhouette readable on any floor. The three of the player's squad, drawn from the
// looks their portraits share (CharacterLook), and "revenuer", the first enemy, a tax agent in a
// long dark coat and fedora with a pistol. Laid out as
// Data/AnimationContainerTypes/<type>/<kind>/<direction>/frameNN.dds; the frame rates live in
// the hand-written animationsFPS.xml beside them.
#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "CharacterLook.h"
#include "FigureParts.h"
#include "FrameSeries.h"
#include "Generators.h"

namespace assetgen
{
namespace
{
using namespace figure;

// Frames of idle, walk, aim, fire, aim transition, exit, hit, the two abilities, death.
const std::vector<KindArt> KINDS = Kinds({4, 6, 2, 3, 3, 3, 3, 4, 4, 5});

typedef CharacterLook Look;

Look Revenuer()
{
    Look look;
    look.myTypeName = "revenuer";
    look.myHeadwear = Headwear::Fedora;
    look.myGarb = Garb::Coat;
    look.myGun = Gun::Pistol;
    look.myBeard = false;
    look.mySpectacles = false;
    look.myGoggles = false;
    look.myHeight = 76.0f;
    look.mySkin = Argb(255, 222, 182, 150);
    look.myHair = Argb(255, 60, 40, 28);
    look.myHat = Argb(255, 70, 60, 52);
    look.myClothes = Argb(255, 52, 56, 66);
    look.myTrim = Argb(255, 228, 228, 220);
    look.myLegs = Argb(255, 40, 42, 50);
    look.myShoes = Argb(255, 24, 20, 20);
    look.myMetal = Argb(255, 40, 40, 46);
    look.myWood = Argb(255, 80, 50, 30);
    look.myGlow = Argb(255, 250, 170, 60);
    return look;
}

const Look REVENUER = Revenuer();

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

bool IsLongGun(const Look& aLook)
{
    return aLook.myGun != Gun::Pistol;
}

// The weapon from the hand along the facing: a long gun droops toward the ground ahead when
// lowered, a pistol points straight on.
void Weapon(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, float aHeight, const Posture& aPosture)
{
    const float shoulder = aHeight * 0.70f;
    const float raise = aPosture.myRaise;
    const float handUp = shoulder * raise + aHeight * 0.40f * (1.0f - raise);
    const float handAhead = 6.0f + 6.0f * raise;
    const float length = aLook.myGun == Gun::Shotgun ? 28.0f : aLook.myGun == Gun::Rifle ? 32.0f : 12.0f;
    const float tipUp = handUp + (IsLongGun(aLook) ? 2.0f * raise - 10.0f * (1.0f - raise) : 0.0f);
    const Vec hand = Project(aFrame, 3.0f, handAhead, handUp);
    const Vec tip = Project(aFrame, 3.0f, handAhead + length, tipUp);
    if (IsLongGun(aLook))
    {
        const Vec stock = Project(aFrame, 3.0f, handAhead - 9.0f, handUp - 2.0f);
        Limb(aCanvas, stock, hand, aLook.myWood, 4.0f);
        Limb(aCanvas, hand, tip, aLook.myMetal, aLook.myGun == Gun::Shotgun ? 3.0f : 2.5f);
        if (aLook.myGun == Gun::Shotgun)
        {
            const Vec upper = Project(aFrame, 3.0f, handAhead + 2.0f, handUp + 1.5f);
            const Vec upperTip = Project(aFrame, 3.0f, handAhead + length, tipUp + 1.5f);
            Limb(aCanvas, upper, upperTip, Shade(aLook.myMetal, 1.4f), 1.5f);
        }
        else
        {
            // The rifle's wooden fore-end under the first half of the barrel.
            const Vec fore =
                Project(aFrame, 3.0f, handAhead + length * 0.5f, handUp + (tipUp - handUp) * 0.5f);
            Limb(aCanvas, hand, fore, aLook.myWood, 3.5f);
        }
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
    const uint32_t sleeve = aLook.myGarb == Garb::Dress ? aLook.myTrim : aLook.myClothes;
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
    Limb(aCanvas, hip, foot, colour, aLook.myGarb == Garb::Dress ? 3.0f : 5.0f);
    const Vec toe = Project(aFrame, aSide * 3.5f, swing + 3.0f, 0.0f);
    Limb(aCanvas, foot, toe, aLook.myShoes, 4.0f);
}

// The hat, over the head, its brim at aBrim.
void Hat(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, const Vec& aBrim, bool aFaceShows)
{
    const uint32_t hat = aLook.myHat;
    switch (aLook.myHeadwear)
    {
    case Headwear::Fedora:
        // A brim wider than the head and a pinched crown with a band.
        aCanvas.FillEllipse(aBrim.x, aBrim.y, 10.0f, 3.0f, Shade(hat, 0.8f));
        aCanvas.FillRect(int(aBrim.x - 6.0f), int(aBrim.y - 8.0f), 12, 7, hat);
        aCanvas.FillEllipse(aBrim.x, aBrim.y - 8.0f, 6.0f, 2.0f, Shade(hat, 1.15f));
        aCanvas.FillRect(int(aBrim.x - 6.0f), int(aBrim.y - 3.0f), 12, 2, Argb(255, 30, 26, 24));
        break;
    case Headwear::StrawHat:
        // A wide flat brim throwing the face in shade, a low crown with a dark band.
        aCanvas.FillEllipse(aBrim.x, aBrim.y, 13.0f, 3.8f, Shade(hat, 0.85f));
        aCanvas.FillEllipse(aBrim.x, aBrim.y - 0.8f, 12.0f, 3.0f, hat);
        aCanvas.FillRect(int(aBrim.x - 5.5f), int(aBrim.y - 6.0f), 11, 5, hat);
        aCanvas.FillEllipse(aBrim.x, aBrim.y - 6.0f, 5.5f, 1.8f, Shade(hat, 1.1f));
        aCanvas.FillRect(int(aBrim.x - 5.5f), int(aBrim.y - 3.0f), 11, 2, Argb(255, 110, 60, 30));
        break;
    case Headwear::SlouchHat:
        // A soft round crown and a brim drooping at the front and the back.
        aCanvas.FillEllipse(aBrim.x, aBrim.y + 0.5f, 10.5f, 3.2f, Shade(hat, 0.8f));
        aCanvas.FillEllipse(aBrim.x, aBrim.y - 4.0f, 6.5f, 5.0f, hat);
        aCanvas.FillEllipse(aBrim.x - 1.5f, aBrim.y - 6.0f, 3.0f, 1.5f, Shade(hat, 1.3f));
        aCanvas.FillRect(int(aBrim.x - 6.0f), int(aBrim.y - 2.0f), 12, 2, Argb(255, 26, 22, 20));
        break;
    case Headwear::HairBun:
        break;
    }
    if (aLook.myGoggles && aFaceShows)
    {
        // The copper goggles on the band, turned with the face.
        const float spread = 2.6f * std::fabs(aFrame.myRight.x);
        const float x = aBrim.x + 2.0f * aFrame.myForward.x;
        for (float side : {-1.0f, 1.0f})
        {
            if (spread > 1.0f || side < 0.0f)
            {
                aCanvas.FillCircle(x + side * spread, aBrim.y - 2.5f, 2.0f, Argb(255, 190, 110, 52));
                aCanvas.FillCircle(x + side * spread, aBrim.y - 2.5f, 1.0f, Argb(255, 150, 210, 230));
            }
        }
    }
}

void HeadAndHat(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, float aHeight)
{
    const Vec neck = Project(aFrame, 0.0f, 0.0f, aHeight * 0.76f);
    const Vec head = Project(aFrame, 0.0f, 0.0f, aHeight * 0.86f);
    const float radius = aLook.myGarb == Garb::Coat ? 6.0f : 6.5f;
    const bool bun = aLook.myHeadwear == Headwear::HairBun;
    aCanvas.DrawLine(neck.x, neck.y, head.x, head.y, Shade(aLook.mySkin, 0.85f), 4.0f);
    const bool faceShows = aFrame.myForward.y > -0.3f;
    const bool backShows = aFrame.myForward.y < 0.3f;
    if (bun && !faceShows)
    {
        // The bun behind the head shows first when she looks away.
        const Vec knot = Project(aFrame, 0.0f, -5.0f, aHeight * 0.92f);
        aCanvas.FillCircle(knot.x, knot.y, 3.5f, aLook.myHair);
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
        if (aLook.mySpectacles)
        {
            aCanvas.DrawCircle(eye.x - spread, eye.y, 2.3f, Argb(255, 200, 200, 210), 1.0f);
            if (spread > 1.0f)
            {
                aCanvas.DrawCircle(eye.x + spread, eye.y, 2.3f, Argb(255, 200, 200, 210), 1.0f);
            }
        }
        if (aLook.myBeard)
        {
            // The beard from the cheeks to below the chin, turned with the face.
            const Vec chin = Project(aFrame, 0.0f, radius * 0.55f, aHeight * 0.82f);
            aCanvas.FillEllipse(chin.x, chin.y + 1.0f, radius * (0.45f + 0.4f * std::fabs(aFrame.myRight.x)),
                                radius * 0.62f, aLook.myHair);
        }
        aCanvas.FillEllipse(head.x, head.y - radius * 0.75f, radius, radius * 0.4f, aLook.myHair);
    }
    if (bun && faceShows)
    {
        const Vec knot = Project(aFrame, 0.0f, -4.0f, aHeight * 0.97f);
        aCanvas.FillCircle(knot.x, knot.y, 3.5f, aLook.myHair);
    }
    if (!bun)
    {
        Hat(aCanvas, aFrame, aLook, Project(aFrame, 0.0f, 1.0f, aHeight * 0.92f), faceShows);
    }
}

void Body(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, float aHeight)
{
    const bool front = aFrame.myForward.y > -0.3f;
    switch (aLook.myGarb)
    {
    case Garb::Dress:
    {
        // A long skirt from the waist nearly to the ground, a bodice and a shawl over the shoulders.
        Section(aCanvas, aFrame, aHeight * 0.08f, 11.0f, aHeight * 0.48f, 7.0f, 7.0f, aLook.myClothes);
        Section(aCanvas, aFrame, aHeight * 0.46f, 6.5f, aHeight * 0.70f, 7.5f, 4.5f,
                Shade(aLook.myClothes, 0.9f));
        Section(aCanvas, aFrame, aHeight * 0.56f, 9.0f, aHeight * 0.74f, 6.0f, 5.0f, aLook.myTrim);
        if (front)
        {
            // The apron.
            const Vec top = Project(aFrame, 0.0f, 5.0f, aHeight * 0.46f);
            const Vec bottom = Project(aFrame, 0.0f, 7.0f, aHeight * 0.14f);
            aCanvas.DrawLine(top.x, top.y, bottom.x, bottom.y, Argb(255, 236, 232, 220),
                             1.0f + 5.0f * std::fabs(aFrame.myRight.x));
        }
        break;
    }
    case Garb::Shirt:
    {
        // The shirt from the belt to the shoulders, tucked into the trousers, and the braces over
        // it, front and back.
        Section(aCanvas, aFrame, aHeight * 0.38f, 6.5f, aHeight * 0.46f, 6.5f, 4.5f, aLook.myLegs);
        Section(aCanvas, aFrame, aHeight * 0.44f, 6.5f, aHeight * 0.72f, 8.0f, 5.0f, aLook.myClothes, true);
        const Vec belt = Project(aFrame, 0.0f, 0.0f, aHeight * 0.45f);
        const float beltHalf = HalfWidth(aFrame, 6.5f, 4.5f);
        aCanvas.FillRect(int(belt.x - beltHalf), int(belt.y), int(2.0f * beltHalf + 1.0f), 2,
                         Shade(aLook.myShoes, 0.9f));
        const float face = front ? 1.0f : -1.0f;
        for (float side : {-3.0f, 3.0f})
        {
            const Vec top = Project(aFrame, side, face * 4.5f, aHeight * 0.71f);
            const Vec bottom = Project(aFrame, side, face * 5.0f, aHeight * 0.46f);
            aCanvas.DrawLine(top.x, top.y, bottom.x, bottom.y, aLook.myTrim, 1.5f);
        }
        break;
    }
    case Garb::Coat:
    {
        // A long coat to the knees over the trousers, open at the collar on a white shirt and tie.
        Section(aCanvas, aFrame, aHeight * 0.26f, 8.0f, aHeight * 0.72f, 8.5f, 5.0f, aLook.myClothes);
        if (front)
        {
            const Vec collar = Project(aFrame, 0.0f, 5.0f, aHeight * 0.71f);
            const Vec chest = Project(aFrame, 0.0f, 5.5f, aHeight * 0.56f);
            aCanvas.DrawLine(collar.x, collar.y, chest.x, chest.y, aLook.myTrim,
                             1.0f + 4.0f * std::fabs(aFrame.myRight.x));
            aCanvas.DrawLine(collar.x, collar.y + 1.0f, chest.x, chest.y, Argb(255, 150, 30, 30), 1.5f);
        }
        break;
    }
    }
}

Canvas DrawFigure(const Look& aLook, Pose aPose, int aDirection, int aFrame, int aFrames)
{
    const Posture posture = PostureOf(aPose, aFrame, aFrames);
    const Frame frame = MakeFrame(aDirection, posture.myTopple, posture.myShift);
    const float height = aLook.myHeight + posture.myBob;

    Canvas figure(FRAME_SIZE, FRAME_SIZE);
    // The far side first: the limbs on the side turned from the viewer, and the weapon while the
    // figure looks away; then the body, the near limbs and the head. A skirt hides the near leg
    // but for its stride.
    const float nearSide = frame.myRight.y >= 0.0f ? 1.0f : -1.0f;
    const bool facesAway = frame.myForward.y < 0.0f;
    const bool skirt = aLook.myGarb == Garb::Dress;
    Legs(figure, frame, aLook, height, posture, -nearSide);
    if (!skirt || posture.myStride != 0.0f)
    {
        Legs(figure, frame, aLook, height, posture, nearSide);
    }
    Arms(figure, frame, aLook, height, posture, -nearSide);
    if (facesAway && !posture.myArmsUp)
    {
        Weapon(figure, frame, aLook, height, posture);
    }
    Body(figure, frame, aLook, height);
    if (skirt && posture.myStride == 0.0f)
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
                                       for (const SquadMember& member : Squad())
                                       {
                                           if (!GenerateType(aGameDir, member.myLook))
                                           {
                                               return false;
                                           }
                                       }
                                       return GenerateType(aGameDir, REVENUER);
                                   });
} // namespace
} // namespace assetgen
