#pragma once
// The System_SetState values of an engine, with their defaults, kept the same way by both back
// ends. Set on the main thread, read by the drawing thread too (one lock).
#ifndef MOONSHINE_PLATFORM_INTERNAL
#error "platform/internal is the platform layer's own: include the public headers instead"
#endif
#include "HGE.h"

#include <mutex>
#include <string>

class EngineStates
{
public:
    void Set(hgeBoolState aState, bool aValue);
    void Set(hgeIntState aState, int aValue);
    void Set(hgeStringState aState, const char* aValue);
    bool Get(hgeBoolState aState) const;
    int Get(hgeIntState aState) const;
    // Valid until the state is set again.
    const char* Get(hgeStringState aState) const;

private:
    mutable std::mutex myMutex;
    bool myIsWindowed = true;
    bool myHideMouse = true;
    bool myShowSplash = false;
    bool myUseSound = false;
    bool myTextureFilter = true;
    bool myVsync = true;
    bool myTextureCompression = true;
    bool myDrawChanges = true;
    int myScreenWidth = 800;
    int myScreenHeight = 600;
    int myScreenBpp = 32;
    std::string myTitle = "HGE";
};
