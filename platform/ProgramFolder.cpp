#include "ProgramFolder.h"

#include <system_error>

#include <filesystem>

namespace platform
{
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
} // namespace platform
