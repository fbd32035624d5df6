#pragma once
// The one engine of the process and its reference count, shared by hgeCreate, the recording
// engine's maker and the back ends' Release. Any thread (one lock).
#ifndef MOONSHINE_PLATFORM_INTERNAL
#error "platform/internal is the platform layer's own: include the public headers instead"
#endif
#include "HGE.h"

namespace platform
{
// Makes aEngine the process's engine with one reference; one may not exist yet.
void InstallEngine(HGE* aEngine);
// The process's engine with one more reference; made by aMake (under the lock) when none exists.
HGE* AcquireEngine(HGE* (*aMake)());
// Drops one reference of aEngine; true when it was the last (the caller then deletes it).
bool DropEngineReference(HGE* aEngine);
} // namespace platform
