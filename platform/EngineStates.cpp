/*
 * Stores the engine's settings, one member for each state, and reads them back by the same key.
 * The type of the state's enum picks the Set or Get overload. Each call holds the one mutex for
 * its whole body, so a single read or write is atomic, but two in a row, such as width and then
 * height, are not one step. Setting a state changes only the stored value.
 */
#include "EngineStates.h"

void EngineStates::Set(hgeBoolState aState, bool aValue)
{
    std::lock_guard<std::mutex> lock(myMutex);
    switch (aState)
    {
    case HGE_WINDOWED:
        myIsWindowed = aValue;
        break;
    case HGE_HIDEMOUSE:
        myHideMouse = aValue;
        break;
    case HGE_SHOWSPLASH:
        myShowSplash = aValue;
        break;
    case HGE_USESOUND:
        myUseSound = aValue;
        break;
    case HGE_TEXTUREFILTER:
        myTextureFilter = aValue;
        break;
    case HGE_VSYNC:
        myVsync = aValue;
        break;
    case HGE_TEXTURECOMPRESSION:
        myTextureCompression = aValue;
        break;
    case HGE_DRAWCHANGES:
        myDrawChanges = aValue;
        break;
    }
}

void EngineStates::Set(hgeIntState aState, int aValue)
{
    std::lock_guard<std::mutex> lock(myMutex);
    switch (aState)
    {
    case HGE_SCREENWIDTH:
        // A zero or negative size is ignored and the former one kept: after 800, setting 0 still
        // reads 800.
        myScreenWidth = aValue > 0 ? aValue : myScreenWidth;
        break;
    case HGE_SCREENHEIGHT:
        myScreenHeight = aValue > 0 ? aValue : myScreenHeight;
        break;
    case HGE_SCREENBPP:
        myScreenBpp = aValue;
        break;
    }
}

void EngineStates::Set(hgeStringState aState, const char* aValue)
{
    std::lock_guard<std::mutex> lock(myMutex);
    if (aState == HGE_TITLE)
    {
        // Null becomes an empty title, since a string cannot be assigned from a null pointer.
        myTitle = aValue != nullptr ? aValue : "";
    }
}

bool EngineStates::Get(hgeBoolState aState) const
{
    std::lock_guard<std::mutex> lock(myMutex);
    switch (aState)
    {
    case HGE_WINDOWED:
        return myIsWindowed;
    case HGE_HIDEMOUSE:
        return myHideMouse;
    case HGE_SHOWSPLASH:
        return myShowSplash;
    case HGE_USESOUND:
        return myUseSound;
    case HGE_TEXTUREFILTER:
        return myTextureFilter;
    case HGE_VSYNC:
        return myVsync;
    case HGE_TEXTURECOMPRESSION:
        return myTextureCompression;
    case HGE_DRAWCHANGES:
        return myDrawChanges;
    }
    // Reached by a state with no case above, which Set ignores as well.
    return false;
}

int EngineStates::Get(hgeIntState aState) const
{
    std::lock_guard<std::mutex> lock(myMutex);
    switch (aState)
    {
    case HGE_SCREENWIDTH:
        return myScreenWidth;
    case HGE_SCREENHEIGHT:
        return myScreenHeight;
    case HGE_SCREENBPP:
        return myScreenBpp;
    }
    return 0;
}

const char* EngineStates::Get(hgeStringState aState) const
{
    std::lock_guard<std::mutex> lock(myMutex);
    // String states other than the title read as "", so the caller gets a pointer it can read
    // without a null check.
    return aState == HGE_TITLE ? myTitle.c_str() : "";
}
