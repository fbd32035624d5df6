// The squad's looks against the bundled game: each look is drawn as the figure of the character at
// its place in every scene, and as the portrait of the button that stands for that character and
// names it, so that a member's figure and portrait are the one person the texts call by name.
#include "CharacterLook.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using assetgen::Squad;
using assetgen::SquadMember;

namespace
{
std::vector<std::string> CharacterTypes(const std::string& aScene)
{
    const std::string text =
        testsupport::ReadFile(std::string(GAME_DIR) + "/Data/Scenes/" + aScene + "/characters.xml");
    const std::regex name("<Name aName=\"([^\"]*)\"");
    std::vector<std::string> types;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), name); match != std::sregex_iterator();
         ++match)
    {
        types.push_back((*match)[1]);
    }
    return types;
}

TEST(CharacterLook, EachMemberIsTheFigureOfItsPlaceAndThePortraitThatNamesIt)
{
    const std::vector<SquadMember>& squad = Squad();
    ASSERT_EQ(squad.size(), 3u);
    for (const char* scene : {"scene_farmstead", "scene_sawmill", "scene_depot", "scene_boss"})
    {
        const std::vector<std::string> types = CharacterTypes(scene);
        ASSERT_EQ(types.size(), squad.size()) << scene;
        for (size_t i = 0; i < squad.size(); ++i)
        {
            EXPECT_EQ(types[i], squad[i].myLook.myTypeName) << scene << ", character " << i;
        }
    }
    const char* const buttons[] = {"Character-Portrait-One", "Character-Portrait-Two",
                                   "Character-Portrait-Three"};
    for (size_t i = 0; i < squad.size(); ++i)
    {
        const std::string button =
            testsupport::ReadFile(std::string(GAME_DIR) + "/Data/Gui/Button/" + buttons[i] + ".xml");
        EXPECT_NE(button.find("<character-identifier id=\"" + std::to_string(i) + "\""), std::string::npos)
            << buttons[i];
        EXPECT_NE(button.find(std::string("Data\\Gui\\Portraits\\") + squad[i].myPortraitFolder + "\\frame"),
                  std::string::npos)
            << buttons[i];
        EXPECT_NE(button.find(squad[i].myName), std::string::npos)
            << buttons[i] << " does not name the member";
    }
}
} // namespace
