/*
 * Settles the working directory at start-up: it stays put when the configuration file is found
 * there, and otherwise moves to the folder of the running executable, read from its /proc link.
 */
#include "ProgramFolder.h"

#include "Paths.h"

#include <system_error>

#include <filesystem>

namespace platform
{
namespace
{
const char* const CONFIG_FILE = "Config.xml";
} // namespace

std::string ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty())
    {
        return "";
    }
    return program.parent_path().string();
}

bool EnterProgramFolder()
{
    const std::string folder = ProgramFolder();
    if (folder.empty())
    {
        return false;
    }
    std::error_code error;
    std::filesystem::current_path(folder, error);
    return !error;
}

bool EnterGameFolder()
{
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (std::filesystem::is_regular_file(ResolvePath(CONFIG_FILE), error))
    {
        return true;
    }
    return EnterProgramFolder();
}
} // namespace platform
