// Generates the frame series of the two enemy types that stand beside the revenuer, drawn the way
// the turning figures are: body parts placed around the figure's own axes and projected for each
// of the eight facings, with the dark outline that keeps them readable on any floor.
//   "thug": a broad hired brawler in a flat cap, a collarless shirt with rolled sleeves, braces and
//   heavy boots, with a bushy beard and a hickory club that he swings overhead in his attack.
//   "sharpshooter": a lean federal rifleman in a wide-brimmed campaign hat, a khaki tunic with a
//   belt, breeches and puttees, with a long rifle that he brings to the shoulder, fires and works.
// Laid out as Data/AnimationContainerTypes/<type>/<kind>/<direction>/frameNN.dds; the frame rates
// live in the hand-written animationsFPS.xml beside them.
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
// The feet stand where the other figures' do, so one sprite offset fits them all.
using namespace figure;

const float PI = 3.14159265f;

enum class Build
{
    Thug,
    Sharpshooter
};

struct Look
{
    const char* myTypeName;
    Build myBuild;
    float myHeight;
    float myGirth; // half-width of the chest
    int myFireFrames;
    uint32_t mySkin;
    uint32_t myHair;
    uint32_t myShirt;
    uint32_t myCoat; // braces or tunic
    uint32_t myLegs;
    uint32_t myBoots;
    uint32_t myHat;
    uint32_t myWeapon; // club wood or rifle barrel
    uint32_t myStock;
};

const Look LOOKS[] = {
    {"thug", Build::Thug, 74.0f, 11.0f, 5, Argb(255, 214, 160, 120), Argb(255, 96, 54, 28),
     Argb(255, 206, 190, 156), Argb(255, 120, 36, 30), Argb(255, 70, 78, 96), Argb(255, 44, 30, 22),
     Argb(255, 92, 88, 80), Argb(255, 138, 92, 50), Argb(255, 98, 62, 32)},
    {"sharpshooter", Build::Sharpshooter, 80.0f, 7.5f, 6, Argb(255, 226, 186, 150), Argb(255, 150, 110, 60),
     Argb(255, 176, 160, 110), Argb(255, 140, 126, 80), Argb(255, 124, 110, 72), Argb(255, 70, 50, 32),
     Argb(255, 122, 96, 58), Argb(255, 56, 58, 64), Argb(255, 110, 66, 34)},
};

std::vector<KindArt> KindsOf(const Look& aLook)
{
    // Frames of idle, walk, aim, fire, aim transition, exit, hit, the two abilities, death.
    return Kinds({4, 6, 2, aLook.myFireFrames, 3, 3, 3, 4, 4, 5});
}

// The body's motion and the weapon's: 0 carried low, 1 ready (the rifle at the shoulder, the club
// cocked behind the head), 2 the club swung down in front; the muzzle flash and the club's impact.
struct Posture : BodyMotion
{
    float myRaise = 0.0f;
    bool myFlash = false;
    bool myImpact = false;
};

Posture PostureOf(const Look& aLook, Pose aPose, int aFrame, int aFrames)
{
    Posture posture;
    static_cast<BodyMotion&>(posture) = BodyMotionOf(aPose, aFrame, aFrames);
    posture.myRaise = WeaponRaise(aPose, aFrame, aFrames);
    if (aPose == Pose::Fire)
    {
        if (aLook.myBuild == Build::Thug)
        {
            // Wind up, cock the club over the shoulder, bring it down, follow through, recover.
            static const float SWING[] = {0.5f, 1.0f, 1.2f, 2.0f, 1.6f};
            posture.myRaise = SWING[aFrame < 5 ? aFrame : 4];
            posture.myShift = aFrame == 3 ? 4.0f : (aFrame == 2 ? -2.0f : 0.0f);
            posture.myImpact = aFrame == 3;
        }
        else
        {
            // Settle the aim, hold, fire, recoil, work the bolt.
            posture.myRaise = 1.0f;
            posture.myFlash = aFrame == 4;
            posture.myShift = aFrame == 5 ? -3.0f : 0.0f;
        }
    }
    return posture;
}

// Where the weapon hand is: for the club, behind the head when cocked and low in front when swung
// through; for the rifle, at the hip when carried and at the shoulder when raised.
Vec WeaponHand(const Frame& aFrame, const Look& aLook, float aHeight, const Posture& aPosture)
{
    const float raise = aPosture.myRaise;
    if (aLook.myBuild == Build::Thug)
    {
        if (raise <= 1.0f)
        {
            return Project(aFrame, 5.0f, 6.0f - 10.0f * raise, aHeight * (0.40f + 0.62f * raise));
        }
        const float down = raise - 1.0f;
        return Project(aFrame, 4.0f, -4.0f + 18.0f * down, aHeight * (1.02f - 0.55f * down));
    }
    return Project(aFrame, 3.0f, 5.0f + 6.0f * raise, aHeight * (0.42f + 0.32f * raise));
}

void Weapon(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, float aHeight, const Posture& aPosture)
{
    const Vec hand = WeaponHand(aFrame, aLook, aHeight, aPosture);
    const float raise = aPosture.myRaise;
    if (aLook.myBuild == Build::Thug)
    {
        // The club points up and back when cocked, forward and down when swung through.
        Vec head;
        if (raise <= 1.0f)
        {
            head = Project(aFrame, 5.0f, 10.0f - 26.0f * raise,
                           aHeight * (0.40f + 0.62f * raise) + 14.0f * raise);
        }
        else
        {
            const float down = raise - 1.0f;
            head = Project(aFrame, 4.0f, -16.0f + 46.0f * down,
                           aHeight * (1.02f - 0.55f * down) + 14.0f - 30.0f * down);
        }
        Limb(aCanvas, hand, head, aLook.myWeapon, 4.0f);
        aCanvas.FillCircle(head.x, head.y, 3.5f, Shade(aLook.myWeapon, 0.85f));
        if (aPosture.myImpact)
        {
            // Dust and a star where the blow lands.
            for (int i = 0; i < 6; ++i)
            {
                const float angle = PI * float(i) / 3.0f;
                aCanvas.DrawLine(head.x + 4.0f * std::cos(angle), head.y + 4.0f * std::sin(angle),
                                 head.x + 9.0f * std::cos(angle), head.y + 9.0f * std::sin(angle),
                                 Argb(255, 255, 236, 150), 1.5f);
            }
        }
        return;
    }
    // The rifle: a long barrel ahead of the hand and a stock behind it.
    const float handUp = aHeight * (0.42f + 0.32f * raise);
    const float tipUp = handUp + (raise > 0.5f ? 0.0f : -18.0f * (1.0f - raise));
    const float handAhead = 5.0f + 6.0f * raise;
    const Vec tip = Project(aFrame, 3.0f, handAhead + 34.0f, tipUp);
    const Vec stock = Project(aFrame, 3.0f, handAhead - 12.0f, handUp - 3.0f + 3.0f * raise);
    Limb(aCanvas, stock, hand, aLook.myStock, 4.5f);
    Limb(aCanvas, hand, tip, aLook.myWeapon, 2.5f);
    const Vec scope = Project(aFrame, 3.0f, handAhead + 6.0f, handUp + 3.0f);
    const Vec scopeEnd = Project(aFrame, 3.0f, handAhead + 14.0f, handUp + 3.0f + (tipUp - handUp) * 0.3f);
    Limb(aCanvas, scope, scopeEnd, Shade(aLook.myWeapon, 0.7f), 3.0f);
    if (aPosture.myFlash)
    {
        const Vec flash = Project(aFrame, 3.0f, handAhead + 40.0f, tipUp);
        aCanvas.FillCircle(flash.x, flash.y, 7.0f, Argb(255, 255, 200, 60));
        aCanvas.FillCircle(flash.x, flash.y, 3.0f, Argb(255, 255, 255, 230));
    }
}

void Arms(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, float aHeight, const Posture& aPosture,
          float aSide)
{
    const float shoulder = aHeight * 0.70f;
    const Vec from = Project(aFrame, aSide * (aLook.myGirth - 2.0f), 0.0f, shoulder);
    Vec hand;
    if (aPosture.myArmsUp)
    {
        hand = Project(aFrame, aSide * 10.0f, 4.0f, aHeight * 1.02f);
    }
    else if (aSide > 0.0f)
    {
        hand = WeaponHand(aFrame, aLook, aHeight, aPosture);
    }
    else if (aPosture.myRaise > 0.0f)
    {
        // The other hand: on the club's handle, or under the rifle's barrel.
        const Vec weapon = WeaponHand(aFrame, aLook, aHeight, aPosture);
        const Vec ahead =
            Project(aFrame, 1.0f, aLook.myBuild == Build::Thug ? 0.0f : 14.0f * aPosture.myRaise, 0.0f);
        hand = {weapon.x + (ahead.x - aFrame.myFootX) * 0.8f, weapon.y + (ahead.y - FOOT_Y) * 0.8f + 1.0f};
    }
    else
    {
        hand = Project(aFrame, aSide * (aLook.myGirth - 1.0f), -2.0f * aPosture.myStride, aHeight * 0.38f);
    }
    const float thickness = aLook.myBuild == Build::Thug ? 5.5f : 3.5f;
    // The thug's sleeves are rolled to the elbow: shirt above, bare forearm below.
    const Vec elbow = {(from.x + hand.x) * 0.5f, (from.y + hand.y) * 0.5f};
    const uint32_t sleeve = aLook.myBuild == Build::Thug ? aLook.myShirt : aLook.myCoat;
    const uint32_t forearm = aLook.myBuild == Build::Thug ? aLook.mySkin : aLook.myCoat;
    const float shade = aSide > 0.0f ? 1.0f : 0.8f;
    Limb(aCanvas, from, elbow, Shade(sleeve, shade), thickness);
    Limb(aCanvas, elbow, hand, Shade(forearm, shade), thickness - 1.0f);
    aCanvas.FillCircle(hand.x, hand.y, aLook.myBuild == Build::Thug ? 3.0f : 2.0f, aLook.mySkin);
}

void Legs(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, float aHeight, const Posture& aPosture,
          float aSide)
{
    const float swing = 7.0f * aPosture.myStride * aSide;
    const float apart = aLook.myBuild == Build::Thug ? 5.0f : 3.0f;
    const Vec hip = Project(aFrame, aSide * apart, 0.0f, aHeight * 0.42f);
    const Vec knee = Project(aFrame, aSide * apart, swing * 0.5f, aHeight * 0.22f);
    const Vec foot = Project(aFrame, aSide * apart, swing, std::fabs(swing) * 0.2f);
    const uint32_t colour = aSide > 0.0f ? aLook.myLegs : Shade(aLook.myLegs, 0.8f);
    const float width = aLook.myBuild == Build::Thug ? 6.5f : 4.0f;
    if (aLook.myBuild == Build::Sharpshooter)
    {
        // Breeches flared at the thigh, puttees wound down the shin.
        Limb(aCanvas, hip, knee, colour, width + 1.5f);
        Limb(aCanvas, knee, foot, Shade(aLook.myCoat, aSide > 0.0f ? 0.75f : 0.6f), width - 1.0f);
    }
    else
    {
        Limb(aCanvas, hip, knee, colour, width);
        Limb(aCanvas, knee, foot, colour, width);
    }
    const Vec toe = Project(aFrame, aSide * apart, swing + 4.0f, 0.0f);
    Limb(aCanvas, foot, toe, aLook.myBoots, aLook.myBuild == Build::Thug ? 5.5f : 4.0f);
}

void Body(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, float aHeight)
{
    const bool front = aFrame.myForward.y > -0.3f;
    const float girth = aLook.myGirth;
    if (aLook.myBuild == Build::Thug)
    {
        // A barrel chest over a belly, the trousers' top under it, red braces over the shirt.
        Section(aCanvas, aFrame, aHeight * 0.38f, girth - 1.0f, aHeight * 0.50f, girth, 7.0f, aLook.myLegs,
                true);
        Section(aCanvas, aFrame, aHeight * 0.48f, girth, aHeight * 0.74f, girth + 1.5f, 7.0f, aLook.myShirt,
                true);
        for (float side : {-1.0f, 1.0f})
        {
            const Vec top = Project(aFrame, side * girth * 0.45f, front ? 6.5f : -6.5f, aHeight * 0.74f);
            const Vec bottom = Project(aFrame, side * girth * 0.45f, front ? 7.0f : -7.0f, aHeight * 0.46f);
            aCanvas.DrawLine(top.x, top.y, bottom.x, bottom.y, aLook.myCoat, 2.0f);
        }
        return;
    }
    // A tunic to the hips with a belt and a strap across the chest.
    Section(aCanvas, aFrame, aHeight * 0.36f, girth, aHeight * 0.74f, girth + 0.5f, 4.5f, aLook.myCoat, true);
    const Vec beltLeft = Project(aFrame, -girth, 0.0f, aHeight * 0.45f);
    const Vec beltRight = Project(aFrame, girth, 0.0f, aHeight * 0.45f);
    const Vec beltFront = Project(aFrame, 0.0f, front ? 4.5f : -4.5f, aHeight * 0.45f);
    aCanvas.DrawLine(beltLeft.x, beltLeft.y, beltFront.x, beltFront.y, Argb(255, 86, 56, 30), 2.5f);
    aCanvas.DrawLine(beltFront.x, beltFront.y, beltRight.x, beltRight.y, Argb(255, 86, 56, 30), 2.5f);
    if (front)
    {
        const Vec strapTop = Project(aFrame, -girth * 0.7f, 4.5f, aHeight * 0.72f);
        const Vec strapBottom = Project(aFrame, girth * 0.7f, 4.5f, aHeight * 0.47f);
        aCanvas.DrawLine(strapTop.x, strapTop.y, strapBottom.x, strapBottom.y, Argb(255, 100, 66, 36), 1.5f);
        const Vec buckle = Project(aFrame, 0.0f, 5.0f, aHeight * 0.45f);
        aCanvas.FillRect(int(buckle.x - 1.5f), int(buckle.y - 1.5f), 3, 3, Argb(255, 220, 190, 90));
    }
}

void HeadAndHat(Canvas& aCanvas, const Frame& aFrame, const Look& aLook, float aHeight)
{
    const Vec neck = Project(aFrame, 0.0f, 0.0f, aHeight * 0.76f);
    const Vec head = Project(aFrame, 0.0f, 0.0f, aHeight * 0.86f);
    const float radius = aLook.myBuild == Build::Thug ? 7.0f : 5.5f;
    aCanvas.DrawLine(neck.x, neck.y, head.x, head.y, Shade(aLook.mySkin, 0.85f),
                     aLook.myBuild == Build::Thug ? 7.0f : 3.5f);
    aCanvas.FillCircle(head.x, head.y, radius, aLook.mySkin);
    const bool faceShows = aFrame.myForward.y > -0.3f;
    if (faceShows)
    {
        DrawEyes(aCanvas, aFrame, radius, aHeight);
        if (aLook.myBuild == Build::Thug)
        {
            // The beard from ear to ear, down over the chin.
            const Vec chin = Project(aFrame, 0.0f, radius * 0.6f, aHeight * 0.81f);
            aCanvas.FillEllipse(chin.x, chin.y + 1.0f, radius * 0.95f, radius * 0.75f, aLook.myHair);
        }
        else
        {
            // A thin moustache.
            const Vec lip = Project(aFrame, 0.0f, radius * 0.9f, aHeight * 0.835f);
            aCanvas.DrawLine(lip.x - 2.5f, lip.y, lip.x + 2.5f, lip.y, aLook.myHair, 1.2f);
        }
    }
    else
    {
        aCanvas.FillEllipse(head.x, head.y + 1.0f, radius, radius * 0.8f, aLook.myHair);
    }
    if (aLook.myBuild == Build::Thug)
    {
        // The flat cap with its peak over the brow.
        const Vec crown = Project(aFrame, 0.0f, 0.0f, aHeight * 0.93f);
        aCanvas.FillEllipse(crown.x, crown.y, radius + 1.0f, 3.5f, aLook.myHat);
        const Vec peak = Project(aFrame, 0.0f, radius + 1.5f, aHeight * 0.915f);
        aCanvas.FillEllipse(peak.x, peak.y, 4.5f, 2.0f, Shade(aLook.myHat, 0.75f));
        return;
    }
    // The campaign hat: a wide flat brim and a tall crown pinched into four dents.
    const Vec brim = Project(aFrame, 0.0f, 0.0f, aHeight * 0.92f);
    aCanvas.FillEllipse(brim.x, brim.y, 13.0f, 3.5f, Shade(aLook.myHat, 0.8f));
    aCanvas.FillPolygon({{brim.x - 6.0f, brim.y},
                         {brim.x + 6.0f, brim.y},
                         {brim.x + 3.0f, brim.y - 10.0f},
                         {brim.x, brim.y - 11.5f},
                         {brim.x - 3.0f, brim.y - 10.0f}},
                        aLook.myHat);
    aCanvas.FillRect(int(brim.x - 6.0f), int(brim.y - 3.0f), 12, 2, Argb(255, 60, 44, 28));
}

Canvas DrawFigure(const Look& aLook, Pose aPose, int aDirection, int aFrame, int aFrames)
{
    const Posture posture = PostureOf(aLook, aPose, aFrame, aFrames);
    const Frame frame = MakeFrame(aDirection, posture.myTopple, posture.myShift);
    const float height = aLook.myHeight + posture.myBob;

    Canvas figure(FRAME_SIZE, FRAME_SIZE);
    const float nearSide = frame.myRight.y >= 0.0f ? 1.0f : -1.0f;
    const bool facesAway = frame.myForward.y < 0.0f;
    // A weapon cocked behind the head is seen behind it from the front, and in front from behind.
    const bool weaponBehind = aLook.myBuild == Build::Thug && posture.myRaise > 0.8f && posture.myRaise < 1.5f
                                  ? !facesAway
                                  : facesAway;
    Legs(figure, frame, aLook, height, posture, -nearSide);
    Legs(figure, frame, aLook, height, posture, nearSide);
    Arms(figure, frame, aLook, height, posture, -nearSide);
    if (weaponBehind && !posture.myArmsUp)
    {
        Weapon(figure, frame, aLook, height, posture);
    }
    Body(figure, frame, aLook, height);
    HeadAndHat(figure, frame, aLook, height);
    if (!weaponBehind && !posture.myArmsUp)
    {
        Weapon(figure, frame, aLook, height, posture);
    }
    Arms(figure, frame, aLook, height, posture, nearSide);

    return Composed(figure, frame, posture, aLook.myBuild == Build::Thug ? 18.0f : 14.0f,
                    Argb(255, 250, 170, 60));
}

const GeneratorRegistrar REGISTRAR("enemy-figures",
                                   [](const std::string& aGameDir)
                                   {
                                       for (const Look& look : LOOKS)
                                       {
                                           const bool written = WriteFrameSeries(
                                               aGameDir, look.myTypeName, KindsOf(look),
                                               [&look](const KindArt& aKind, int aDirection, int aFrame) {
                                                   return DrawFigure(look, aKind.myPose, aDirection, aFrame,
                                                                     aKind.myFrameCount);
                                               });
                                           if (!written)
                                           {
                                               return false;
                                           }
                                       }
                                       return true;
                                   });
} // namespace
} // namespace assetgen
