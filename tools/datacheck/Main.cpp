// datacheck [game folder]: checks the Data tree of a game folder (the working directory when none
// is given) and prints every fault it finds, one a line, naming the file, the line and the element.
// Exit code 0 when the tree is sound, 1 when there are faults, 2 when it could not run.
#include "DataTreeCheck.h"
#include "SoundSystem.h"

#include <cstdio>
#include <filesystem>

int main(int aArgc, char** aArgv)
{
    if (aArgc > 2)
    {
        std::fprintf(stderr, "usage: datacheck [game folder]\n");
        return 2;
    }
    if (aArgc == 2)
    {
        std::error_code error;
        std::filesystem::current_path(aArgv[1], error);
        if (error)
        {
            std::fprintf(stderr, "datacheck: cannot go to the game folder %s: %s\n", aArgv[1],
                         error.message().c_str());
            return 2;
        }
    }
    // Sounds are decoded by the game's own sound layer, mixing into nothing.
    FMOD::System* sound = nullptr;
    if (FMOD_System_Create(&sound) != FMOD_OK || sound->setOutput(FMOD_OUTPUTTYPE_NOSOUND) != FMOD_OK ||
        sound->init(32, FMOD_INIT_NORMAL, nullptr) != FMOD_OK)
    {
        std::fprintf(stderr, "datacheck: the sound system does not start\n");
        return 2;
    }
    DataTreeCheck check(sound);
    const std::vector<DataFault>& faults = check.Run();
    std::fputs(check.Report().c_str(), stdout);
    std::printf("%zu scene folders, %zu faults\n", check.GetSceneFolders().size(), faults.size());
    sound->release();
    return faults.empty() ? 0 : 1;
}
