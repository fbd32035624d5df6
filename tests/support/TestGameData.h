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

// For a test that builds a Data folder of its own in the working directory: links into it what the
// context's factories read while they are built (the object and enemy types, their pictures,
// animation folders and sounds, the small tentacles' settings, the boss file).
inline void LinkFactoryData(const std::string& aGameDir)
{
    const std::string data = aGameDir + "/Data";
    std::error_code error;
    std::filesystem::create_directories("Data/Sounds", error);
    std::filesystem::create_symlink(data + "/objecttypes.xml", "Data/objecttypes.xml", error);
    std::filesystem::create_directory_symlink(data + "/Objects", "Data/Objects", error);
    for (const char* sounds : {"objects", "weapons", "combat"})
    {
        std::filesystem::create_directory_symlink(data + "/Sounds/" + sounds,
                                                  std::string("Data/Sounds/") + sounds, error);
    }
    std::filesystem::create_symlink(data + "/enemytypes.xml", "Data/enemytypes.xml", error);
    std::filesystem::create_symlink(data + "/boss.xml", "Data/boss.xml", error);
    std::filesystem::create_directories("Data/AnimationContainerTypes", error);
    for (const char* type : {"revenuer", "thug", "sharpshooter", "small_tentacle", "buffertentacle", "boss"})
    {
        std::filesystem::create_directory_symlink(data + "/AnimationContainerTypes/" + type,
                                                  std::string("Data/AnimationContainerTypes/") + type, error);
    }
    // Every scene handler reads the small tentacles' settings.
    std::filesystem::create_directories("Data/Scenes/scene_boss", error);
    std::filesystem::create_symlink(data + "/Scenes/scene_boss/SmallTentacleHandler.xml",
                                    "Data/Scenes/scene_boss/SmallTentacleHandler.xml", error);
}
} // namespace testsupport
