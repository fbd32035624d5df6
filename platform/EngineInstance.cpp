/*
 * Holds the process's one engine pointer and its reference count behind a mutex. An engine is
 * either installed or made on the first acquire, and each drop reports whether it was the last.
 */
#include "EngineInstance.h"

#include "Assert.h"

#include <mutex>

namespace
{
std::mutex ourEngineMutex;
HGE* ourEngine = nullptr;
int ourReferences = 0;
} // namespace

namespace platform
{
void InstallEngine(HGE* aEngine)
{
    std::lock_guard<std::mutex> lock(ourEngineMutex);
    ASSERT(ourEngine == nullptr && "An engine exists already");
    ourEngine = aEngine;
    ourReferences = 1;
}

HGE* AcquireEngine(HGE* (*aMake)())
{
    std::lock_guard<std::mutex> lock(ourEngineMutex);
    if (ourEngine == nullptr)
    {
        // aMake runs with the mutex held, so it must not call back into these functions:
        // std::mutex is not recursive.
        ourEngine = aMake();
        // Zero, because the increment below counts this caller and brings it to 1, as
        // InstallEngine does.
        ourReferences = 0;
    }
    ++ourReferences;
    return ourEngine;
}

bool DropEngineReference(HGE* aEngine)
{
    std::lock_guard<std::mutex> lock(ourEngineMutex);
    ASSERT(aEngine == ourEngine && ourReferences > 0 && "Release of an engine that is not alive");
    if (--ourReferences > 0)
    {
        return false;
    }
    ourEngine = nullptr;
    return true;
}
} // namespace platform
