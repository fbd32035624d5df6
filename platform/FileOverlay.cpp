/*
 * Keeps one overlay pointer, set and read atomically, which is null until one is set.
 */
#include "FileOverlay.h"

#include <atomic>

namespace platform
{
namespace
{
std::atomic<FileOverlay*> ourOverlay{nullptr};
} // namespace

void SetFileOverlay(FileOverlay* aOverlay)
{
    ourOverlay.store(aOverlay);
}

FileOverlay* GetFileOverlay()
{
    return ourOverlay.load();
}
} // namespace platform
