// Each of the ten files of a bundled scene folder, picked with its scene by the input's first
// byte, loaded through the scene loader on its loading thread as the campaign loads a scene, then
// a few frames of play: the mouse over the map and the HUD, clicks, two ends of turn (for the
// files that only set what is drawn, the opening frames alone). The event file (events.xml) is
// among them.
#include "FuzzWorld.h"

#include <string>
#include <vector>

namespace
{
// The folder as the scene list names it (the boss's in lower case, which gives it its boss) and
// as it lies on disk.
const std::vector<std::pair<std::string, std::string>> SCENES = {
    {"Data\\Scenes\\scene_farmstead\\", "Data/Scenes/scene_farmstead/"},
    {"Data\\Scenes\\scene_sawmill\\", "Data/Scenes/scene_sawmill/"},
    {"Data\\Scenes\\scene_depot\\", "Data/Scenes/scene_depot/"},
    {"Data\\scenes\\scene_boss\\", "Data/Scenes/scene_boss/"}};
const char* const FILES[] = {"scene.xml",           "camera.xml", "characters.xml",    "enemies.xml",
                             "objects.xml",         "events.xml", "endconditions.xml", "objectives.xml",
                             "animatedeffects.xml", "general.xml"};
// The files whose data only sets what the opening frames draw and play: the camera's start, the
// animated effects, the music.
const char* const SHOWN_ONLY[] = {"camera.xml", "animatedeffects.xml", "general.xml"};

unsigned PlayOf(size_t aFile)
{
    for (const char* file : SHOWN_ONLY)
    {
        if (std::string(FILES[aFile]) == file)
        {
            return fuzzsupport::PLAY_OPENING;
        }
    }
    return fuzzsupport::PLAY_ALL;
}

fuzzsupport::FuzzTargets Targets()
{
    fuzzsupport::FuzzTargets targets;
    for (const auto& scene : SCENES)
    {
        for (const char* file : FILES)
        {
            targets.myPaths.push_back(scene.second + file);
        }
    }
    return targets;
}

const fuzzsupport::FuzzTargets TARGETS = Targets();
} // namespace

extern "C" int LLVMFuzzerInitialize(int* aArgc, char*** aArgv)
{
    fuzzsupport::SetupWorld(aArgc, aArgv, TARGETS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    fuzzsupport::FuzzInput input(TARGETS, aData, aSize);
    const size_t pick = aSize > 0 ? aData[0] % TARGETS.myPaths.size() : 0;
    const std::string& folder = SCENES[pick / std::size(FILES)].first;
    fuzzsupport::RunLoader(
        [&]
        {
            input.BuildContextObjects();
            input.LoadScene(folder);
            input.PlayScene(PlayOf(pick % std::size(FILES)));
        });
    return 0;
}
