// The pictures of the campaign's cutscenes and its loading screen: the credits
// (Data/Scenes/Cutscenes/Credits.xml: the night sky, the moon that rises behind the hills, the
// hills themselves, the squad walking home along them and the credit cards that roll up the
// screen), the farmstead's intro (the farm under the setting moon, the squad coming over the
// hill, its title and story cards), the homecoming after the last scene (the cabin with its still
// fired up again), the boss scene's intro (the lake with the revenuers' generators humming on the
// shore and the tentacles rising from the water) and the loading animation, the still bubbling with steam
// rising.
#include "Canvas.h"
#include "CharacterLook.h"
#include "Generators.h"
#include "Lettering.h"
#include "NightScenery.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace assetgen
{
namespace
{
struct Card
{
    const char* myFile;
    const char* myHeading;
    std::string myLine;
    int myHeadingSize;
};

const std::vector<Card>& Cards()
{
    static const std::vector<Card> cards = {
        {"card_title", "MOONSHINE SQUAD", "CREDITS", 56},
        {"card_studio", "A COPPER STILL STUDIOS GAME", "brewed in the backwoods", 34},
        {"card_design", "DESIGN & PROGRAMMING", "The Moonshine Squad team", 34},
        {"card_art", "ART & ANIMATION", "Painted by lamplight", 34},
        {"card_sound", "MUSIC & SOUND", "Fiddled in the cellar", 34},
        {"card_thanks", "THANKS FOR PLAYING!",
         std::string(Squad()[0].myName) + ", " + Squad()[1].myName + " and " + Squad()[2].myName +
             " ride again",
         46},
    };
    return cards;
}

bool MakeCard(Lettering& aLettering, const std::string& aPath, const Card& aCard)
{
    Canvas card(640, 120, 0);
    const int headingBase = 20 + aCard.myHeadingSize;
    aLettering.DrawCentred(card, aCard.myHeading, aCard.myHeadingSize, 323, headingBase + 3,
                           Argb(200, 0, 0, 0));
    aLettering.DrawCentred(card, aCard.myHeading, aCard.myHeadingSize, 320, headingBase, palette::AMBER);
    aLettering.DrawCentred(card, aCard.myLine, 24, 321, headingBase + 37, Argb(200, 0, 0, 0));
    aLettering.DrawCentred(card, aCard.myLine, 24, 320, headingBase + 36, palette::MOON);
    return card.SaveDds(aPath);
}

// A title or story card: a line of lettering of aSize in aColour with a drop shadow, and a
// smaller line below when there is one.
bool MakeTextCard(Lettering& aLettering, const std::string& aPath, int aWidth, const char* aLine, int aSize,
                  uint32_t aColour, const char* aSecond = nullptr)
{
    const int height = aSize + 40 + (aSecond != nullptr ? 40 : 0);
    Canvas card(aWidth, height, 0);
    const int base = 16 + aSize;
    aLettering.DrawCentred(card, aLine, aSize, aWidth / 2 + 3, base + 3, Argb(210, 0, 0, 0));
    aLettering.DrawCentred(card, aLine, aSize, aWidth / 2, base, aColour);
    if (aSecond != nullptr)
    {
        aLettering.DrawCentred(card, aSecond, 24, aWidth / 2 + 2, base + 40, Argb(210, 0, 0, 0));
        aLettering.DrawCentred(card, aSecond, 24, aWidth / 2, base + 38, palette::MOON);
    }
    return card.SaveDds(aPath);
}

// The farm at the foot of the hills: the cabin with its lit window, the still in the yard, a rail
// fence and the path leading up to the door.
void DrawFarm(Canvas& aCanvas, bool aStillFired)
{
    DrawHills(aCanvas, 60.0f, 24.0f, palette::HILL_FAR, 53, 12);
    DrawHills(aCanvas, 170.0f, 10.0f, palette::HILL_NEAR, 59, 4);
    DrawCabin(aCanvas, 600.0f, 250.0f);
    DrawStill(aCanvas, 790.0f, 262.0f, 1.1f);
    if (aStillFired)
    {
        for (int puff = 0; puff < 5; ++puff)
        {
            BlendEllipse(aCanvas, 862.0f + puff * 6.0f, 200.0f - puff * 26.0f, 14.0f + puff * 4.0f,
                         10.0f + puff * 3.0f, Argb(70 - puff * 10, 230, 226, 214));
        }
    }
    for (int post = 0; post < 9; ++post)
    {
        const float x = 60.0f + post * 46.0f;
        aCanvas.FillRect(static_cast<int>(x), 232, 6, 40, palette::WOOD_DARK);
    }
    aCanvas.DrawLine(60.0f, 240.0f, 434.0f, 244.0f, palette::WOOD, 4.0f);
    aCanvas.DrawLine(60.0f, 256.0f, 434.0f, 260.0f, palette::WOOD, 4.0f);
    aCanvas.FillPolygon({{584.0f, 250.0f}, {616.0f, 250.0f}, {700.0f, 300.0f}, {560.0f, 300.0f}},
                        Argb(255, 58, 44, 34));
}

// The lake under the hills: the far shore and the water with the moon's glitter.
void DrawLake(Canvas& aCanvas)
{
    DrawHills(aCanvas, 40.0f, 20.0f, palette::HILL_FAR, 67, 10);
    aCanvas.FillGradient(0, 110, aCanvas.GetWidth(), aCanvas.GetHeight() - 110, Argb(255, 18, 26, 52),
                         Argb(255, 10, 14, 30));
    for (int glint = 0; glint < 14; ++glint)
    {
        BlendEllipse(aCanvas, 780.0f + (glint % 3) * 10.0f, 120.0f + glint * 9.0f, 40.0f - glint * 2.0f, 2.0f,
                     Argb(120, 238, 232, 196));
    }
}

// The near bank in front of the water, with the revenuers' three generators and their lamps lit.
void DrawShore(Canvas& aCanvas)
{
    aCanvas.FillPolygon({{0.0f, 40.0f},
                         {300.0f, 30.0f},
                         {700.0f, 44.0f},
                         {1024.0f, 28.0f},
                         {1024.0f, 100.0f},
                         {0.0f, 100.0f}},
                        palette::HILL_NEAR);
    for (int generator = 0; generator < 3; ++generator)
    {
        const int x = 140 + generator * 330;
        aCanvas.FillRect(x, 12, 54, 30, Argb(255, 60, 64, 70));
        aCanvas.FillRect(x + 6, 18, 42, 6, Argb(255, 40, 42, 48));
        BlendEllipse(aCanvas, x + 27.0f, 6.0f, 22.0f, 6.0f, Argb(110, 240, 180, 60));
        aCanvas.FillCircle(x + 27.0f, 8.0f, 4.0f, palette::AMBER);
    }
}

// One tentacle rising out of the water from its root at (aX, aBaseY), swaying towards aLean,
// thick at the root and thin at the tip, with pale suckers along its inner side.
void DrawTentacle(Canvas& aCanvas, float aX, float aBaseY, float aHeight, float aLean)
{
    const uint32_t skin = Argb(255, 84, 38, 96);
    const uint32_t sucker = Argb(255, 190, 150, 190);
    const int segments = 24;
    float lastX = aX;
    float lastY = aBaseY;
    for (int i = 1; i <= segments; ++i)
    {
        const float t = static_cast<float>(i) / segments;
        const float x = aX + aLean * t * t + 18.0f * std::sin(t * 5.0f);
        const float y = aBaseY - aHeight * t;
        const float width = 30.0f * (1.0f - t) + 3.0f;
        aCanvas.DrawLine(lastX, lastY, x, y, skin, width);
        if (i % 3 == 0 && i < segments - 2)
        {
            aCanvas.FillCircle(x - width * 0.3f, y, width * 0.12f + 1.0f, sucker);
        }
        lastX = x;
        lastY = y;
    }
    // Where it breaks the water.
    BlendEllipse(aCanvas, aX, aBaseY, 40.0f, 6.0f, Argb(120, 180, 190, 220));
}

// One frame of the loading animation: the still on a dark plate, bubbles rising in its pot and
// steam curling from the coil's end, aFrame of aFrames along their cycle.
bool MakeLoadingFrame(const std::string& aPath, int aFrame, int aFrames)
{
    Canvas frame(128, 128, 0);
    BlendEllipse(frame, 64.0f, 70.0f, 60.0f, 52.0f, Argb(150, 10, 14, 34));
    DrawStill(frame, 46.0f, 112.0f, 0.9f);
    const float phase = static_cast<float>(aFrame) / static_cast<float>(aFrames);
    for (int bubble = 0; bubble < 3; ++bubble)
    {
        float rise = phase + bubble / 3.0f;
        rise -= static_cast<float>(static_cast<int>(rise));
        BlendEllipse(frame, 38.0f + bubble * 8.0f, 100.0f - rise * 28.0f, 3.0f, 3.0f,
                     Argb(200, 250, 210, 140));
    }
    for (int puff = 0; puff < 3; ++puff)
    {
        float rise = phase + puff / 3.0f;
        rise -= static_cast<float>(static_cast<int>(rise));
        BlendEllipse(frame, 104.0f + rise * 8.0f, 64.0f - rise * 50.0f, 6.0f + rise * 8.0f,
                     5.0f + rise * 6.0f, Argb(static_cast<int>(150 * (1.0f - rise)), 230, 226, 214));
    }
    // The fire flickers with the frames.
    frame.FillEllipse(46.0f, 110.0f, 10.0f + (aFrame % 2) * 2.0f, 4.0f, Argb(230, 255, 170, 50));
    return frame.SaveDds(aPath);
}

bool GenerateCampaignCutscenes(Lettering& aLettering, const std::string& aGameDir)
{
    const std::string intro = aGameDir + "/Data/Scenes/Cutscenes/FarmsteadIntro/";
    Canvas sky(1024, 768, 0);
    DrawNightSky(sky, 61);
    bool ok = sky.SaveDds(intro + "sky.dds", DdsFormat::DXT1);
    Canvas moon(160, 160, 0);
    DrawMoon(moon, 80.0f, 80.0f, 44.0f);
    ok = moon.SaveDds(intro + "moon.dds") && ok;
    Canvas farm(1024, 300, 0);
    DrawFarm(farm, false);
    ok = farm.SaveDds(intro + "farm.dds") && ok;
    Canvas squad(340, 160, 0);
    DrawSquadSilhouettes(squad, 40.0f, 150.0f, 110.0f, 1);
    ok = squad.SaveDds(intro + "squad.dds") && ok;
    ok = MakeTextCard(aLettering, intro + "title.dds", 800, "THE FARMSTEAD", 60, palette::AMBER,
                      "Chapter one") &&
         ok;
    ok = MakeTextCard(aLettering, intro + "story_1.dds", 900, "The revenuers have taken Cletus's farm.", 30,
                      palette::MOON) &&
         ok;
    ok = MakeTextCard(aLettering, intro + "story_2.dds", 900,
                      "His still is out there somewhere. We want it back.", 30, palette::MOON) &&
         ok;

    const std::string home = aGameDir + "/Data/Scenes/Cutscenes/Homecoming/";
    Canvas homeFarm(1024, 300, 0);
    DrawFarm(homeFarm, true);
    ok = homeFarm.SaveDds(home + "farm.dds") && ok;
    ok = MakeTextCard(aLettering, home + "title.dds", 800, "THE STILL IS OURS AGAIN", 52, palette::AMBER,
                      "and the moonshine flows once more") &&
         ok;

    const std::string lake = aGameDir + "/Data/Scenes/Cutscenes/BossIntro/";
    Canvas water(1024, 300, 0);
    DrawLake(water);
    ok = water.SaveDds(lake + "lake.dds") && ok;
    Canvas shore(1024, 100, 0);
    DrawShore(shore);
    ok = shore.SaveDds(lake + "shore.dds") && ok;
    Canvas tentacles(700, 340, 0);
    DrawTentacle(tentacles, 120.0f, 330.0f, 300.0f, -40.0f);
    DrawTentacle(tentacles, 330.0f, 335.0f, 330.0f, 60.0f);
    DrawTentacle(tentacles, 560.0f, 330.0f, 260.0f, -70.0f);
    ok = tentacles.SaveDds(lake + "tentacles.dds") && ok;
    ok =
        MakeTextCard(aLettering, lake + "title.dds", 800, "THE LAKE", 60, palette::AMBER, "The last night") &&
        ok;
    // The lake's intro opens on the depot just won.
    ok = MakeTextCard(aLettering, lake + "won.dds", 900, "Dawn came, and the ledger was ash.", 30,
                      palette::MOON, "But what knocked under the depot went to the lake.") &&
         ok;
    ok = MakeTextCard(aLettering, lake + "story_1.dds", 900, "The revenuers' generators hum on the shore.",
                      30, palette::MOON) &&
         ok;
    ok = MakeTextCard(aLettering, lake + "story_2.dds", 900, "And something vast stirs under the water.", 30,
                      palette::MOON) &&
         ok;

    const std::string loading = aGameDir + "/Data/Scenes/Cutscenes/Loading/";
    const int frames = 8;
    for (int i = 0; i < frames; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "still_%02d.dds", i + 1);
        ok = MakeLoadingFrame(loading + name, i, frames) && ok;
    }
    return ok;
}

bool DrawCutscenes(Lettering& aLettering, const std::string& aGameDir)
{
    const std::string folder = aGameDir + "/Data/Scenes/Cutscenes/Credits/";

    Canvas sky(1024, 768, 0);
    DrawNightSky(sky, 41);
    bool ok = sky.SaveDds(folder + "sky.dds", DdsFormat::DXT1);

    Canvas moon(200, 200, 0);
    DrawMoon(moon, 100.0f, 100.0f, 56.0f);
    ok = moon.SaveDds(folder + "moon.dds") && ok;

    Canvas hills(1024, 300, 0);
    DrawHills(hills, 70.0f, 26.0f, palette::HILL_FAR, 43, 14);
    DrawHills(hills, 190.0f, 14.0f, palette::HILL_NEAR, 47, 5);
    DrawStill(hills, 880.0f, 236.0f, 1.0f);
    ok = hills.SaveDds(folder + "hills.dds") && ok;

    Canvas squad(340, 160, 0);
    DrawSquadSilhouettes(squad, 40.0f, 150.0f, 110.0f, 0);
    ok = squad.SaveDds(folder + "squad.dds") && ok;

    for (const Card& card : Cards())
    {
        ok = MakeCard(aLettering, folder + card.myFile + ".dds", card) && ok;
    }
    ok = GenerateCampaignCutscenes(aLettering, aGameDir) && ok;
    return ok;
}

bool GenerateCutscenes(const std::string& aGameDir)
{
    return Lettering::Letter("cutscenes", [&aGameDir](Lettering& aLettering)
                             { return DrawCutscenes(aLettering, aGameDir); });
}

GeneratorRegistrar ourCutsceneGenerator("cutscenes", GenerateCutscenes);
} // namespace
} // namespace assetgen
