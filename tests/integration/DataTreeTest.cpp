// The bundled game folder (the repository's Data with the generated art) checked whole by the data
// check: the game's own readers read everything the game reads (start-up, GUI definitions, menus,
// the campaign, every cutscene file and scene folder, the editor's palettes), and none of it stops the game
// or makes it warn. Scenes are found as the game finds them, so a scene added to Data is checked without a
// change here.
#include "DataTreeCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
TEST(DataTreeTest, TheGameReadsEverythingWithoutAnErrorOrAWarning)
{
    std::filesystem::current_path(GAME_DIR);
    DataTreeCheck check;
    check.Run();
    EXPECT_EQ(check.Report(), "");
    // The campaign's scenes are found, from its list, the first first.
    ASSERT_FALSE(check.GetSceneFolders().empty());
    EXPECT_EQ(check.GetSceneFolders()[0], "Data\\Scenes\\scene_farmstead\\");
}
} // namespace
