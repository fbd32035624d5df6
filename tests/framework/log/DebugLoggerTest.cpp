// The debug log: one instance, entries back to back, rewritten at every start, fatal texts.
#include "log/DebugLogger.h"

#include "Fatal.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
} // namespace

// Each case runs in a child process so that every one starts without an instance.
TEST(DebugLogger, EmptiesAnOldLogAndWritesEntriesBackToBack)
{
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the child process starts.
    std::ofstream("DebugLogger.txt") << "left from an earlier run";
    // The child ends with code 0 only if the first Create succeeds and the second, made while an
    // instance exists, is refused. The file it leaves behind is read by the parent afterwards.
    EXPECT_EXIT(
        {
            DebugLogger::Write("Before.cpp", 1, "Nobody", "dropped"); // no instance yet
            if (!DebugLogger::Create("DebugLogger.txt") || DebugLogger::Create("Other.txt"))
            {
                std::exit(1);
            }
            DebugLogger::Write("SliderObjectiveHelper", 91, "SliderObjectiveHelper::HandeDeleteObject",
                               "Could not find %s when deleting objective icon", "obj-1");
            DebugLogger::Write("Game.cpp", 12, "Game::Game", "%d%%", 100);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // No line break or other separator stands between the two entries, and the one written before
    // Create is absent. The doubled percent sign comes out as a single one, as in printf.
    EXPECT_EQ(
        testsupport::ReadFile("DebugLogger.txt"),
        "SliderObjectiveHelper(91) : SliderObjectiveHelper::HandeDeleteObject : Could not find obj-1 when "
        "deleting objective icon"
        "Game.cpp(12) : Game::Game : 100%");
    // The refused Create must not have made its file.
    std::ifstream other("Other.txt");
    EXPECT_FALSE(other.good());
}

// The whole text has to arrive, so a fixed buffer that cuts entries short would fail here.
TEST(DebugLogger, LongEntriesAreWrittenWhole)
{
    const std::string longText(10000, 'x');
    EXPECT_EXIT(
        {
            DebugLogger::Create("Long.txt");
            DebugLogger::Write("a", 2, "b", "%s", longText.c_str());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(testsupport::ReadFile("Long.txt"), "a(2) : b : " + longText);
}

TEST(DebugLogger, FatalErrorsAreLogged)
{
    // The text is expected both on the child's standard error, which the death test matches, and
    // in the log.
    EXPECT_DEATH(
        {
            DebugLogger::Create("Fatal.txt");
            platform::Fatal("Error", "Could not open file [x.xml]");
        },
        "Could not open file");
    EXPECT_NE(testsupport::ReadFile("Fatal.txt").find("Could not open file [x.xml]"), std::string::npos);
}

TEST(DebugLogger, ALogThatCannotBeCreatedLeavesNoInstance)
{
    EXPECT_EXIT(
        {
            const bool created = DebugLogger::Create("no-such-folder/DebugLogger.txt");
            std::exit(!created && DebugLogger::GetInstance() == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
