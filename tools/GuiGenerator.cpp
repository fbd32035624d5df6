// The battle HUD's pictures, named by the GUI definitions under Data/Gui and by the widgets' fixed
// paths: the three pieces of the bottom bar (a dark wooden board with a copper trim and rivets,
// 1024 pixels wide together, 128 tall), the portraits of the three squad members (a looping
// animation each, with a blink, drawn from the looks their figures are drawn from) and their
// fallen pictures, the portrait frames, the moonshine counter's jug, the in-game menu and end-turn
// buttons, the action-point drops, the health bar's segment, the squad's ability buttons, the
// objectives panel with its tab, and the tooltip's border tiles and background.
//
// The middle board leaves a window open where the action-point row sits: those icons are drawn
// behind the board, and each fills its share of the window with its own dark socket. Shapes are
// hard-edged; the palette is the one of the splash screen and the cursors (copper, cream, amber on
// dark wood).
#include "Canvas.h"
#include "CharacterLook.h"
#include "Generators.h"
#include "Lettering.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace assetgen
{
namespace
{
const uint32_t OUTLINE = Argb(255, 20, 15, 12);
const uint32_t WOOD = Argb(255, 78, 52, 32);
const uint32_t WOOD_DARK = Argb(255, 52, 34, 22);
const uint32_t COPPER = Argb(255, 184, 110, 52);
const uint32_t COPPER_LIGHT = Argb(255, 236, 172, 108);
const uint32_t COPPER_DARK = Argb(255, 104, 56, 26);
const uint32_t GOLD = Argb(255, 244, 196, 84);
const uint32_t AMBER = Argb(255, 236, 160, 40);
const uint32_t CREAM = Argb(255, 238, 230, 200);
const uint32_t SOCKET = Argb(255, 16, 14, 18);
const uint32_t NIGHT_TOP = Argb(255, 22, 30, 52);
const uint32_t NIGHT_BOTTOM = Argb(255, 52, 60, 90);

const int BAR_HEIGHT = 128;
const int BAR_TOP = 14;

// A repeatable value in 0..1 for the wood grain; the art must come out the same on every build.
float Grain(int aX, int aY)
{
    uint32_t h = static_cast<uint32_t>(aX) * 374761393u + static_cast<uint32_t>(aY) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Planks running left to right, each a little lighter or darker, with grain streaks.
void FillWood(Canvas& aCanvas, int aX, int aY, int aWidth, int aHeight)
{
    const int plank = 14;
    for (int y = aY; y < aY + aHeight; ++y)
    {
        const int row = (y - aY) / plank;
        const float tone = 0.85f + 0.3f * Grain(row, 7);
        for (int x = aX; x < aX + aWidth; ++x)
        {
            float light = tone;
            if ((y - aY) % plank == 0)
            {
                light = 0.55f;
            }
            else if (Grain(x / 9 + row * 31, y) > 0.93f)
            {
                light *= 0.8f;
            }
            aCanvas.SetPixel(x, y, Shade(Mix(WOOD_DARK, WOOD, 0.6f), light));
        }
    }
}

// A raised edge: light along the top and left, dark along the bottom and right.
void Bevel(Canvas& aCanvas, int aX, int aY, int aWidth, int aHeight, int aThickness, uint32_t aLight,
           uint32_t aDark)
{
    for (int i = 0; i < aThickness; ++i)
    {
        aCanvas.FillRect(aX + i, aY + i, aWidth - 2 * i, 1, aLight);
        aCanvas.FillRect(aX + i, aY + i, 1, aHeight - 2 * i, aLight);
        aCanvas.FillRect(aX + i, aY + aHeight - 1 - i, aWidth - 2 * i, 1, aDark);
        aCanvas.FillRect(aX + aWidth - 1 - i, aY + i, 1, aHeight - 2 * i, aDark);
    }
}

void Rivet(Canvas& aCanvas, float aX, float aY)
{
    aCanvas.FillCircle(aX + 1.0f, aY + 1.0f, 3.5f, OUTLINE);
    aCanvas.DrawShadedBall(aX, aY, 3.0f, COPPER);
}

// A recessed socket: a dark hole with a copper lip, sunk into the board.
void Socket(Canvas& aCanvas, int aCentreX, int aCentreY, int aWidth, int aHeight)
{
    const int x = aCentreX - aWidth / 2;
    const int y = aCentreY - aHeight / 2;
    aCanvas.FillRect(x - 3, y - 3, aWidth + 6, aHeight + 6, OUTLINE);
    Bevel(aCanvas, x - 2, y - 2, aWidth + 4, aHeight + 4, 2, COPPER_DARK, COPPER_LIGHT);
    aCanvas.FillRect(x, y, aWidth, aHeight, SOCKET);
}

// One piece of the bottom bar: the board with its copper trim along the top; aLeftEnd and aRightEnd
// round off the ends of the whole bar.
Canvas BarPiece(int aWidth, bool aLeftEnd, bool aRightEnd)
{
    Canvas canvas(aWidth, BAR_HEIGHT);
    FillWood(canvas, 0, BAR_TOP, aWidth, BAR_HEIGHT - BAR_TOP);
    canvas.FillRect(0, BAR_TOP - 4, aWidth, 4, OUTLINE);
    canvas.FillRect(0, BAR_TOP - 2, aWidth, 5, COPPER);
    canvas.FillRect(0, BAR_TOP - 2, aWidth, 1, COPPER_LIGHT);
    canvas.FillRect(0, BAR_TOP + 3, aWidth, 1, COPPER_DARK);
    if (aLeftEnd)
    {
        canvas.FillRect(0, BAR_TOP - 4, 5, BAR_HEIGHT, OUTLINE);
        canvas.FillRect(1, BAR_TOP - 2, 3, BAR_HEIGHT, COPPER);
    }
    if (aRightEnd)
    {
        canvas.FillRect(aWidth - 5, BAR_TOP - 4, 5, BAR_HEIGHT, OUTLINE);
        canvas.FillRect(aWidth - 4, BAR_TOP - 2, 3, BAR_HEIGHT, COPPER);
    }
    for (int x = 16; x < aWidth; x += 64)
    {
        Rivet(canvas, static_cast<float>(x), static_cast<float>(BAR_TOP + 9));
        Rivet(canvas, static_cast<float>(x), BAR_HEIGHT - 7.0f);
    }
    return canvas;
}

// Screen layout of the bar (1024 wide, its top 14 pixels above 654): the portrait sockets of the
// left piece, the ability sockets and the action-point window of the middle piece, the moonshine
// counter and the end-turn socket of the right piece. The definitions place the widgets on the
// same points.
const int PORTRAIT_XS[] = {64, 176, 288};
const int PORTRAIT_Y = 58;
const int PORTRAIT_SIZE = 64;
const int HEALTH_Y = 108;
// The action-point row: ten drops one step apart (the panels' span over ten), each as wide as its
// step and as tall as the window, so that side by side they close it.
const int AP_STEP = 24;
const int AP_HEIGHT = 22;

bool GenerateBar(const std::string& aGameDir)
{
    Canvas left = BarPiece(352, true, false);
    for (int x : PORTRAIT_XS)
    {
        Socket(left, x, PORTRAIT_Y, PORTRAIT_SIZE + 8, PORTRAIT_SIZE + 8);
        Socket(left, x, HEALTH_Y, 84, 12);
    }

    Canvas middle = BarPiece(320, false, false);
    for (int x : {80, 160, 240})
    {
        Socket(middle, x, 50, 56, 56);
    }
    // The action-point window: open board, framed, for the row of drops drawn behind it. The ten
    // drops fill it edge to edge (AP_STEP each), so that the map never shows through.
    Socket(middle, 160, 107, 10 * AP_STEP, AP_HEIGHT);
    middle.FillRect(160 - 5 * AP_STEP, 107 - AP_HEIGHT / 2, 10 * AP_STEP, AP_HEIGHT, 0);

    Canvas right = BarPiece(352, false, true);
    Socket(right, 60, 64, 40, 40);
    Socket(right, 200, 64, 140, 52);

    const std::string folder = aGameDir + "/Data/Gui/Hud/";
    return left.SaveDds(folder + "Boarder-Left.dds") && middle.SaveDds(folder + "Boarder-Middle.dds") &&
           right.SaveDds(folder + "Boarder-Right.dds");
}

uint32_t Grey(uint32_t aColour)
{
    const int r = (aColour >> 16) & 0xFF;
    const int g = (aColour >> 8) & 0xFF;
    const int b = aColour & 0xFF;
    const int grey = (r * 30 + g * 59 + b * 11) / 100;
    return Argb((aColour >> 24) & 0xFF, grey * 8 / 10 + 40, grey * 7 / 10 + 30, grey * 7 / 10 + 30);
}

// One portrait picture of a squad member, drawn from the look its figure is drawn from. aBob
// moves the head a pixel for the breathing; aBlink closes the eyes; a fallen character is drawn in
// faded greys with crossed-out eyes.
Canvas Portrait(const CharacterLook& aLook, int aBob, bool aBlink, bool aFallen)
{
    auto tint = [aFallen](uint32_t aColour) { return aFallen ? Grey(aColour) : aColour; };
    Canvas canvas(PORTRAIT_SIZE, PORTRAIT_SIZE);
    canvas.FillGradient(0, 0, PORTRAIT_SIZE, PORTRAIT_SIZE, tint(NIGHT_TOP), tint(NIGHT_BOTTOM));
    if (!aFallen)
    {
        canvas.FillCircle(50.0f, 12.0f, 6.0f, Argb(255, 238, 232, 196));
    }
    const float y = 36.0f + aBob;
    const uint32_t skin = tint(aLook.mySkin);
    const uint32_t hair = tint(aLook.myHair);
    const uint32_t hat = tint(aLook.myHat);
    // Shoulders in the clothes: a shawl over a dress's bodice, or a shirt with its collar and braces.
    canvas.FillEllipse(32.0f, 66.0f, 28.0f, 14.0f, tint(aLook.myClothes));
    if (aLook.myGarb == Garb::Dress)
    {
        canvas.FillEllipse(32.0f, 62.0f, 27.0f, 9.0f, tint(aLook.myTrim));
        canvas.FillTriangle(25.0f, 54.0f, 39.0f, 54.0f, 32.0f, 64.0f, tint(Shade(aLook.myClothes, 0.9f)));
    }
    else
    {
        for (float x : {18.0f, 46.0f})
        {
            canvas.DrawLine(x, 56.0f, x + (x < 32.0f ? -2.0f : 2.0f), 64.0f, tint(aLook.myTrim), 3.0f);
        }
        canvas.FillTriangle(24.0f, 52.0f, 32.0f, 58.0f, 26.0f, 60.0f, tint(Shade(aLook.myClothes, 1.25f)));
        canvas.FillTriangle(40.0f, 52.0f, 32.0f, 58.0f, 38.0f, 60.0f, tint(Shade(aLook.myClothes, 1.25f)));
    }
    canvas.FillEllipse(32.0f, y + 14.0f, 6.0f, 5.0f, tint(Shade(aLook.mySkin, 0.85f)));
    if (aLook.myHeadwear == Headwear::HairBun)
    {
        // The bun behind and above the head.
        canvas.FillCircle(32.0f, y - 19.0f, 6.5f, hair);
        canvas.FillEllipse(32.0f, y - 19.0f, 4.5f, 1.8f, tint(Shade(aLook.myHair, 0.85f)));
    }
    canvas.FillEllipse(32.0f, y, 14.0f, 16.0f, skin);
    canvas.FillEllipse(18.0f, y + 1.0f, 3.0f, 4.0f, tint(Shade(aLook.mySkin, 0.85f)));
    canvas.FillEllipse(46.0f, y + 1.0f, 3.0f, 4.0f, tint(Shade(aLook.mySkin, 0.85f)));
    if (aLook.myBeard)
    {
        canvas.FillEllipse(32.0f, y + 10.0f, 13.0f, 10.0f, hair);
        canvas.FillEllipse(32.0f, y + 6.0f, 6.0f, 2.5f, tint(Shade(aLook.mySkin, 0.7f)));
    }
    else
    {
        canvas.FillEllipse(32.0f, y + 7.0f, 4.0f, 1.5f, tint(Argb(255, 150, 70, 60)));
    }
    switch (aLook.myHeadwear)
    {
    case Headwear::HairBun:
        // Hair drawn back from the brow over the top of the head, down to the ears at the sides.
        canvas.FillEllipse(32.0f, y - 12.0f, 14.5f, 6.5f, hair);
        canvas.FillEllipse(19.0f, y - 6.0f, 3.5f, 6.0f, hair);
        canvas.FillEllipse(45.0f, y - 6.0f, 3.5f, 6.0f, hair);
        canvas.FillRect(32, static_cast<int>(y) - 17, 1, 5, tint(Shade(aLook.myHair, 0.8f)));
        break;
    case Headwear::StrawHat:
        // The low crown, its dark band, and the wide flat brim.
        canvas.FillRect(20, static_cast<int>(y) - 20, 24, 12, hat);
        canvas.FillEllipse(32.0f, y - 20.0f, 12.0f, 3.0f, tint(Shade(aLook.myHat, 1.1f)));
        canvas.FillRect(20, static_cast<int>(y) - 11, 24, 3, tint(Argb(255, 110, 60, 30)));
        canvas.FillEllipse(32.0f, y - 7.0f, 28.0f, 4.5f, tint(Shade(aLook.myHat, 0.85f)));
        canvas.FillEllipse(32.0f, y - 8.0f, 27.0f, 3.0f, hat);
        break;
    case Headwear::SlouchHat:
    case Headwear::Fedora:
        // A soft round crown, its band, and the brim drooping over the ears.
        canvas.FillEllipse(32.0f, y - 13.0f, 14.0f, 9.0f, hat);
        canvas.FillEllipse(28.0f, y - 18.0f, 6.0f, 2.5f, tint(Shade(aLook.myHat, 1.3f)));
        canvas.FillRect(18, static_cast<int>(y) - 10, 28, 3, tint(Argb(255, 26, 22, 20)));
        canvas.FillEllipse(32.0f, y - 6.0f, 23.0f, 3.5f, tint(Shade(aLook.myHat, 0.8f)));
        canvas.FillTriangle(9.0f, y - 6.0f, 17.0f, y - 7.0f, 10.0f, y - 1.0f, tint(Shade(aLook.myHat, 0.8f)));
        canvas.FillTriangle(55.0f, y - 6.0f, 47.0f, y - 7.0f, 54.0f, y - 1.0f,
                            tint(Shade(aLook.myHat, 0.8f)));
        break;
    }
    if (aLook.myGoggles)
    {
        // Pushed up on the hat's band.
        canvas.FillRect(26, static_cast<int>(y) - 11, 12, 2, tint(COPPER_DARK));
        for (float x : {25.0f, 39.0f})
        {
            canvas.FillCircle(x, y - 10.0f, 4.5f, tint(COPPER));
            canvas.FillCircle(x, y - 10.0f, 2.5f, tint(Argb(255, 140, 200, 220)));
        }
    }
    const float eyeY = y - 1.0f;
    for (float eyeX : {26.0f, 38.0f})
    {
        if (aFallen)
        {
            canvas.DrawLine(eyeX - 2.0f, eyeY - 2.0f, eyeX + 2.0f, eyeY + 2.0f, OUTLINE, 1.5f);
            canvas.DrawLine(eyeX - 2.0f, eyeY + 2.0f, eyeX + 2.0f, eyeY - 2.0f, OUTLINE, 1.5f);
        }
        else if (aBlink)
        {
            canvas.FillRect(static_cast<int>(eyeX) - 2, static_cast<int>(eyeY), 5, 1, OUTLINE);
        }
        else
        {
            canvas.FillCircle(eyeX, eyeY, 2.0f, CREAM);
            canvas.FillCircle(eyeX + 0.5f, eyeY, 1.0f, OUTLINE);
        }
    }
    if (aLook.mySpectacles)
    {
        for (float eyeX : {26.0f, 38.0f})
        {
            canvas.DrawCircle(eyeX, eyeY, 4.0f, tint(Argb(255, 200, 200, 210)), 1.0f);
        }
        canvas.DrawLine(30.0f, eyeY, 34.0f, eyeY, tint(Argb(255, 200, 200, 210)), 1.0f);
    }
    if (aFallen)
    {
        // A dark red veil over the fallen.
        for (int py = 0; py < PORTRAIT_SIZE; ++py)
        {
            for (int px = 0; px < PORTRAIT_SIZE; ++px)
            {
                canvas.BlendPixel(px, py, Argb(56, 150, 20, 20));
            }
        }
    }
    return canvas;
}

const int PORTRAIT_FRAMES = 24;

bool GeneratePortraits(const std::string& aGameDir)
{
    bool ok = true;
    int character = 0;
    for (const SquadMember& member : Squad())
    {
        const std::string folder = aGameDir + "/Data/Gui/Portraits/" + member.myPortraitFolder + "/";
        for (int frame = 0; frame < PORTRAIT_FRAMES; ++frame)
        {
            // A slow breath over the loop and a blink near its end, a little later for each one so
            // the three do not blink together.
            const int bob = frame < PORTRAIT_FRAMES / 2 ? 0 : 1;
            const int blinkFrame = 18 + character * 2;
            const bool blink = frame == blinkFrame || frame == blinkFrame + 1;
            char number[8];
            std::snprintf(number, sizeof(number), "%02d", frame + 1);
            ok = Portrait(member.myLook, bob, blink, false).SaveDds(folder + "frame" + number + ".dds") && ok;
        }
        ok = Portrait(member.myLook, 1, false, true).SaveDds(folder + "fallen.dds") && ok;
        ++character;
    }
    return ok;
}

// The frame laid over a portrait: a glowing gold ring around the selected member, and a dull iron
// one around the others (a fallen member's too). Copper beside the gold read as a second gold
// ring at a glance.
Canvas PortraitFrame(bool aSelected)
{
    const int size = PORTRAIT_SIZE + 8;
    Canvas canvas(size, size);
    const uint32_t light = aSelected ? Argb(255, 255, 236, 160) : Argb(255, 132, 128, 122);
    const uint32_t mid = aSelected ? GOLD : Argb(255, 92, 88, 84);
    const uint32_t dark = aSelected ? Argb(255, 170, 110, 30) : Argb(255, 48, 46, 44);
    canvas.DrawRect(0, 0, size, size, OUTLINE);
    canvas.FillRect(1, 1, size - 2, 4, mid);
    canvas.FillRect(1, size - 5, size - 2, 4, mid);
    canvas.FillRect(1, 1, 4, size - 2, mid);
    canvas.FillRect(size - 5, 1, 4, size - 2, mid);
    Bevel(canvas, 1, 1, size - 2, size - 2, 1, light, dark);
    canvas.DrawRect(4, 4, size - 8, size - 8, OUTLINE);
    if (aSelected)
    {
        canvas.DrawRect(5, 5, size - 10, size - 10, Argb(200, 255, 220, 120));
    }
    for (float corner : {3.0f, size - 4.0f})
    {
        canvas.FillCircle(corner, 3.0f, 2.0f, light);
        canvas.FillCircle(corner, size - 4.0f, 2.0f, light);
    }
    return canvas;
}

// A clay jug with its "XXX" mark painted as three crosses.
void DrawJug(Canvas& aCanvas, float aX, float aY, float aRadius)
{
    const uint32_t clay = Argb(255, 210, 190, 150);
    aCanvas.FillCircle(aX + 1.0f, aY + 1.0f, aRadius + 1.0f, OUTLINE);
    aCanvas.DrawShadedBall(aX, aY, aRadius, clay);
    const int neck = static_cast<int>(aRadius * 0.5f);
    aCanvas.FillRect(static_cast<int>(aX) - neck / 2, static_cast<int>(aY - aRadius) - neck + 2, neck, neck,
                     clay);
    aCanvas.FillRect(static_cast<int>(aX) - neck / 2, static_cast<int>(aY - aRadius) - neck, neck, 3,
                     Argb(255, 120, 80, 40));
    aCanvas.DrawCircle(aX + aRadius * 0.7f, aY - aRadius * 0.5f, aRadius * 0.35f, Shade(clay, 0.7f), 2.0f);
    for (int mark = -1; mark <= 1; ++mark)
    {
        const float cx = aX + mark * aRadius * 0.4f;
        const float s = aRadius * 0.15f;
        aCanvas.DrawLine(cx - s, aY - s, cx + s, aY + s, Argb(255, 90, 40, 20), 1.5f);
        aCanvas.DrawLine(cx - s, aY + s, cx + s, aY - s, Argb(255, 90, 40, 20), 1.5f);
    }
}

// A bevelled copper plate for a button face.
Canvas ButtonPlate(int aWidth, int aHeight)
{
    Canvas canvas(aWidth, aHeight);
    canvas.FillRect(0, 0, aWidth, aHeight, OUTLINE);
    canvas.FillGradient(1, 1, aWidth - 2, aHeight - 2, COPPER_LIGHT, COPPER_DARK);
    Bevel(canvas, 1, 1, aWidth - 2, aHeight - 2, 2, Argb(255, 250, 206, 150), Argb(255, 80, 42, 20));
    canvas.FillRect(4, 4, aWidth - 8, aHeight - 8, Mix(COPPER, WOOD, 0.45f));
    return canvas;
}

bool GenerateButtons(const std::string& aGameDir)
{
    const std::string folder = aGameDir + "/Data/Gui/Buttons/";

    // The in-game menu: three cream bars.
    Canvas menu = ButtonPlate(40, 40);
    for (int bar = 0; bar < 3; ++bar)
    {
        menu.FillRect(10, 11 + bar * 7, 20, 4, OUTLINE);
        menu.FillRect(11, 12 + bar * 7, 18, 2, CREAM);
    }

    // End turn: an hourglass followed by a double chevron, "time is up, move on".
    Canvas endTurn = ButtonPlate(136, 48);
    endTurn.FillTriangle(30.0f, 12.0f, 50.0f, 12.0f, 40.0f, 24.0f, OUTLINE);
    endTurn.FillTriangle(30.0f, 36.0f, 50.0f, 36.0f, 40.0f, 24.0f, OUTLINE);
    endTurn.FillTriangle(32.0f, 13.0f, 48.0f, 13.0f, 40.0f, 23.0f, CREAM);
    endTurn.FillTriangle(32.0f, 35.0f, 48.0f, 35.0f, 40.0f, 25.0f, CREAM);
    endTurn.FillTriangle(36.0f, 34.0f, 44.0f, 34.0f, 40.0f, 29.0f, AMBER);
    endTurn.FillRect(28, 10, 24, 3, COPPER_DARK);
    endTurn.FillRect(28, 35, 24, 3, COPPER_DARK);
    for (int chevron = 0; chevron < 2; ++chevron)
    {
        const float x = 70.0f + chevron * 22.0f;
        endTurn.DrawLine(x, 13.0f, x + 14.0f, 24.0f, OUTLINE, 7.0f);
        endTurn.DrawLine(x + 14.0f, 24.0f, x, 35.0f, OUTLINE, 7.0f);
        endTurn.DrawLine(x, 13.0f, x + 14.0f, 24.0f, GOLD, 4.0f);
        endTurn.DrawLine(x + 14.0f, 24.0f, x, 35.0f, GOLD, 4.0f);
    }

    Canvas counter(32, 32);
    DrawJug(counter, 16.0f, 19.0f, 11.0f);

    return menu.SaveDds(folder + "Ingame-Button.dds") && endTurn.SaveDds(folder + "End-Turn.dds") &&
           PortraitFrame(false).SaveDds(aGameDir + "/Data/Gui/SpriteImages/Hud_Char-Frame.dds") &&
           PortraitFrame(true).SaveDds(aGameDir + "/Data/Gui/SpriteImages/Hud_Char-Frame-on.dds") &&
           counter.SaveDds(aGameDir + "/Data/Gui/SpriteImages/Hud_Special_Counter.dds");
}

// An action point: a drop of moonshine in its round socket on the dark backing, lit or spent.
Canvas ActionPoint(bool aLit)
{
    Canvas canvas(AP_STEP, AP_HEIGHT);
    canvas.FillRect(0, 0, AP_STEP, AP_HEIGHT, SOCKET);
    const float x = AP_STEP / 2.0f;
    const float y = AP_HEIGHT / 2.0f;
    canvas.FillCircle(x, y, 9.5f, OUTLINE);
    canvas.FillCircle(x, y, 8.0f, Shade(SOCKET, 1.6f));
    canvas.DrawCircle(x, y, 9.0f, COPPER_DARK, 1.0f);
    const uint32_t drop = aLit ? AMBER : Argb(255, 60, 52, 48);
    canvas.FillCircle(x, y + 2.0f, 4.5f, drop);
    canvas.FillTriangle(x - 4.0f, y + 1.0f, x + 4.0f, y + 1.0f, x, y - 7.0f, drop);
    if (aLit)
    {
        canvas.FillCircle(x - 1.5f, y + 1.0f, 1.5f, Argb(255, 255, 236, 170));
    }
    return canvas;
}

// One segment of a health bar: a sliver of red, lit along its top. A hundred of them side by side
// make the bar.
Canvas HealthSegment()
{
    Canvas canvas(2, 10);
    canvas.FillRect(0, 0, 2, 10, Argb(255, 196, 34, 30));
    canvas.FillRect(0, 1, 2, 2, Argb(255, 250, 120, 100));
    canvas.FillRect(0, 7, 2, 3, Argb(255, 120, 18, 18));
    return canvas;
}

const uint32_t STEEL = Argb(255, 120, 126, 136);
const uint32_t STEEL_DARK = Argb(255, 58, 62, 70);
const uint32_t STOCK = Argb(255, 150, 92, 48);
const uint32_t FLAME = Argb(255, 240, 110, 30);

// A gun lying from the lower left to the upper right: a wooden stock and aBarrels steel barrels
// aLength long from the grip.
void DrawGun(Canvas& aCanvas, float aLength, int aBarrels, float aStockLength)
{
    const float gx = 14.0f;
    const float gy = 33.0f;
    const float dx = 0.8f;
    const float dy = -0.6f;
    const float ex = gx + dx * aLength;
    const float ey = gy + dy * aLength;
    for (int barrel = 0; barrel < aBarrels; ++barrel)
    {
        const float off = (barrel - (aBarrels - 1) * 0.5f) * 3.0f;
        aCanvas.DrawLine(gx + 0.6f * off, gy + 0.8f * off, ex + 0.6f * off, ey + 0.8f * off, OUTLINE, 5.0f);
    }
    for (int barrel = 0; barrel < aBarrels; ++barrel)
    {
        const float off = (barrel - (aBarrels - 1) * 0.5f) * 3.0f;
        aCanvas.DrawLine(gx + 0.6f * off, gy + 0.8f * off, ex + 0.6f * off, ey + 0.8f * off, STEEL, 2.5f);
    }
    const float sx = gx - dx * aStockLength;
    const float sy = gy - dy * aStockLength;
    aCanvas.DrawLine(sx, sy + 2.0f, gx + 2.0f, gy, OUTLINE, 8.0f);
    aCanvas.DrawLine(sx, sy + 2.0f, gx + 2.0f, gy, STOCK, 5.0f);
    // Trigger guard and grip.
    aCanvas.DrawCircle(gx + 4.0f, gy + 4.0f, 3.0f, OUTLINE, 1.5f);
}

void DrawFlame(Canvas& aCanvas, float aX, float aY, float aSize)
{
    aCanvas.FillCircle(aX, aY + aSize * 0.35f, aSize * 0.62f, OUTLINE);
    aCanvas.FillTriangle(aX - aSize * 0.62f, aY + aSize * 0.3f, aX + aSize * 0.62f, aY + aSize * 0.3f, aX,
                         aY - aSize * 1.05f, OUTLINE);
    aCanvas.FillCircle(aX, aY + aSize * 0.35f, aSize * 0.5f, FLAME);
    aCanvas.FillTriangle(aX - aSize * 0.5f, aY + aSize * 0.3f, aX + aSize * 0.5f, aY + aSize * 0.3f, aX,
                         aY - aSize * 0.9f, FLAME);
    aCanvas.FillCircle(aX, aY + aSize * 0.45f, aSize * 0.28f, GOLD);
    aCanvas.FillTriangle(aX - aSize * 0.28f, aY + aSize * 0.4f, aX + aSize * 0.28f, aY + aSize * 0.4f, aX,
                         aY - aSize * 0.3f, GOLD);
}

// A shotgun shell standing: red paper body, brass base.
void DrawShell(Canvas& aCanvas, int aX, int aY)
{
    aCanvas.FillRect(aX - 1, aY - 1, 10, 24, OUTLINE);
    aCanvas.FillRect(aX, aY, 8, 15, Argb(255, 190, 36, 32));
    aCanvas.FillRect(aX + 1, aY + 1, 2, 13, Argb(255, 240, 110, 90));
    aCanvas.FillRect(aX, aY + 15, 8, 7, GOLD);
    aCanvas.FillRect(aX, aY + 19, 8, 1, COPPER_DARK);
}

// The squad's ability buttons: a copper plate with the ability's sign; the ones that spend
// moonshine carry an amber drop in the corner.
Canvas AbilityIcon(const std::string& aName)
{
    Canvas canvas = ButtonPlate(48, 48);
    bool usesMoonshine = false;
    if (aName == "Rifle")
    {
        DrawGun(canvas, 28.0f, 1, 9.0f);
    }
    else if (aName == "Pistol")
    {
        canvas.FillRect(13, 17, 24, 8, OUTLINE);
        canvas.FillRect(14, 18, 22, 5, STEEL);
        canvas.FillRect(14, 18, 22, 1, Argb(255, 190, 196, 204));
        canvas.FillPolygon({{15.0f, 24.0f}, {23.0f, 24.0f}, {21.0f, 35.0f}, {13.0f, 35.0f}}, OUTLINE);
        canvas.FillPolygon({{16.0f, 24.0f}, {22.0f, 24.0f}, {20.0f, 34.0f}, {14.0f, 34.0f}}, STOCK);
        canvas.DrawCircle(25.0f, 27.0f, 3.0f, OUTLINE, 1.5f);
    }
    else if (aName == "Shotgun")
    {
        DrawGun(canvas, 18.0f, 2, 7.0f);
    }
    else if (aName == "Double-Barrel")
    {
        DrawShell(canvas, 13, 12);
        DrawShell(canvas, 27, 12);
        usesMoonshine = true;
    }
    else if (aName == "Fire-Breath")
    {
        DrawFlame(canvas, 24.0f, 26.0f, 15.0f);
        usesMoonshine = true;
    }
    else if (aName == "Health")
    {
        canvas.FillCircle(24.0f, 24.0f, 14.0f, OUTLINE);
        canvas.FillCircle(24.0f, 24.0f, 12.5f, CREAM);
        canvas.FillRect(21, 14, 7, 21, Argb(255, 200, 36, 32));
        canvas.FillRect(14, 21, 21, 7, Argb(255, 200, 36, 32));
    }
    else if (aName == "Trap")
    {
        // Open jaws of a bear trap, teeth up.
        canvas.DrawCircle(24.0f, 30.0f, 14.0f, OUTLINE, 5.0f);
        canvas.DrawCircle(24.0f, 30.0f, 13.0f, STEEL, 2.5f);
        canvas.FillRect(8, 30, 33, 14, Mix(COPPER, WOOD, 0.45f));
        for (int tooth = 0; tooth < 5; ++tooth)
        {
            const float x = 14.0f + tooth * 5.0f;
            canvas.FillTriangle(x - 2.5f, 29.0f, x + 2.5f, 29.0f, x, 21.0f, OUTLINE);
            canvas.FillTriangle(x - 1.5f, 28.0f, x + 1.5f, 28.0f, x, 23.0f, STEEL);
        }
        canvas.FillRect(10, 30, 29, 4, OUTLINE);
        canvas.FillRect(11, 31, 27, 2, STEEL_DARK);
        usesMoonshine = true;
    }
    else if (aName == "Kick")
    {
        // A boot, toe to the right, with a burst of impact.
        canvas.FillPolygon(
            {{14.0f, 9.0f}, {24.0f, 9.0f}, {24.0f, 27.0f}, {37.0f, 29.0f}, {38.0f, 37.0f}, {13.0f, 37.0f}},
            OUTLINE);
        canvas.FillPolygon(
            {{15.5f, 10.5f}, {22.5f, 10.5f}, {22.5f, 28.5f}, {35.5f, 30.5f}, {36.5f, 34.5f}, {14.5f, 34.5f}},
            Argb(255, 110, 66, 36));
        canvas.FillRect(14, 34, 24, 3, Argb(255, 50, 32, 22));
        for (int ray = 0; ray < 3; ++ray)
        {
            canvas.DrawLine(40.0f, 26.0f + ray * 5.0f, 44.0f, 24.0f + ray * 7.0f, GOLD, 2.0f);
        }
    }
    else if (aName == "Lock-Pick")
    {
        // A keyhole with a pick reaching into it.
        canvas.FillCircle(20.0f, 20.0f, 9.0f, OUTLINE);
        canvas.FillCircle(20.0f, 20.0f, 7.5f, GOLD);
        canvas.FillCircle(20.0f, 18.0f, 3.0f, OUTLINE);
        canvas.FillTriangle(17.0f, 26.0f, 23.0f, 26.0f, 20.0f, 18.0f, OUTLINE);
        canvas.DrawLine(22.0f, 22.0f, 38.0f, 38.0f, OUTLINE, 4.0f);
        canvas.DrawLine(22.0f, 22.0f, 38.0f, 38.0f, STEEL, 2.0f);
        canvas.DrawLine(22.0f, 22.0f, 25.0f, 19.0f, STEEL, 2.0f);
    }
    if (usesMoonshine)
    {
        canvas.FillCircle(39.0f, 40.0f, 5.5f, OUTLINE);
        canvas.FillCircle(39.0f, 41.0f, 4.0f, AMBER);
        canvas.FillTriangle(35.5f, 40.0f, 42.5f, 40.0f, 39.0f, 33.5f, AMBER);
        canvas.FillCircle(37.8f, 40.0f, 1.2f, Argb(255, 255, 236, 170));
    }
    return canvas;
}

bool GenerateAbilityIcons(const std::string& aGameDir)
{
    const char* const names[] = {"Rifle", "Double-Barrel", "Health",      "Pistol",   "Trap",
                                 "Kick",  "Shotgun",       "Fire-Breath", "Lock-Pick"};
    bool ok = true;
    for (const char* name : names)
    {
        ok = AbilityIcon(name).SaveDds(aGameDir + "/Data/Gui/Weapons/" + name + ".dds") && ok;
    }
    return ok;
}

// The objectives panel: a board like the bottom bar's with a dark ledger sunk into it, a lettered
// title, room for the level's map above the lines; and its tab, a handle with a chevron pointing
// the way the panel opens.
bool DrawObjectivesPanel(Lettering& aLettering, const std::string& aGameDir)
{
    const int width = 400;
    const int height = 320;
    Canvas panel(width, height);
    FillWood(panel, 0, 0, width, height);
    panel.DrawRect(0, 0, width, height, OUTLINE);
    Bevel(panel, 1, 1, width - 2, height - 2, 3, COPPER_LIGHT, COPPER_DARK);
    for (float x : {10.0f, width - 11.0f})
    {
        for (float y : {10.0f, height - 11.0f})
        {
            Rivet(panel, x, y);
        }
    }
    aLettering.DrawCentred(panel, "OBJECTIVES", 22, width / 2 + 2, 38, Argb(220, 0, 0, 0));
    aLettering.DrawCentred(panel, "OBJECTIVES", 22, width / 2, 36, GOLD);
    panel.FillRect(40, 46, width - 80, 2, COPPER_DARK);
    panel.FillRect(40, 46, width - 80, 1, COPPER_LIGHT);
    // Where the map goes, and the ledger of the lines below it.
    Socket(panel, width / 2, 118, 360, 128);
    panel.FillGradient(width / 2 - 180, 54, 360, 128, NIGHT_TOP, NIGHT_BOTTOM);
    Socket(panel, width / 2, 257, 384, 104);
    panel.FillRect(width / 2 - 192, 205, 384, 104, Argb(255, 26, 22, 24));

    Canvas tab(28, 90);
    FillWood(tab, 0, 0, 28, 90);
    tab.DrawRect(0, 0, 28, 90, OUTLINE);
    Bevel(tab, 1, 1, 26, 88, 2, COPPER_LIGHT, COPPER_DARK);
    tab.DrawLine(17.0f, 33.0f, 9.0f, 45.0f, OUTLINE, 6.0f);
    tab.DrawLine(9.0f, 45.0f, 17.0f, 57.0f, OUTLINE, 6.0f);
    tab.DrawLine(17.0f, 33.0f, 9.0f, 45.0f, GOLD, 3.0f);
    tab.DrawLine(9.0f, 45.0f, 17.0f, 57.0f, GOLD, 3.0f);
    for (float y : {14.0f, 22.0f, 68.0f, 76.0f})
    {
        tab.FillCircle(14.0f, y, 2.0f, COPPER_DARK);
    }

    const std::string folder = aGameDir + "/Data/Gui/Objectives/";
    return panel.SaveDds(folder + "Panel.dds") && tab.SaveDds(folder + "Tab.dds");
}

bool GenerateObjectivesPanel(const std::string& aGameDir)
{
    return Lettering::Letter("objectives panel", [&aGameDir](Lettering& aLettering)
                             { return DrawObjectivesPanel(aLettering, aGameDir); });
}

// The tooltip's border tiles (16 pixels square; a corner, an edge or a side each) around a
// stretched dark background.
bool GenerateTooltip(const std::string& aGameDir)
{
    const int tile = 16;
    // Opaque: a box the map shows through is hard to read over a lit wall.
    const uint32_t fill = Argb(255, 28, 22, 20);
    struct Piece
    {
        const char* myName;
        bool myTop, myBottom, myLeft, myRight;
    };
    const Piece pieces[] = {
        {"top-left", true, false, true, false},     {"top-middle", true, false, false, false},
        {"top-right", true, false, false, true},    {"middle-right", false, false, false, true},
        {"middle-left", false, false, true, false}, {"bot-right", false, true, false, true},
        {"bot-middle", false, true, false, false},  {"bot-left", false, true, true, false}};
    bool ok = true;
    for (const Piece& piece : pieces)
    {
        Canvas canvas(tile, tile, fill);
        if (piece.myTop)
        {
            canvas.FillRect(0, 0, tile, 3, COPPER);
            canvas.FillRect(0, 0, tile, 1, COPPER_LIGHT);
        }
        if (piece.myBottom)
        {
            canvas.FillRect(0, tile - 3, tile, 3, COPPER);
            canvas.FillRect(0, tile - 1, tile, 1, COPPER_DARK);
        }
        if (piece.myLeft)
        {
            canvas.FillRect(0, 0, 3, tile, COPPER);
            canvas.FillRect(0, 0, 1, tile, COPPER_LIGHT);
        }
        if (piece.myRight)
        {
            canvas.FillRect(tile - 3, 0, 3, tile, COPPER);
            canvas.FillRect(tile - 1, 0, 1, tile, COPPER_DARK);
        }
        if ((piece.myTop || piece.myBottom) && (piece.myLeft || piece.myRight))
        {
            const float x = piece.myLeft ? 1.5f : tile - 1.5f;
            const float y = piece.myTop ? 1.5f : tile - 1.5f;
            canvas.FillCircle(x, y, 2.5f, GOLD);
        }
        ok = canvas.SaveDds(aGameDir + "/Data/Gui/Tooltip/" + piece.myName + ".dds") && ok;
    }
    Canvas background(32, 32, fill);
    return background.SaveDds(aGameDir + "/Data/Gui/Tooltip/background.dds") && ok;
}

bool GenerateHud(const std::string& aGameDir)
{
    const std::string folder = aGameDir + "/Data/Gui/Hud/";
    return GenerateBar(aGameDir) && GeneratePortraits(aGameDir) && GenerateButtons(aGameDir) &&
           ActionPoint(true).SaveDds(folder + "AP-Lit.dds") &&
           ActionPoint(false).SaveDds(folder + "AP-Spent.dds") &&
           HealthSegment().SaveDds(folder + "Health-Segment.dds") && GenerateAbilityIcons(aGameDir) &&
           GenerateObjectivesPanel(aGameDir) && GenerateTooltip(aGameDir);
}

const GeneratorRegistrar REGISTRAR("gui", GenerateHud);
} // namespace
} // namespace assetgen
