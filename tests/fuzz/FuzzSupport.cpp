#include "FuzzSupport.h"

#include "Fatal.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzzsupport
{
namespace
{
namespace fs = std::filesystem;

void ThrowDesignedFatal(const std::string& aText)
{
    // An assertion is a broken invariant, not a data error: it aborts and is reported.
    if (aText.rfind("Assertion failed!", 0) == 0)
    {
        return;
    }
    throw DesignedFatal{aText};
}

std::string GamePathToFile(const std::string& aGamePath)
{
    std::string path = aGamePath;
    for (char& c : path)
    {
        c = c == '\\' ? '/' : c;
    }
    return path;
}

// Replaces a linked folder by a real one holding links to everything the original held.
void MakeRealFolder(const fs::path& aFolder)
{
    if (!fs::is_symlink(aFolder))
    {
        fs::create_directories(aFolder);
        return;
    }
    const fs::path original = fs::read_symlink(aFolder);
    fs::remove(aFolder);
    fs::create_directory(aFolder);
    for (const fs::directory_entry& entry : fs::directory_iterator(original))
    {
        fs::create_symlink(entry.path(), aFolder / entry.path().filename());
    }
}

// The work folder of this process, removed when the process exits.
std::string& WorkFolder()
{
    static std::string* folder = new std::string();
    return *folder;
}

// The working directory stays inside the removed folder: whatever a late destructor still writes
// there fails, where a move to another folder would let it land beside other processes' files.
void RemoveWorkFolder()
{
    std::error_code ignored;
    fs::remove_all(WorkFolder(), ignored);
}
} // namespace

void Setup(const std::string& aWrittenPath)
{
    char folder[] = "/tmp/moonshine-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr)
    {
        std::perror("mkdtemp");
        std::abort();
    }
    WorkFolder() = folder;
    // exit() ends every run that ends without a finding (a time or run limit, a list of inputs
    // run through); a finding's end leaves the folder behind with the input that caused it.
    std::atexit(RemoveWorkFolder);
    fs::current_path(folder);
    fs::create_directory("Data");
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(GAME_DIR) / "Data"))
    {
        fs::create_symlink(entry.path(), fs::path("Data") / entry.path().filename());
    }
    // Every folder on the way to the written file becomes real, so the write stays here.
    fs::path partial;
    const fs::path written = GamePathToFile(aWrittenPath);
    for (const fs::path& part : written.parent_path())
    {
        partial /= part;
        MakeRealFolder(partial);
    }
    fs::remove(written);
    InstallFatalHook();
}

void InstallFatalHook()
{
    platform::SetMessageBoxEnabled(false);
    platform::SetFatalLogHook(ThrowDesignedFatal);
}

void WriteInput(const std::string& aGamePath, const uint8_t* aData, size_t aSize)
{
    std::ofstream file(GamePathToFile(aGamePath), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(aData), static_cast<std::streamsize>(aSize));
}
} // namespace fuzzsupport
