#pragma once
// Makes the assembled game's Data folder reachable as "Data" from a test's working directory
// (a link), so that code opening game paths such as "Data\Gui\Font\pixelFont.fnt" finds the
// generated files while whatever the test writes stays in its own folder. For test programs,
// which are built with GAME_DIR.
#include <filesystem>
#include <string>

namespace testsupport
{
inline void LinkGameData(const std::string& aGameDir)
{
    std::error_code error;
    if (!std::filesystem::exists("Data", error))
    {
        std::filesystem::create_directory_symlink(aGameDir + "/Data", "Data", error);
    }
}
} // namespace testsupport
