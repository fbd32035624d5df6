// The art of the three menus named by Data/Menu/*.xml: the main menu's moonlit backwoods (the
// background, the title, the campfire, the chimney smoke and the fireflies as decorations), the
// wooden signs that are the menu buttons, the pause menu's panel, and the game-over screen's
// dusk with its circling crows. Frame series are numbered from 01 as the animation loader reads
// them.
#include "Canvas.h"
#include "Generators.h"
#include "Lettering.h"
#include "NightScenery.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace assetgen
{
namespace
{
// The fire, the fireflies and the crows turn a frame number into the angle frame / frames * 2 * PI
// and feed whole multiples of it to sine and cosine. The frame after the last would equal the
// first, so the motion loops without a jump; a factor such as 1.5 would break that.
const float PI = 3.14159265f;

std::string FrameName(const std::string& aPrefix, int aNumber)
{
    char number[8];
    std::snprintf(number, sizeof(number), "%02d", aNumber);
    return aPrefix + number + ".dds";
}

// A wooden sign with its label burnt in amber: the menu button picture.
bool MakeSign(Lettering& aLettering, const std::string& aPath, const std::string& aLabel)
{
    Canvas sign(240, 56, 0);
    // The shadow has the board's size and lies 4 pixels right and down of it, so it must come
    // before the board, which covers all but its right and lower rim.
    sign.FillRect(6, 6, 228, 46, Argb(120, 0, 0, 0));
    sign.FillRect(2, 2, 228, 46, palette::WOOD_DARK);
    sign.FillGradient(4, 4, 224, 42, Shade(palette::WOOD, 1.2f), palette::WOOD);
    for (int grain = 0; grain < 5; ++grain)
    {
        sign.DrawLine(8.0f, 10.0f + grain * 8.0f, 224.0f, 12.0f + grain * 7.5f, Shade(palette::WOOD, 0.85f),
                      1.0f);
    }
    for (int nail : {10, 220})
    {
        sign.FillCircle(static_cast<float>(nail), 25.0f, 3.0f, Argb(255, 60, 60, 64));
        sign.FillCircle(static_cast<float>(nail) - 1.0f, 24.0f, 1.0f, Argb(255, 150, 150, 160));
    }
    // Centred on x 116, the middle of the board (2 + 228 / 2), not of the picture. The size is
    // fixed, so check a longer label against the board's width.
    aLettering.DrawCentred(sign, aLabel, 26, 118, 38, palette::INK);
    aLettering.DrawCentred(sign, aLabel, 26, 116, 36, palette::AMBER);
    return sign.SaveDds(aPath);
}

bool MakeMainBackground(const std::string& aPath)
{
    Canvas canvas(1024, 768, 0);
    // The sky fills the whole canvas, so it has to come first. Its opaque gradient leaves no soft
    // alpha to store, so DXT1, which holds at most one bit of it, is enough.
    DrawNightSky(canvas, 7);
    // In the top-right corner, clear of the title (x 192 to 832) and of its glow.
    DrawMoon(canvas, 946.0f, 96.0f, 52.0f);
    DrawHills(canvas, 520.0f, 30.0f, palette::HILL_FAR, 11, 16);
    // With a swell of 18 this crest stays within 15.3 pixels of 628, at lowest y 643. The feet of
    // the cabin at 650 and of the still at 660 therefore land on this hill.
    DrawHills(canvas, 628.0f, 18.0f, palette::HILL_NEAR, 23, 6);
    // The door spans 10 to 38 pixels right of the given x, so its middle is at 274, the centre of
    // the ellipse of lamplight below. Move the two together.
    DrawCabin(canvas, 250.0f, 650.0f);
    DrawStill(canvas, 800.0f, 660.0f, 1.3f);
    // The path of lamplight from the cabin door.
    BlendEllipse(canvas, 274.0f, 668.0f, 60.0f, 10.0f, Argb(40, 240, 180, 60));
    return canvas.SaveDds(aPath, DdsFormat::DXT1);
}

bool MakeTitle(Lettering& aLettering, const std::string& aPath)
{
    Canvas title(640, 150, 0);
    // As large as the picture holds with its shadow and a margin: at the full size the lettering
    // is wider than the picture, and its last letter was cut off.
    const std::string name = "MOONSHINE SQUAD";
    int size = 58;
    // Shrinks a step at a time until the name is at most 616 of the 640 pixels wide, 12 free on
    // either side, which also holds the 3 pixel shadow. At size 24 the loop stops, even if the
    // name is still wider.
    while (size > 24 && aLettering.Measure(name, size) > title.GetWidth() - 24)
    {
        --size;
    }
    aLettering.DrawCentred(title, name, size, 323, 93, Argb(220, 0, 0, 0));
    aLettering.DrawCentred(title, name, size, 320, 90, palette::AMBER);
    aLettering.DrawCentred(title, "a backwoods tactics game", 22, 321, 131, Argb(200, 0, 0, 0));
    aLettering.DrawCentred(title, "a backwoods tactics game", 22, 320, 130, palette::MOON);
    return title.SaveDds(aPath);
}

bool MakeFire(const std::string& aPrefix)
{
    bool ok = true;
    for (int frame = 0; frame < 8; ++frame)
    {
        Canvas fire(96, 96, 0);
        const float t = frame / 8.0f * 2.0f * PI;
        BlendEllipse(fire, 48.0f, 64.0f, 40.0f, 30.0f, Argb(40 + frame % 3 * 8, 240, 150, 40));
        fire.DrawLine(22.0f, 88.0f, 74.0f, 80.0f, palette::WOOD_DARK, 7.0f);
        fire.DrawLine(24.0f, 80.0f, 72.0f, 88.0f, palette::WOOD, 7.0f);
        for (int tongue = 0; tongue < 3; ++tongue)
        {
            const float sway = std::sin(t + tongue * 2.1f) * 5.0f;
            const float height = 34.0f + 8.0f * std::sin(t * 2.0f + tongue);
            const float x = 36.0f + tongue * 12.0f;
            fire.FillTriangle(x - 10.0f, 82.0f, x + 10.0f, 82.0f, x + sway, 82.0f - height,
                              Argb(230, 230, 90, 20));
            // The inner flame is the outer one scaled by 0.6 about the middle of its base, tip
            // included, so it stays inside however the flame leans. With a height of 34 the outer
            // tip is at y 48 and the inner at 61.6.
            fire.FillTriangle(x - 6.0f, 82.0f, x + 6.0f, 82.0f, x + sway * 0.6f, 82.0f - height * 0.6f,
                              Argb(240, 250, 200, 70));
        }
        // SaveDds stands before && ok so that it still runs after an earlier failure; the other
        // way round, one failed frame would skip the saving of those after it.
        ok = fire.SaveDds(FrameName(aPrefix, frame + 1)) && ok;
    }
    return ok;
}

bool MakeSmoke(const std::string& aPrefix)
{
    bool ok = true;
    const int frames = 12;
    for (int frame = 0; frame < frames; ++frame)
    {
        Canvas smoke(64, 160, 0);
        // Puff 0 has age 0 in the first frame and 0.183 in the twelfth; one frame more would bring
        // it to 0.2, where puff 1 began. Height, radius and alpha depend on the age alone, so they
        // carry on across the end of the loop. Puff 4 ends at 0.983, just before it would wrap to
        // 0.
        for (int puff = 0; puff < 5; ++puff)
        {
            // Each puff rises through the picture and thins out, one puff length a loop.
            const float age = std::fmod((puff + static_cast<float>(frame) / frames) / 5.0f, 1.0f);
            const float y = 150.0f - age * 140.0f;
            const float x = 32.0f + std::sin(age * 5.0f + puff) * 8.0f * age;
            const int alpha = static_cast<int>(110.0f * (1.0f - age));
            const float radius = 6.0f + age * 16.0f;
            BlendEllipse(smoke, x, y, radius, radius, Argb(alpha, 170, 170, 190));
        }
        ok = smoke.SaveDds(FrameName(aPrefix, frame + 1)) && ok;
    }
    return ok;
}

bool MakeFireflies(const std::string& aPrefix)
{
    bool ok = true;
    const int frames = 16;
    for (int frame = 0; frame < frames; ++frame)
    {
        Canvas flies(320, 200, 0);
        const float t = static_cast<float>(frame) / frames * 2.0f * PI;
        for (int fly = 0; fly < 9; ++fly)
        {
            const float x = 30.0f + fly * 32.0f + std::sin(t + fly * 1.7f) * 14.0f;
            // The last factor gives neighbouring flies a range of about 17, 33 or 50 pixels either
            // way, so heights stay between 50 and 150.
            const float y = 100.0f + std::sin(t * 2.0f + fly * 2.3f) * 50.0f * ((fly % 3) + 1) / 3.0f;
            // Runs from 0 to 1. At 0 the halo is gone but the body keeps an alpha of 120, so a fly
            // dims without vanishing.
            const float glow = 0.5f + 0.5f * std::sin(t * 3.0f + fly);
            BlendEllipse(flies, x, y, 6.0f, 6.0f, Argb(static_cast<int>(50 * glow), 220, 255, 120));
            flies.FillCircle(x, y, 2.0f, Argb(static_cast<int>(120 + 135 * glow), 230, 255, 150));
        }
        ok = flies.SaveDds(FrameName(aPrefix, frame + 1)) && ok;
    }
    return ok;
}

bool MakePausePanel(Lettering& aLettering, const std::string& aPath)
{
    Canvas panel(420, 400, 0);
    panel.FillRect(0, 0, 420, 400, Argb(200, 10, 14, 34));
    panel.DrawRect(0, 0, 420, 400, palette::AMBER_DARK);
    panel.DrawRect(4, 4, 412, 392, Argb(255, 60, 48, 40));
    DrawMoon(panel, 60.0f, 56.0f, 26.0f);
    aLettering.DrawCentred(panel, "PAUSED", 44, 212, 82, palette::INK);
    aLettering.DrawCentred(panel, "PAUSED", 44, 210, 80, palette::AMBER);
    aLettering.DrawCentred(panel, "Escape to go on", 16, 210, 380, Argb(200, 238, 232, 196));
    return panel.SaveDds(aPath);
}

bool MakeGameOverBackdrop(Lettering& aLettering, const std::string& aPath)
{
    Canvas canvas(1024, 768, 0);
    canvas.FillGradient(0, 0, 1024, 768, Argb(255, 26, 10, 16), Argb(255, 90, 34, 24));
    DrawHills(canvas, 560.0f, 26.0f, Argb(255, 34, 14, 14), 31, 10);
    DrawHills(canvas, 650.0f, 14.0f, Argb(255, 16, 8, 8), 37, 3);
    // The spilled jug and the three hats left on the hill.
    canvas.DrawShadedBall(470.0f, 652.0f, 26.0f, Argb(255, 150, 130, 100));
    BlendEllipse(canvas, 520.0f, 668.0f, 46.0f, 6.0f, Argb(160, 200, 150, 60));
    for (int hat = 0; hat < 3; ++hat)
    {
        const float x = 600.0f + hat * 70.0f;
        canvas.FillEllipse(x, 664.0f, 24.0f, 5.0f, Argb(255, 40, 26, 18));
        canvas.FillEllipse(x, 656.0f, 12.0f, 9.0f, Argb(255, 40, 26, 18));
    }
    aLettering.DrawCentred(canvas, "GAME OVER", 84, 516, 204, Argb(255, 0, 0, 0));
    aLettering.DrawCentred(canvas, "GAME OVER", 84, 512, 200, Argb(255, 200, 60, 40));
    return canvas.SaveDds(aPath, DdsFormat::DXT1);
}

bool MakeCrows(const std::string& aPrefix)
{
    bool ok = true;
    const int frames = 8;
    for (int frame = 0; frame < frames; ++frame)
    {
        Canvas crows(200, 100, 0);
        const float t = static_cast<float>(frame) / frames * 2.0f * PI;
        for (int crow = 0; crow < 3; ++crow)
        {
            // Each crow circles a centre of its own, 60 pixels from the next, and the 2 radians
            // between them keep the three out of step.
            const float x = 40.0f + crow * 60.0f + std::cos(t + crow * 2.0f) * 14.0f;
            const float y = 40.0f + std::sin(t + crow * 2.0f) * 12.0f;
            // Two wing beats a circle. As y grows downwards, a positive flap lifts both wing tips
            // above the body.
            const float flap = std::sin(t * 2.0f + crow) * 8.0f;
            const uint32_t black = Argb(255, 12, 8, 10);
            crows.FillEllipse(x, y, 7.0f, 3.0f, black);
            crows.DrawLine(x, y, x - 13.0f, y - flap, black, 2.5f);
            crows.DrawLine(x, y, x + 13.0f, y - flap, black, 2.5f);
        }
        ok = crows.SaveDds(FrameName(aPrefix, frame + 1)) && ok;
    }
    return ok;
}

bool DrawMenus(Lettering& aLettering, const std::string& aGameDir)
{
    const std::string menu = aGameDir + "/Data/Menu/";
    bool ok = MakeMainBackground(menu + "Background/night01.dds");
    ok = MakeTitle(aLettering, menu + "Decals/title01.dds") && ok;
    ok = MakeFire(menu + "Decals/fire") && ok;
    ok = MakeSmoke(menu + "Decals/smoke") && ok;
    ok = MakeFireflies(menu + "Decals/fireflies") && ok;
    const char* const signs[][2] = {{"play", "PLAY"},          {"credits", "CREDITS"},
                                    {"exit", "EXIT"},          {"continue", "CONTINUE"},
                                    {"mainmenu", "MAIN MENU"}, {"tryagain", "TRY AGAIN"}};
    for (const auto& sign : signs)
    {
        ok = MakeSign(aLettering, menu + "Buttons/" + sign[0] + ".dds", sign[1]) && ok;
    }
    ok = MakePausePanel(aLettering, menu + "Pause/panel.dds") && ok;
    ok = MakeGameOverBackdrop(aLettering, menu + "GameOver/backdrop01.dds") && ok;
    ok = MakeCrows(menu + "GameOver/crow") && ok;
    return ok;
}

// The drawing needs a Lettering, so it goes to Letter as a callback that receives one. The
// callback holds aGameDir by reference and must not be kept beyond this call.
bool GenerateMenus(const std::string& aGameDir)
{
    return Lettering::Letter("menus",
                             [&aGameDir](Lettering& aLettering) { return DrawMenus(aLettering, aGameDir); });
}

// Nothing here calls GenerateMenus directly: constructing this object during static initialisation
// hands the name and the function to the registrar.
GeneratorRegistrar ourMenuGenerator("menus", GenerateMenus);
} // namespace
} // namespace assetgen
