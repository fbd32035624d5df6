// The pictures of the campaign's intro cutscenes after the farmstead (Data/Scenes/Cutscenes/
// SawmillIntro.xml, DepotIntro.xml) and of the depot's cellar cutscene (DepotCellar.xml): a
// night sky, a band of scenery with the scene's landmark in silhouette against it (the sawmill
// with its water wheel, the county town with the depot), the squad on the road, and the scene's
// name and a line of story lettered on plank signs. The cellar cutscene is a close view of the
// depot's cellar with the tentacles coming up. Same palette as the credits and the menus.
#include "Canvas.h"
#include "Generators.h"
#include "Lettering.h"
#include "NightScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace assetgen
{
namespace
{
const int SCREEN_WIDTH = 1024;
const int SCREEN_HEIGHT = 768;
const int SIGN_WIDTH = 720;
const uint32_t LIT_WINDOW = palette::AMBER;
const uint32_t TENTACLE = Argb(255, 96, 40, 110);
const uint32_t TENTACLE_LIGHT = Argb(255, 150, 80, 160);

// Whether any row of [aTop, aBottom) of aCanvas holds a pixel that is not fully transparent.
bool HasInk(const Canvas& aCanvas, int aTop, int aBottom)
{
    for (int y = std::max(aTop, 0); y < std::min(aBottom, aCanvas.GetHeight()); ++y)
    {
        for (int x = 0; x < aCanvas.GetWidth(); ++x)
        {
            if ((aCanvas.GetPixel(x, y) >> 24) != 0)
            {
                return true;
            }
        }
    }
    return false;
}

// One board of a sign over rows [aTop, aBottom): its face, the lit top edge, the dark bottom
// edge and the open seam of two rows below it, a few grain lines and a nail at either end.
void DrawBoard(Canvas& aSign, int aTop, int aBottom, int aIndex)
{
    const int height = aBottom - aTop;
    const uint32_t wood = Shade(palette::WOOD, 0.9f + 0.1f * (aIndex % 2));
    aSign.FillRect(6, aTop, SIGN_WIDTH - 12, height - 2, wood);
    aSign.FillRect(6, aTop, SIGN_WIDTH - 12, 2, Shade(wood, 1.3f));
    aSign.FillRect(6, aBottom - 4, SIGN_WIDTH - 12, 2, palette::WOOD_DARK);
    for (int grain = 0; grain < 6; ++grain)
    {
        const int y = aTop + 6 + (grain * 7 + aIndex * 3) % std::max(height - 10, 1);
        const int x = 30 + (grain * 131 + aIndex * 57) % (SIGN_WIDTH - 160);
        aSign.DrawLine(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 90),
                       static_cast<float>(y), Shade(wood, 0.8f), 1.0f);
    }
    aSign.FillCircle(20.0f, aTop + height / 2.0f, 3.0f, Argb(255, 70, 70, 78));
    aSign.FillCircle(SIGN_WIDTH - 20.0f, aTop + height / 2.0f, 3.0f, Argb(255, 70, 70, 78));
}

// A plank sign: up to three boards with seams, nails at the ends, the text burnt in amber with an
// ink shadow. A heading only when aLine is empty. The seams are open (the sky shows through
// them), so they are laid where the lettering leaves the rows clear: each seam moves from its
// even spacing to the nearest clear rows, and one that would leave a sliver of a board is left
// out, so every letter stands on a whole plank.
bool MakeSign(Lettering& aLettering, const std::string& aPath, const std::string& aHeading, int aHeadingSize,
              const std::string& aLine)
{
    const int height = aLine.empty() ? aHeadingSize + 44 : aHeadingSize + 78;
    Canvas letters(SIGN_WIDTH, height, 0);
    const int headingBase = 14 + aHeadingSize;
    aLettering.DrawCentred(letters, aHeading, aHeadingSize, SIGN_WIDTH / 2 + 3, headingBase + 3,
                           palette::INK);
    aLettering.DrawCentred(letters, aHeading, aHeadingSize, SIGN_WIDTH / 2, headingBase, palette::AMBER);
    if (!aLine.empty())
    {
        aLettering.DrawCentred(letters, aLine, 24, SIGN_WIDTH / 2 + 2, headingBase + 40, palette::INK);
        aLettering.DrawCentred(letters, aLine, 24, SIGN_WIDTH / 2, headingBase + 38, palette::MOON);
    }

    // A seam at row y is the board's dark edge and the open gap above y and the next board's lit
    // edge from y: rows [y - 4, y + 2) must be clear of lettering.
    const int top = 4;
    const int bottom = height - 4;
    const int boards = 3;
    const int smallestBoard = 12;
    std::vector<int> edges = {top};
    for (int seam = 1; seam < boards; ++seam)
    {
        const int even = top + seam * (bottom - top) / boards;
        int best = -1;
        for (int y = edges.back() + smallestBoard; y <= bottom - smallestBoard; ++y)
        {
            if (!HasInk(letters, y - 4, y + 2) && (best < 0 || std::abs(y - even) < std::abs(best - even)))
            {
                best = y;
            }
        }
        if (best >= 0)
        {
            edges.push_back(best);
        }
    }
    edges.push_back(bottom);

    Canvas sign(SIGN_WIDTH, height, 0);
    for (size_t board = 0; board + 1 < edges.size(); ++board)
    {
        DrawBoard(sign, edges[board], edges[board + 1], static_cast<int>(board));
    }
    sign.DrawRect(4, 2, SIGN_WIDTH - 8, height - 4, palette::WOOD_DARK);
    sign.Blit(letters, 0, 0);
    return sign.SaveDds(aPath);
}

void Window(Canvas& aCanvas, float aX, float aY, float aWidth, float aHeight)
{
    BlendEllipse(aCanvas, aX + aWidth / 2.0f, aY + aHeight / 2.0f, aWidth * 0.9f, aHeight * 0.8f,
                 Argb(40, 240, 180, 60));
    aCanvas.FillRect(static_cast<int>(aX), static_cast<int>(aY), static_cast<int>(aWidth),
                     static_cast<int>(aHeight), LIT_WINDOW);
    aCanvas.FillRect(static_cast<int>(aX + aWidth / 2.0f), static_cast<int>(aY), 1, static_cast<int>(aHeight),
                     palette::INK);
}

// The sawmill against the hills: the long mill house with its pitched roof, the boiler chimney,
// the water wheel on the creek side and a stack of logs by the road.
void DrawSawmill(Canvas& aCanvas, float aX, float aBaseY)
{
    const uint32_t dark = palette::HILL_NEAR;
    const uint32_t roof = Argb(255, 26, 22, 30);
    aCanvas.FillRect(static_cast<int>(aX), static_cast<int>(aBaseY - 110), 300, 110, dark);
    aCanvas.FillPolygon(
        {{aX - 16.0f, aBaseY - 108.0f}, {aX + 150.0f, aBaseY - 176.0f}, {aX + 316.0f, aBaseY - 108.0f}},
        roof);
    aCanvas.FillRect(static_cast<int>(aX + 230), static_cast<int>(aBaseY - 210), 22, 70, roof);
    for (int puff = 0; puff < 5; ++puff)
    {
        BlendEllipse(aCanvas, aX + 246.0f + puff * 14.0f, aBaseY - 226.0f - puff * 22.0f, 16.0f + puff * 5.0f,
                     10.0f + puff * 3.0f, Argb(70 - puff * 10, 150, 150, 170));
    }
    Window(aCanvas, aX + 40.0f, aBaseY - 78.0f, 26.0f, 30.0f);
    Window(aCanvas, aX + 120.0f, aBaseY - 78.0f, 26.0f, 30.0f);
    Window(aCanvas, aX + 200.0f, aBaseY - 78.0f, 26.0f, 30.0f);
    aCanvas.FillRect(static_cast<int>(aX + 260), static_cast<int>(aBaseY - 60), 30, 60, palette::WOOD_DARK);
    // The water wheel at the west end.
    const float wheelX = aX - 30.0f;
    const float wheelY = aBaseY - 60.0f;
    aCanvas.DrawCircle(wheelX, wheelY, 56.0f, roof, 7.0f);
    aCanvas.DrawCircle(wheelX, wheelY, 20.0f, roof, 5.0f);
    for (int spoke = 0; spoke < 8; ++spoke)
    {
        const float angle = spoke * 3.14159f / 4.0f;
        aCanvas.DrawLine(wheelX, wheelY, wheelX + std::cos(angle) * 58.0f, wheelY + std::sin(angle) * 58.0f,
                         roof, 4.0f);
    }
    // Logs stacked by the road.
    for (int log = 0; log < 6; ++log)
    {
        const float lx = aX + 340.0f + (log % 3) * 26.0f + (log / 3) * 13.0f;
        const float ly = aBaseY - 12.0f - (log / 3) * 22.0f;
        aCanvas.FillCircle(lx, ly, 12.0f, palette::WOOD_DARK);
        aCanvas.FillCircle(lx, ly, 8.0f, palette::WOOD);
    }
}

// The county town: a row of false-fronted buildings with lit windows, the water tower, and the
// long depot with its loading doors at the east end.
void DrawTown(Canvas& aCanvas, float aBaseY)
{
    const uint32_t dark = palette::HILL_NEAR;
    const uint32_t roof = Argb(255, 26, 22, 30);
    const struct
    {
        float myX;
        float myWidth;
        float myHeight;
    } FRONTS[] = {{20, 110, 150}, {140, 90, 190}, {240, 120, 140}, {370, 80, 170}};
    for (const auto& front : FRONTS)
    {
        aCanvas.FillRect(static_cast<int>(front.myX), static_cast<int>(aBaseY - front.myHeight),
                         static_cast<int>(front.myWidth), static_cast<int>(front.myHeight), dark);
        aCanvas.FillRect(static_cast<int>(front.myX - 4), static_cast<int>(aBaseY - front.myHeight - 6),
                         static_cast<int>(front.myWidth + 8), 8, roof);
        for (float y = aBaseY - front.myHeight + 24.0f; y < aBaseY - 50.0f; y += 48.0f)
        {
            Window(aCanvas, front.myX + 18.0f, y, 20.0f, 26.0f);
            Window(aCanvas, front.myX + front.myWidth - 38.0f, y, 20.0f, 26.0f);
        }
    }
    // The water tower.
    const float towerX = 500.0f;
    aCanvas.DrawLine(towerX, aBaseY, towerX + 20.0f, aBaseY - 160.0f, roof, 5.0f);
    aCanvas.DrawLine(towerX + 80.0f, aBaseY, towerX + 60.0f, aBaseY - 160.0f, roof, 5.0f);
    aCanvas.DrawLine(towerX + 10.0f, aBaseY - 80.0f, towerX + 70.0f, aBaseY - 80.0f, roof, 3.0f);
    aCanvas.FillRect(static_cast<int>(towerX + 4), static_cast<int>(aBaseY - 230), 72, 74, dark);
    aCanvas.FillPolygon(
        {{towerX, aBaseY - 228.0f}, {towerX + 40.0f, aBaseY - 262.0f}, {towerX + 80.0f, aBaseY - 228.0f}},
        roof);
    // The depot: long and low, a lamp over its door.
    const float depotX = 620.0f;
    aCanvas.FillRect(static_cast<int>(depotX), static_cast<int>(aBaseY - 120), 380, 120, dark);
    aCanvas.FillPolygon({{depotX - 12.0f, aBaseY - 118.0f},
                         {depotX + 190.0f, aBaseY - 160.0f},
                         {depotX + 392.0f, aBaseY - 118.0f}},
                        roof);
    for (int i = 0; i < 4; ++i)
    {
        Window(aCanvas, depotX + 30.0f + i * 90.0f, aBaseY - 90.0f, 24.0f, 28.0f);
    }
    aCanvas.FillRect(static_cast<int>(depotX + 170), static_cast<int>(aBaseY - 64), 44, 64,
                     palette::WOOD_DARK);
    BlendEllipse(aCanvas, depotX + 192.0f, aBaseY - 76.0f, 22.0f, 14.0f, Argb(60, 240, 180, 60));
    aCanvas.FillCircle(depotX + 192.0f, aBaseY - 76.0f, 5.0f, LIT_WINDOW);
}

// A tentacle rising from aBaseY: a tapering curve swaying to aSway, drawn as overlapping discs
// with a lit edge and a row of suckers.
void DrawTentacle(Canvas& aCanvas, float aX, float aBaseY, float aHeight, float aSway, float aWidth)
{
    const int steps = 60;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / steps;
        const float x = aX + aSway * std::sin(t * 3.0f) * t;
        const float y = aBaseY - aHeight * t;
        const float radius = aWidth * (1.0f - 0.85f * t);
        aCanvas.FillCircle(x, y, radius, TENTACLE);
        aCanvas.FillCircle(x - radius * 0.35f, y, radius * 0.45f, TENTACLE_LIGHT);
        if (i % 6 == 3 && radius > 4.0f)
        {
            aCanvas.FillCircle(x + radius * 0.55f, y, radius * 0.25f, Argb(255, 210, 160, 200));
        }
    }
}

bool MakeIntroScenery(const std::string& aFolder, uint32_t aSeed, bool aIsTown)
{
    Canvas sky(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    DrawNightSky(sky, aSeed);
    bool ok = sky.SaveDds(aFolder + "sky.dds", DdsFormat::DXT1);

    Canvas moon(200, 200, 0);
    DrawMoon(moon, 100.0f, 100.0f, aIsTown ? 40.0f : 52.0f);
    ok = moon.SaveDds(aFolder + "moon.dds") && ok;

    Canvas land(SCREEN_WIDTH, 360, 0);
    DrawHills(land, 60.0f, 24.0f, palette::HILL_FAR, aSeed + 2, aIsTown ? 4 : 12);
    if (aIsTown)
    {
        DrawTown(land, 300.0f);
    }
    else
    {
        DrawSawmill(land, 520.0f, 300.0f);
    }
    DrawHills(land, 300.0f, 6.0f, palette::HILL_NEAR, aSeed + 3, aIsTown ? 0 : 3);
    return land.SaveDds(aFolder + "land.dds") && ok;
}

bool MakeCellar(const std::string& aFolder)
{
    // The cellar: plank walls in lantern light, the burst hatch's hole in the floor.
    Canvas cellar(SCREEN_WIDTH, SCREEN_HEIGHT, Argb(255, 20, 14, 18));
    for (int plank = 0; plank < 16; ++plank)
    {
        const int x = plank * 64;
        cellar.FillRect(x + 2, 0, 60, 520, Shade(palette::WOOD_DARK, 0.7f + 0.08f * (plank % 3)));
    }
    cellar.FillRect(0, 520, SCREEN_WIDTH, 248, Argb(255, 34, 24, 22));
    BlendEllipse(cellar, 180.0f, 200.0f, 260.0f, 220.0f, Argb(70, 240, 180, 60));
    cellar.FillEllipse(560.0f, 640.0f, 300.0f, 70.0f, Argb(255, 8, 4, 10));
    BlendEllipse(cellar, 560.0f, 640.0f, 260.0f, 50.0f, Argb(90, 150, 60, 170));
    bool ok = cellar.SaveDds(aFolder + "cellar.dds", DdsFormat::DXT1);

    Canvas tentacles(640, 560, 0);
    DrawTentacle(tentacles, 140.0f, 560.0f, 420.0f, 60.0f, 34.0f);
    DrawTentacle(tentacles, 330.0f, 560.0f, 520.0f, -70.0f, 44.0f);
    DrawTentacle(tentacles, 500.0f, 560.0f, 380.0f, 50.0f, 30.0f);
    return tentacles.SaveDds(aFolder + "tentacles.dds") && ok;
}

// One intro: its folder under Data/Scenes/Cutscenes, the scenery, the name, the sign on the scene
// just won that opens it (the campaign cuts straight from the won scene to here) and two signs of
// story (a heading and a line each).
struct Intro
{
    const char* myFolder;
    uint32_t mySeed;
    bool myIsTown;
    const char* myTitle;
    const char* myWon[2];
    const char* myStory[2][2];
};

const Intro INTROS[] = {
    {"Sawmill",
     59,
     false,
     "THE OLD SAWMILL",
     {"The farmstead held through the night.", "The last of the revenuers ran off down the lane."},
     {{"The revenuers hauled Cletus's still", "down to the old sawmill by the creek."},
      {"Their truck is waiting past the boom.", "Get in, swing the boom, get out."}}},
    {"Depot",
     67,
     true,
     "THE COUNTY DEPOT",
     {"The squad got clear of the sawmill.", "The boom swung, and their truck left without us."},
     {{"The still went on to the county depot,", "and the ledger there names every one of us."},
      {"Burn the ledger. Hold on till dawn.", "And what is that knocking under the floor?"}}},
};

bool DrawSceneIntros(Lettering& aLettering, const std::string& aGameDir)
{
    const std::string cutscenes = aGameDir + "/Data/Scenes/Cutscenes/";
    bool ok = true;
    for (const Intro& intro : INTROS)
    {
        const std::string folder = cutscenes + intro.myFolder + "/";
        ok = MakeIntroScenery(folder, intro.mySeed, intro.myIsTown) && ok;
        ok = MakeSign(aLettering, folder + "title.dds", intro.myTitle, 52, "") && ok;
        ok = MakeSign(aLettering, folder + "won.dds", intro.myWon[0], 30, intro.myWon[1]) && ok;
        for (int i = 0; i < 2; ++i)
        {
            ok = MakeSign(aLettering, folder + "story_" + std::to_string(i + 1) + ".dds", intro.myStory[i][0],
                          30, intro.myStory[i][1]) &&
                 ok;
        }
    }

    const std::string cellar = cutscenes + "Cellar/";
    ok = MakeCellar(cellar) && ok;
    ok = MakeSign(aLettering, cellar + "caption.dds", "SOMETHING LIVES UNDER THE DEPOT", 30, "") && ok;
    return ok;
}

bool GenerateSceneIntros(const std::string& aGameDir)
{
    return Lettering::Letter("scene intros", [&aGameDir](Lettering& aLettering)
                             { return DrawSceneIntros(aLettering, aGameDir); });
}

const GeneratorRegistrar REGISTRAR("sceneintros", GenerateSceneIntros);
} // namespace
} // namespace assetgen
