// Windows-style data paths on a case-sensitive file system, and the confinement of writes.
#include "Paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace
{
// Builds a small folder tree, relative to the current directory, for the path tests. It holds two
// siblings that differ only in case, Data/scenes and Data/Scenes, so it needs a case-sensitive
// file system. Nothing is removed afterwards: mkdir simply fails on folders that already exist,
// and the files are rewritten before each test.
class PathsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::mkdir("Data", 0755);
        ::mkdir("Data/Sounds", 0755);
        ::mkdir("Data/Sounds/ljud", 0755);
        // The tests compare path strings and never read the contents.
        std::ofstream("Data/Sounds/ljud/Pling.mp3") << "x";
        ::mkdir("Data/scenes", 0755);
        ::mkdir("Data/Scenes", 0755);
        std::ofstream("Data/scenes/exact.xml") << "lower";
        std::ofstream("Data/Scenes/exact.xml") << "upper";
    }
};
} // namespace

TEST_F(PathsTest, ResolvesBackslashesAndLetterCase)
{
    struct Case
    {
        const char* written;
        const char* resolved;
    };
    const Case cases[] = {
        {"Data\\Sounds\\ljud\\Pling.mp3", "Data/Sounds/ljud/Pling.mp3"},
        {"Data\\Sounds\\ljud\\pling.mp3", "Data/Sounds/ljud/Pling.mp3"},
        {"DATA\\sounds\\LJUD\\PLING.MP3", "Data/Sounds/ljud/Pling.mp3"},
        {"data/sounds/ljud/pling.mp3", "Data/Sounds/ljud/Pling.mp3"},
        // A missing part is kept as written, so the caller's error names it.
        {"Data\\Sounds\\missing\\pling.mp3", "Data/Sounds/missing/pling.mp3"},
        {"Data\\Sounds\\ljud\\nothing.wav", "Data/Sounds/ljud/nothing.wav"},
    };
    for (const Case& c : cases)
    {
        // The written path is streamed into the failure message to show which row failed.
        EXPECT_EQ(platform::ResolvePath(c.written), c.resolved) << c.written;
    }
}

TEST_F(PathsTest, AnExactNameWinsOverACaseInsensitiveMatch)
{
    EXPECT_EQ(platform::ResolvePath("Data\\scenes\\exact.xml"), "Data/scenes/exact.xml");
    EXPECT_EQ(platform::ResolvePath("Data\\Scenes\\exact.xml"), "Data/Scenes/exact.xml");
}

TEST_F(PathsTest, WritesStayInsideTheGameFolder)
{
    // The scene1 folder is not created by the fixture, so the check must accept a path whose
    // folders are missing.
    EXPECT_TRUE(platform::IsSafeWritePath("Data\\Scenes\\scene1\\scene.xml"));
    EXPECT_TRUE(platform::IsSafeWritePath("DebugLogger.txt"));
    EXPECT_FALSE(platform::IsSafeWritePath("/etc/passwd"));
    EXPECT_FALSE(platform::IsSafeWritePath("\\etc\\passwd"));
    EXPECT_FALSE(platform::IsSafeWritePath("C:\\Windows\\x.xml"));
    // One step down and two up ends above the starting folder.
    EXPECT_FALSE(platform::IsSafeWritePath("Data\\..\\..\\x.xml"));
    EXPECT_FALSE(platform::IsSafeWritePath(""));
    // Existing folders get their real case, while the new file keeps the name it was given.
    EXPECT_EQ(platform::ResolveWritePath("data\\sounds\\new.xml"), "Data/Sounds/new.xml");
    // EXPECT_DEATH runs the call in a child process and matches its stderr against a regular
    // expression. The backslashes are escaped once for C++ and again for the expression, which
    // matches [Data\..\..\x.xml], the path as the caller wrote it.
    EXPECT_DEATH(platform::ResolveWritePath("Data\\..\\..\\x.xml"),
                 "Refused to write outside the game folder: \\[Data\\\\\\.\\.\\\\\\.\\.\\\\x.xml\\]");
}

TEST_F(PathsTest, AnExactFolderIsNotLeftForItsCaseVariant)
{
    // "Data/Scenes" exists as written, so a file that only its sibling "Data/scenes" holds is
    // not looked for there: the fallback applies to missing names only.
    std::ofstream("Data/scenes/only-lower.xml") << "lower";
    EXPECT_EQ(platform::ResolvePath("Data\\Scenes\\only-lower.xml"), "Data/Scenes/only-lower.xml");
    // SCENES has no exact match and two variants. The expected one is Scenes, first in byte order
    // ('S' is 0x53, 's' is 0x73), even though only the other folder holds the file.
    EXPECT_EQ(platform::ResolvePath("Data\\SCENES\\only-lower.xml"), "Data/Scenes/only-lower.xml");
    EXPECT_EQ(platform::ResolvePath("Data\\scenes\\ONLY-LOWER.XML"), "Data/scenes/only-lower.xml");
}

TEST_F(PathsTest, ReadsMayLeaveTheGameFolderWritesMayNot)
{
    const std::string here = std::string(TEST_WORK_DIR) + "/Data/Sounds/ljud/pling.mp3";
    // An absolute path resolves too, with only the file name corrected here.
    EXPECT_EQ(platform::ResolvePath(here), std::string(TEST_WORK_DIR) + "/Data/Sounds/ljud/Pling.mp3");
    // The parent step stays in the result and is not collapsed.
    EXPECT_EQ(platform::ResolvePath("Data\\Sounds\\..\\Sounds\\ljud\\PLING.mp3"),
              "Data/Sounds/../Sounds/ljud/Pling.mp3");
    // Two dots inside a name are not a parent step, so a plain search for ".." would be too
    // strict.
    EXPECT_TRUE(platform::IsSafeWritePath("Data\\a..b\\x.xml"));
    // Writing is refused for any absolute path tried here, even this one, which reads accept.
    EXPECT_DEATH(platform::ResolveWritePath(here),
                 "Refused to write outside the game folder: \\[/.*pling.mp3\\]");
    EXPECT_DEATH(platform::ResolveWritePath("..\\flag.txt"), "Refused to write outside the game folder");
}
