// The two splash screen logos named by Data/SplashScreen/SplashScreen.xml: the studio's
// ("Copper Still Studios", a copper still under its name) and the game's ("Moonshine Squad"
// over a full moon and a jug), lettered with the shared Lettering.
#include "Canvas.h"
#include "Generators.h"
#include "Lettering.h"

#include <cmath>
#include <string>

namespace assetgen
{
namespace
{
// A copper pot still: the round pot, its cap, the swan neck and the coil.
void DrawStill(Canvas& aCanvas, float aX, float aY)
{
    const uint32_t copper = Argb(255, 184, 102, 48);
    const uint32_t dark = Argb(255, 110, 58, 26);
    aCanvas.FillEllipse(aX, aY + 8.0f, 40.0f, 8.0f, dark);
    aCanvas.DrawShadedBall(aX, aY - 30.0f, 40.0f, copper);
    aCanvas.FillRect(static_cast<int>(aX) - 10, static_cast<int>(aY) - 86, 20, 20, copper);
    aCanvas.DrawShadedBall(aX, aY - 90.0f, 14.0f, copper);
    aCanvas.DrawLine(aX + 10.0f, aY - 96.0f, aX + 70.0f, aY - 70.0f, copper, 6.0f);
    for (int turn = 0; turn < 4; ++turn)
    {
        aCanvas.DrawCircle(aX + 80.0f, aY - 50.0f + turn * 12.0f, 14.0f, dark, 3.0f);
    }
    aCanvas.DrawLine(aX + 94.0f, aY - 4.0f, aX + 110.0f, aY + 6.0f, copper, 4.0f);
}

// A moonshine jug with its "XXX" mark.
void DrawJug(Canvas& aCanvas, Lettering& aLettering, float aX, float aY)
{
    const uint32_t clay = Argb(255, 210, 190, 150);
    aCanvas.DrawShadedBall(aX, aY, 46.0f, clay);
    aCanvas.FillRect(static_cast<int>(aX) - 12, static_cast<int>(aY) - 66, 24, 24, clay);
    aCanvas.DrawCircle(aX + 30.0f, aY - 42.0f, 16.0f, Shade(clay, 0.7f), 6.0f);
    aCanvas.FillRect(static_cast<int>(aX) - 9, static_cast<int>(aY) - 74, 18, 10, Argb(255, 120, 80, 40));
    aLettering.DrawCentred(aCanvas, "XXX", 22, static_cast<int>(aX), static_cast<int>(aY) + 8,
                           Argb(255, 90, 40, 20));
}

bool DrawSplashLogos(Lettering& aLettering, const std::string& aGameDir)
{
    Canvas studio(512, 256, 0);
    DrawStill(studio, 215.0f, 130.0f);
    aLettering.DrawCentred(studio, "COPPER STILL", 44, 256, 196, Argb(255, 232, 170, 110));
    aLettering.DrawCentred(studio, "S T U D I O S", 22, 256, 232, Argb(255, 200, 200, 200));

    Canvas game(768, 384, 0);
    game.FillCircle(384.0f, 150.0f, 128.0f, Argb(255, 238, 232, 196));
    game.FillCircle(340.0f, 120.0f, 22.0f, Argb(255, 214, 206, 168));
    game.FillCircle(430.0f, 190.0f, 30.0f, Argb(255, 220, 212, 176));
    game.FillCircle(420.0f, 90.0f, 12.0f, Argb(255, 214, 206, 168));
    DrawJug(game, aLettering, 384.0f, 214.0f);
    // A dark rim under the letters so they read over the moon.
    aLettering.DrawCentred(game, "MOONSHINE SQUAD", 60, 387, 333, Argb(255, 20, 12, 6));
    aLettering.DrawCentred(game, "MOONSHINE SQUAD", 60, 384, 330, Argb(255, 240, 180, 60));

    return studio.SaveDds(aGameDir + "/Data/SplashScreen/studio_logo.dds") &&
           game.SaveDds(aGameDir + "/Data/SplashScreen/game_logo.dds");
}

bool GenerateSplashLogos(const std::string& aGameDir)
{
    return Lettering::Letter("splash", [&aGameDir](Lettering& aLettering)
                             { return DrawSplashLogos(aLettering, aGameDir); });
}

GeneratorRegistrar ourSplashGenerator("splash", GenerateSplashLogos);
} // namespace
} // namespace assetgen
