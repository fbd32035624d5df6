#pragma once
// The asset generator's registry. Each tools/*.cpp that makes a family of assets (fonts, sounds,
// tiles, frame series...) registers one generator with a static `GeneratorRegistrar`; main runs
// them all in name order against the game folder, so adding a family needs no change here.
#include <functional>
#include <string>
#include <vector>

namespace assetgen
{
// aGameDir is the game folder (it holds Data/); a generator writes below aGameDir/Data and
// returns false, after printing why to stderr, when it could not.
using GeneratorFunction = std::function<bool(const std::string& aGameDir)>;

struct GeneratorRegistrar
{
    GeneratorRegistrar(const std::string& aName, GeneratorFunction aFunction);
};

// Creates every missing folder of aPath's parent.
bool MakeParentFolders(const std::string& aPath);
// Writes aSize bytes to aPath only when the file does not hold exactly them already, so that a
// rebuild does not touch unchanged assets.
bool WriteFileIfChanged(const std::string& aPath, const void* aData, size_t aSize);
// Runs every registered generator, or only those named in aWanted, into aGameDir; 0 when all
// succeeded, 1 otherwise.
int RunGenerators(const std::string& aGameDir, const std::vector<std::string>& aWanted);
} // namespace assetgen
