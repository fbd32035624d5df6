// The game folder: the working directory when it holds Config.xml, otherwise the program's own
// folder, wherever it was started from.
#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST(ProgramFolder, TheGameFolderIsTheWorkingDirectoryOnlyWhenItHoldsConfigXml)
{
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "moonshine-game-folder";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    // Without Config.xml the program's folder is entered.
    ASSERT_TRUE(platform::EnterGameFolder());
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(platform::ProgramFolder()));
    // With one, written as a Windows tree may name it, the working directory stays.
    std::ofstream(folder / "config.XML") << "<Global/>";
    std::filesystem::current_path(folder);
    ASSERT_TRUE(platform::EnterGameFolder());
    EXPECT_EQ(std::filesystem::current_path(), folder);
    std::filesystem::current_path(before);
    std::filesystem::remove_all(folder);
}
} // namespace
