// The generator registry and the file helpers every generator uses.
#include "Generators.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace assetgen
{
namespace
{
// Being local to the function, the map is built on the first call, so registrars in other source
// files can add to it during static initialisation, whichever of them runs first.
std::map<std::string, GeneratorFunction>& Registry()
{
    static std::map<std::string, GeneratorFunction> registry;
    return registry;
}
} // namespace

GeneratorRegistrar::GeneratorRegistrar(const std::string& aName, GeneratorFunction aFunction)
{
    // A second registration under the same name replaces the first.
    Registry()[aName] = std::move(aFunction);
}

bool MakeParentFolders(const std::string& aPath)
{
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(aPath).parent_path();
    // A bare file name such as "a.dds" has no parent, so there is no folder to create.
    if (parent.empty())
    {
        return true;
    }
    std::filesystem::create_directories(parent, error);
    if (error)
    {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", parent.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

// Compares the bytes first and leaves an identical file untouched, so its modification time stays
// the same.
bool WriteFileIfChanged(const std::string& aPath, const void* aData, size_t aSize)
{
    {
        // The inner scope closes this reader before the same path is opened for truncation.
        std::ifstream existing(aPath, std::ios::binary);
        if (existing)
        {
            std::vector<char> old((std::istreambuf_iterator<char>(existing)),
                                  std::istreambuf_iterator<char>());
            // The size test must come first: it keeps std::equal from reading past the end of
            // aData.
            if (old.size() == aSize && std::equal(old.begin(), old.end(), static_cast<const char*>(aData)))
            {
                return true;
            }
        }
    }
    if (!MakeParentFolders(aPath))
    {
        return false;
    }
    std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(aData), static_cast<std::streamsize>(aSize));
    if (!out)
    {
        std::fprintf(stderr, "assetgen: cannot write %s\n", aPath.c_str());
        return false;
    }
    return true;
}
// Runs the generators in name order, as the map sorts them; an empty aWanted selects them all.
int RunGenerators(const std::string& aGameDir, const std::vector<std::string>& aWanted)
{
    bool ok = true;
    for (const auto& [name, generate] : Registry())
    {
        if (!aWanted.empty() && std::find(aWanted.begin(), aWanted.end(), name) == aWanted.end())
        {
            continue;
        }
        if (!generate(aGameDir))
        {
            std::fprintf(stderr, "assetgen: generator '%s' failed\n", name.c_str());
            // One failure makes the result 1, but the remaining generators still run.
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
} // namespace assetgen
