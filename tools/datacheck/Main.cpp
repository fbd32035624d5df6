// datacheck [game folder]: has the game's own readers read everything the game reads in a game
// folder (the working directory when none is given) and prints every error the game would stop
// with and every warning it would write, and those a designer wants to hear before playing, one a
// fault, naming what was being read; the texts name the file, the element and the line. The last
// line counts the errors and the warnings apart. Exit code 0 when the game would start and load
// everything (warnings may remain), 1 when it would stop somewhere, 2 when the check could not run.
#include "DataTreeCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
    // Sounds load through the game's sound layer, mixing into nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    DataTreeCheck check;
    const std::vector<DataFault>& faults = check.Run();
    std::fputs(check.Report().c_str(), stdout);
    const size_t errors = static_cast<size_t>(std::count_if(faults.begin(), faults.end(),
                                                            [](const DataFault& aFault)
                                                            { return aFault.myKind == DataFault::ERROR; }));
    std::printf("%zu scene folders, %zu %s, %zu %s\n", check.GetSceneFolders().size(), errors,
                errors == 1 ? "error" : "errors", faults.size() - errors,
                faults.size() - errors == 1 ? "warning" : "warnings");
    return check.HasErrors() ? 1 : 0;
}
