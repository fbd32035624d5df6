// assetgen GAME_DIR [NAME...]: generates the binary assets of the game folder (all of them, or
// only the named generators).
#include "Generators.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: assetgen GAME_DIR [GENERATOR...]\n");
        return 2;
    }
    return assetgen::RunGenerators(argv[1], std::vector<std::string>(argv + 2, argv + argc));
}
