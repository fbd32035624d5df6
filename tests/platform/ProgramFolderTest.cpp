// The game folder is the program's own folder, wherever it was started from.
#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
TEST(ProgramFolder, IsTheFolderOfTheRunningProgramFile)
{
    const std::filesystem::path folder = platform::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(std::filesystem::exists(folder / "ProgramFolderTest"));
}

TEST(ProgramFolder, EnteringItMakesItTheWorkingDirectoryFromAnywhere)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path("/");
    ASSERT_TRUE(platform::EnterProgramFolder());
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(platform::ProgramFolder()));
    EXPECT_TRUE(std::filesystem::exists("ProgramFolderTest"));
    std::filesystem::current_path(before);
}
} // namespace
