/*
 * Supplies a function that builds the GL engine, which AcquireEngine receives as a callback, not a
 * ready-made engine.
 */
#include "HgeCreate.h"

#include "Assert.h"
#include "EngineInstance.h"
#include "GlHge.h"

namespace
{
HGE* MakeGlEngine()
{
    return new GlHge();
}
} // namespace

HGE* hgeCreate(int aVersion)
{
    ASSERT(aVersion == HGE_VERSION && "Unknown engine interface version");
    return platform::AcquireEngine(&MakeGlEngine);
}
