// Texts in their boxes, laid out with the game's own font and the tooltip's own layout: every text
// that the bundled game folder gives a box fits it; a tooltip's fit at the edges of its frame, an
// objective line's in its row of the panel and a card's in the window; and
// the data check over the bundled folder with one tooltip box made too small reports exactly that
// one text, naming its file, line and element.
#include "TextFitCheck.h"
#include "DataTreeCheck.h"
#include "HeadlessGame.h"
#include "TestFiles.h"
#include "TextFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

std::vector<std::string> GameFiles(const char* aFolder, bool aSceneFolders)
{
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(aFolder))
    {
        const std::string name = entry.path().filename().string();
        if (aSceneFolders && entry.is_directory() && fs::exists(entry.path() / "scene.xml"))
        {
            found.push_back("Data\\Scenes\\" + name + "\\");
        }
        else if (!aSceneFolders && entry.is_regular_file() && entry.path().extension() == ".xml")
        {
            found.push_back("Data\\Scenes\\Cutscenes\\" + name);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

class TextFitCheckTest : public ::testing::Test
{
protected:
    void SetUp() override { fs::current_path(GAME_DIR); }
    void TearDown() override { fs::current_path(TEST_WORK_DIR); }
};

TEST_F(TextFitCheckTest, EveryTextTheBundledDataGivesABoxFitsIt)
{
    HeadlessGame game;
    const TextFitCheck check(*game.GetContext(), GameFiles("Data/Scenes", true),
                             GameFiles("Data/Scenes/Cutscenes", false));
    EXPECT_EQ(check.Run(), std::vector<std::string>());
    // The buttons' tooltips, the map's, the hit boxes', the objective lines and the cutscene cards
    // were all laid out.
    EXPECT_GT(check.GetTextCount(), 80);
}

TEST_F(TextFitCheckTest, ATooltipFitsInsideTheBorderOfItsFrameOfWholeTiles)
{
    HeadlessGame game;
    const TextFit fit;
    struct Case
    {
        const char* myText;
        float myWidth;
        float myHeight;
        const char* myFault; // what the answer starts with; empty: it fits
    };
    const Case cases[] = {
        // Two lines of 19 pixels need a frame of 48 (its border 5 pixels below it).
        {"%fJebediah %wThe leader.", 224.0f, 48.0f, ""},
        {"%fJebediah %wThe leader.", 224.0f, 47.0f, "its last line \"The leader.\" ends"},
        {"%wOne line", 224.0f, 32.0f, ""},
        // A box wider than its frame of whole tiles: a full line runs past the right border.
        {"%wShut the generator down", 200.0f, 32.0f,
         "its line \"Shut the generator down\" ends 3 pixels right"},
        {"%wShut the generator down", 208.0f, 32.0f, ""},
        // A segment whose lines the estimate of the one after leaves too little room for.
        {"%wA B C D E F G H I J K L %rafter", 90.0f, 400.0f, "its line"},
    };
    for (const Case& entry : cases)
    {
        const std::string fault = fit.Tooltip(entry.myText, entry.myWidth, entry.myHeight);
        EXPECT_EQ(fault.substr(0, std::string(entry.myFault).size()), entry.myFault)
            << entry.myText << " in " << entry.myWidth << " x " << entry.myHeight << ": " << fault;
        EXPECT_EQ(fault.empty(), std::string(entry.myFault).empty()) << entry.myText << ": " << fault;
    }
    // An objective line is placed by pieces, 7 pixels a letter, each drawn in the font.
    EXPECT_EQ(fit.ObjectiveLine("%wKeep the still %ywhole", 200.0f, 36.0f), "");
    EXPECT_EQ(fit.ObjectiveLine("%wKeep the still %ywhole", 120.0f, 36.0f).substr(0, 22),
              "its piece \"whole\" ends");
    EXPECT_EQ(fit.ObjectiveLine("%wKeep", 200.0f, 12.0f).substr(0, 39),
              "the panel's text box gives each line 12");
    EXPECT_EQ(TextFit::Picture({112.0f, 150.0f}, {800.0f, 140.0f}, {1024.0f, 768.0f}), "");
    EXPECT_EQ(TextFit::Picture({300.0f, 150.0f}, {800.0f, 140.0f}, {1024.0f, 768.0f}),
              "it stands 76 pixels outside the 1024 x 768 window");
}

// The bundled game folder, linked, with the first portrait's tooltip box of its own and too low.
TEST_F(TextFitCheckTest, TheDataCheckWarnsOfATooltipOutOfItsBoxNamingItsFileLineAndElement)
{
    const fs::path folder = fs::path(TEST_WORK_DIR) / "game";
    fs::remove_all(folder);
    fs::create_directories(folder / "Data" / "Gui" / "Button");
    fs::copy_file("Config.xml", folder / "Config.xml");
    for (const fs::directory_entry& entry : fs::directory_iterator("Data"))
    {
        if (entry.path().filename() != "Gui")
        {
            fs::create_symlink(fs::absolute(entry.path()), folder / "Data" / entry.path().filename());
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator("Data/Gui"))
    {
        if (entry.path().filename() != "Button")
        {
            fs::create_symlink(fs::absolute(entry.path()), folder / "Data" / "Gui" / entry.path().filename());
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator("Data/Gui/Button"))
    {
        if (entry.path().filename() != "Character-Portrait-One.xml")
        {
            fs::create_symlink(fs::absolute(entry.path()),
                               folder / "Data" / "Gui" / "Button" / entry.path().filename());
        }
    }
    std::string portrait = testsupport::ReadFile("Data/Gui/Button/Character-Portrait-One.xml");
    const std::string box = "<tooltip-box-dimensions width=\"224\" height=\"64\" />";
    ASSERT_NE(portrait.find(box), std::string::npos);
    portrait.replace(portrait.find(box), box.size(),
                     "<tooltip-box-dimensions width=\"224\" height=\"48\" />");
    std::ofstream(folder / "Data" / "Gui" / "Button" / "Character-Portrait-One.xml", std::ios::binary)
        << portrait;

    fs::current_path(folder);
    DataTreeCheck check;
    check.Run();
    EXPECT_EQ(
        check.Report(),
        "warning reading the texts in their boxes: texts: [Data\\Gui\\Button\\Character-Portrait-One.xml], "
        "line 11, <tooltip-output text>: the tooltip \"%fJebediah %wThe leader. Steady hand, long rifle.\" "
        "runs out of its box (224 x 48): its last line \"hand, long rifle.\" ends 4 pixels below the box's "
        "border (a height of 64 would hold it)\n");
    fs::current_path(TEST_WORK_DIR);
    fs::remove_all(folder);
}
} // namespace
