// A save-to-file event rewrites its flag file through the whole-file save, the flag reader reads
// it back, and paths outside the game folder and tags that are no XML name are refused when the
// event is filled.
#include "events/SaveToFileEvent.h"
#include "ScriptWorld.h"
#include "TileMapWorld.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

using namespace scripttest;

namespace
{
const char* OLD_FLAG = "<Global>\n    <attributes>\n        <data-tag attribute=\"0\" />\n        <kept />\n"
                       "    </attributes>\n    <other />\n</Global>\n";

using testsupport::ReadFile;
using tilemaptest::WriteText;

// Each test works in a game folder of its own holding the boss scene's flag file.
class SaveToFileEventTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        myFolder = std::string(TEST_WORK_DIR) + "/" + info->name();
        // A re-executed death-test child keeps what its parent has made.
        if (GTEST_FLAG_GET(internal_run_death_test).empty())
        {
            std::filesystem::remove_all(myFolder);
        }
        std::filesystem::create_directories(myFolder + "/Data/scenes/scene_boss");
        ASSERT_EQ(::chdir(myFolder.c_str()), 0);
        WriteText(SPRITES, OLD_FLAG);
    }
    void TearDown() override { ASSERT_EQ(::chdir(TEST_WORK_DIR), 0); }

    static constexpr const char* SPRITES = "Data/scenes/scene_boss/sprites.xml";
    std::string myFolder;
};
} // namespace

TEST_F(SaveToFileEventTest, WritesTheFlagFileThatTheFlagReaderReadsBack)
{
    EXPECT_FALSE(SaveToFileEvent::ReadFlag(SPRITES));
    // The game's data names the file the Windows way, in other letter case than on disk.
    SaveToFileEvent save(&myWorld.myContext, nullptr, "generator_one_saved");
    save.SetFile("Data\\Scenes\\scene_boss\\sprites.xml", "data-tag", "1");

    EXPECT_EQ(myWorld.Raise("generator_one_Saved"), (Lines{"generator_one_Saved/-"}));
    EXPECT_EQ(ReadFile(SPRITES), OLD_FLAG);

    myWorld.Raise("generator_one_saved", "toggle");
    EXPECT_FALSE(save.IsActive());
    EXPECT_TRUE(SaveToFileEvent::ReadFlag("Data\\Scenes\\scene_boss\\sprites.xml"));
    // Nothing of the old file is kept, and no declaration comes before the root.
    EXPECT_EQ(ReadFile(SPRITES), "<Global>\n    <attributes>\n        <data-tag attribute=\"1\" />\n"
                                 "    </attributes>\n</Global>\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Data/scenes/scene_boss"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(SaveToFileEventTest, OfTwoEventsOnOneFileTheLastOneWins)
{
    SaveToFileEvent on(&myWorld.myContext, nullptr, "on");
    on.SetFile(SPRITES, "data-tag", "1");
    SaveToFileEvent other(&myWorld.myContext, nullptr, "other");
    other.SetFile(SPRITES, "another-tag", "a \"quoted\" <value> & more");
    myWorld.Raise("on");
    myWorld.Raise("other");
    EXPECT_EQ(ReadFile(SPRITES),
              "<Global>\n    <attributes>\n        <another-tag attribute='a &quot;quoted&quot; "
              "&lt;value&gt; &amp; more' />\n    </attributes>\n</Global>\n");
    // The reader wants its own tag.
    EXPECT_DEATH(SaveToFileEvent::ReadFlag(SPRITES), "data-tag");
}

TEST_F(SaveToFileEventTest, AMissingFileStopsTheProgramWhenTheEventRuns)
{
    SaveToFileEvent save(&myWorld.myContext, nullptr, "save");
    save.SetFile("Data\\scenes\\scene_boss\\specifics.xml", "data-tag", "1");
    EXPECT_DEATH(myWorld.Raise("save"),
                 "Could not open file \\[Data\\\\scenes\\\\scene_boss\\\\specifics.xml\\]");
    EXPECT_DEATH(SaveToFileEvent::ReadFlag("Data\\scenes\\scene_boss\\specifics.xml"), "Could not open file");
}

TEST_F(SaveToFileEventTest, AFailedSaveLeavesTheOldFile)
{
    SaveToFileEvent save(&myWorld.myContext, nullptr, "save");
    save.SetFile(SPRITES, "data-tag", std::string(2000, '1'));
    // A file size limit stands in for a full disk (it leaves room for the death test's own
    // capture of the message).
    EXPECT_DEATH(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit;
            limit.rlim_cur = limit.rlim_max = 512;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            myWorld.Raise("save");
        },
        "Could not save file \\[Data/scenes/scene_boss/sprites.xml\\]");
    EXPECT_EQ(ReadFile(SPRITES), OLD_FLAG);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Data/scenes/scene_boss"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(SaveToFileEventTest, PathsOutsideTheGameFolderAndTagsThatAreNoXmlNameAreRefused)
{
    const char* paths[] = {"/tmp/flag.xml",
                           "\\flag.xml",
                           "C:\\flag.xml",
                           "c:flag.xml",
                           "..\\flag.xml",
                           "Data/../../flag.xml",
                           ""};
    for (const char* path : paths)
    {
        SaveToFileEvent save(&myWorld.myContext, nullptr, "bad_path");
        EXPECT_DEATH(
            save.SetFile(path, "data-tag", "1"),
            "The save-to-file event \\[bad_path\\] may not write \\[.*\\]: only paths inside the game folder")
            << path;
    }
    const char* tags[] = {"", "1tag", "-tag", "data tag", "tag>", "a/b", "<x", "tag\"", ".x"};
    for (const char* tag : tags)
    {
        SaveToFileEvent save(&myWorld.myContext, nullptr, "bad_tag");
        EXPECT_DEATH(save.SetFile(SPRITES, tag, "1"), "The save-to-file event \\[bad_tag\\] has the tag "
                                                      "\\[.*\\], which is not a valid XML element name")
            << tag;
    }
    // Names XML allows.
    SaveToFileEvent save(&myWorld.myContext, nullptr, "good");
    for (const char* tag : {"data-tag", "_x", "a1.b-c_d", "ns:tag", "T"})
    {
        save.SetFile("Data\\scenes\\scene_boss\\sprites.xml", tag, "1");
    }
    EXPECT_EQ(ReadFile(SPRITES), OLD_FLAG);
}
