/*
 * Keeps the single process-wide overlay pointer in an atomic, so threads can fetch it without a
 * data race.
 */
#include "XmlFileAndPathOverlay.h"

#include <atomic>

namespace platform
{
namespace
{
std::atomic<XmlFileAndPathOverlay*> ourOverlay{nullptr};
} // namespace

void SetXmlFileAndPathOverlay(XmlFileAndPathOverlay* aOverlay)
{
    ourOverlay.store(aOverlay);
}

XmlFileAndPathOverlay* GetXmlFileAndPathOverlay()
{
    return ourOverlay.load();
}
} // namespace platform
