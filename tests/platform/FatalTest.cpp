// The fatal path when no message box can be shown: the text still reaches stderr and the log
// hook, and the process ends at once instead of waiting on a box that never appears.
#include "Fatal.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
const char* const LOG_FILE = "fatal-hook.txt";

void WriteToLogFile(const std::string& aText)
{
    std::FILE* file = std::fopen(LOG_FILE, "w");
    std::fputs(aText.c_str(), file);
    std::fclose(file);
}

TEST(FatalDeathTest, BoxThatCannotBeShownStillReportsAndEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::remove(LOG_FILE);
    // A display that cannot be reached makes SDL's box fail, as an X server without fonts does.
    EXPECT_DEATH(
        {
            setenv("DISPLAY", ":4093", 1);
            platform::SetMessageBoxEnabled(true);
            platform::SetFatalLogHook(WriteToLogFile);
            platform::Fatal("Error", "Could not open file [Config.xml]");
        },
        "Error: Could not open file \\[Config.xml\\]");
    EXPECT_EQ(testsupport::ReadFile(LOG_FILE), "Could not open file [Config.xml]");
}
} // namespace
