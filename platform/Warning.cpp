/*
 * Joins area and text into one line, prints it to stderr under a mutex, then passes it to the hook
 * held in an atomic pointer.
 */
#include "Warning.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform
{
namespace
{
std::atomic<WarningLogHook> ourLogHook{nullptr};
std::mutex ourOutputMutex;
} // namespace

void SetWarningLogHook(WarningLogHook aHook)
{
    ourLogHook.store(aHook);
}

void Warning(const std::string& aArea, const std::string& aText)
{
    const std::string line = aArea + ": " + aText;
    {
        // Lines from two threads stay whole.
        std::lock_guard<std::mutex> lock(ourOutputMutex);
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
    // Loaded once, so a hook cleared meanwhile cannot be called as null.
    if (WarningLogHook hook = ourLogHook.load())
    {
        hook(line);
    }
}
} // namespace platform
