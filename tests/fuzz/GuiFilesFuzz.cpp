// The GUI definition files (the factory's index files of buttons, texts, images and panels, each
// widget's own file, the cursor, the tooltip settings, the objectives panel and the weapon icons),
// the selection marker and the tile highlight, picked by the input's first byte. The factory reads
// its index files when the context objects are built; the scene loader's HUD then goes through the
// builder and the manager as the farmstead is loaded on its loading thread, and a few frames of
// play hover and click the widgets, show the marker and light the tiles of a path.
#include "FuzzWorld.h"

#include <algorithm>
#include <filesystem>

namespace
{
fuzzsupport::FuzzTargets Targets()
{
    fuzzsupport::FuzzTargets targets;
    const std::filesystem::path game(GAME_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game / "Data" / "Gui"))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
        {
            targets.myPaths.push_back(entry.path().lexically_relative(game).string());
        }
    }
    std::sort(targets.myPaths.begin(), targets.myPaths.end());
    targets.myPaths.push_back("Data/Animations/OnScreenSelect/details.xml");
    targets.myPaths.push_back("Data/Tiles/Highlight/Highlight.xml");
    // An image is only drawn: the opening frames show it; every other widget is hovered, clicked
    // and told of the turns.
    targets.myPlayOf = [](const std::string& aPath) {
        return aPath.find("/Image/") != std::string::npos ? fuzzsupport::PLAY_OPENING : fuzzsupport::PLAY_ALL;
    };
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
    return fuzzsupport::LoadAndPlayScene(TARGETS, aData, aSize, "Data\\Scenes\\scene_farmstead\\");
}
