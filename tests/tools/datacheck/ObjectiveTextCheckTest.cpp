// The objective texts of a scene folder written in the test's folder: the objectives file's three
// texts and the texts the events post, each reported with its file, line, element and attribute
// when the objectives panel would draw nothing of it (no '%' code, or codes with nothing after
// them), the text read from the element's first attribute as the game reads it; a counter's text
// needs only its code, since its count follows; texts of other elements are no objective's.
#include "ObjectiveTextCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

void Write(const std::string& aPath, const std::string& aText)
{
    fs::create_directories(fs::path(aPath).parent_path());
    std::ofstream(aPath, std::ios::binary) << aText;
}

std::vector<std::string> Faults(const std::string& aFolder)
{
    return ObjectiveTextCheck(aFolder).Run();
}

class ObjectiveTextCheckTest : public ::testing::Test
{
protected:
    void SetUp() override { fs::remove_all("Data"); }
    void TearDown() override { fs::remove_all("Data"); }
};

TEST_F(ObjectiveTextCheckTest, ATextThePanelWouldDrawNothingOfIsReportedWhereItStands)
{
    Write("Data/Scenes/yard/objectives.xml", "<?xml version=\"1.0\" ?>\n<Global>\n<objectives>\n<objective>\n"
                                             "<objective-id value=\"still\"/>\n"
                                             "<objective-output value=\"%wKeep the %ystill%w whole\"/>\n"
                                             "<objective-won-output value=\"The still is safe\"/>\n"
                                             "<objective-lost-output text=\"%r%g\"/>\n"
                                             "</objective>\n</objectives>\n</Global>\n");
    Write(
        "Data/Scenes/yard/events.xml",
        "<?xml version=\"1.0\" ?>\n<Global>\n<events>\n"
        "<change-objective-text><objective-id id=\"still\"/>\n"
        "<objective-text text=\"Hold the yard\"/></change-objective-text>\n"
        "<tentacle-event-counter><objective-id id=\"still\"/>\n"
        "<text-to-change-to text=\"%wTentacles left: \"/></tentacle-event-counter>\n"
        "<tentacle-event-counter>\n<text-to-change-to text=\"Tentacles left: \"/></tentacle-event-counter>\n"
        "<restart-level><condition><text-to-show text=\"No code, no objective\"/></condition>"
        "</restart-level>\n<other><objective-text text=\"not posted by anything\"/></other>\n"
        "</events>\n</Global>\n");
    const std::vector<std::string> expected = {
        "[Data\\Scenes\\yard\\events.xml], line 5, <objective-text text>: the objective text \"Hold the "
        "yard\" has no '%' colour code, so the objectives panel draws nothing of it",
        "[Data\\Scenes\\yard\\events.xml], line 9, <text-to-change-to text>: the objective text \"Tentacles "
        "left: \" has no '%' colour code, so the objectives panel draws nothing of it",
        "[Data\\Scenes\\yard\\objectives.xml], line 7, <objective-won-output value>: the objective text "
        "\"The still is safe\" has no '%' colour code, so the objectives panel draws nothing of it",
        "[Data\\Scenes\\yard\\objectives.xml], line 8, <objective-lost-output text>: the objective text "
        "\"%r%g\" has no letter after its colour codes, so the objectives panel draws nothing of it",
    };
    EXPECT_EQ(Faults("Data\\Scenes\\yard\\"), expected);
}

TEST_F(ObjectiveTextCheckTest, AFolderWithoutObjectivesOrThatIsNotThereHasNoFault)
{
    Write("Data/Scenes/empty/scene.xml", "<?xml version=\"1.0\" ?>\n<Global/>\n");
    EXPECT_TRUE(Faults("Data\\Scenes\\empty\\").empty());
    EXPECT_TRUE(Faults("Data\\Scenes\\nowhere\\").empty());
}
} // namespace
