// The pictures of the credits cutscene, Data/Scenes/Cutscenes/Credits.xml: the night sky, the
// moon that rises behind the hills, the hills themselves, the squad walking home along them and
// the credit cards that roll up the screen.
#include "Canvas.h"
#include "Generators.h"
#include "Lettering.h"
#include "NightScenery.h"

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
    const char* myLine;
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
        {"card_thanks", "THANKS FOR PLAYING!", "Pa, Jr and Dora will ride again", 46},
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

bool GenerateCutscenes(const std::string& aGameDir)
{
    Lettering lettering;
    if (!lettering.IsReady())
    {
        std::fprintf(stderr, "assetgen: cutscenes: cannot open the font %s (package fonts-dejavu-core)\n",
                     Lettering::BOLD_FONT_FILE);
        return false;
    }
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
        ok = MakeCard(lettering, folder + card.myFile + ".dds", card) && ok;
    }
    return ok;
}

GeneratorRegistrar ourCutsceneGenerator("cutscenes", GenerateCutscenes);
} // namespace
} // namespace assetgen
