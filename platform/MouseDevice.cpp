#include "MouseDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform
{
MouseDevice& MouseDevice::System()
{
    static MouseDevice mouse;
    return mouse;
}

MouseDevice::MouseDevice()
{
    Reset();
}

void MouseDevice::Reset()
{
    myFollowsPointer = false;
    myHasFocus = true;
    myScreenWidth = 0.0f;
    myScreenHeight = 0.0f;
    myRelativeX = 0;
    myRelativeY = 0;
    myPointerX = 0.0f;
    myPointerY = 0.0f;
    myReportedX = 0.0f;
    myReportedY = 0.0f;
    myWheel = 0;
    for (int i = 0; i < NR_OF_BUTTONS; ++i)
    {
        myIsDown[i] = false;
        myWentDown[i] = false;
    }
    myHasHeldMotion = false;
    myHeldRelativeX = 0;
    myHeldRelativeY = 0;
    myHeldPointerX = 0.0f;
    myHeldPointerY = 0.0f;
}

bool MouseDevice::IsPressUnread() const
{
    for (int i = 0; i < NR_OF_BUTTONS; ++i)
    {
        if (myWentDown[i])
        {
            return true;
        }
    }
    return false;
}

void MouseDevice::Open(HWND aWindow)
{
    bool followsPointer = false;
    int width = 0;
    int height = 0;
    if (aWindow != nullptr)
    {
        SDL_GetWindowSize(aWindow, &width, &height);
        const bool isFullscreen = (SDL_GetWindowFlags(aWindow) & SDL_WINDOW_FULLSCREEN) != 0;
        followsPointer = !isFullscreen;
        SDL_SetRelativeMouseMode(isFullscreen ? SDL_TRUE : SDL_FALSE);
    }
    std::lock_guard<std::mutex> lock(myMutex);
    Reset();
    myFollowsPointer = followsPointer;
    myScreenWidth = static_cast<float>(width);
    myScreenHeight = static_cast<float>(height);
}

void MouseDevice::SetPointerOrigin(float aX, float aY)
{
    std::lock_guard<std::mutex> lock(myMutex);
    myPointerX = aX;
    myPointerY = aY;
    myReportedX = aX;
    myReportedY = aY;
}

bool MouseDevice::Acquire()
{
    std::lock_guard<std::mutex> lock(myMutex);
    return myHasFocus;
}

bool MouseDevice::GetDeviceState(MouseDeviceState& aState)
{
    std::lock_guard<std::mutex> lock(myMutex);
    if (!myHasFocus)
    {
        return false;
    }
    if (myFollowsPointer)
    {
        // Whole pixels only; a fraction left over is reported with a later read.
        aState.myX = static_cast<int>(std::lround(myPointerX - myReportedX));
        aState.myY = static_cast<int>(std::lround(myPointerY - myReportedY));
        myReportedX += static_cast<float>(aState.myX);
        myReportedY += static_cast<float>(aState.myY);
    }
    else
    {
        aState.myX = myRelativeX;
        aState.myY = myRelativeY;
    }
    myRelativeX = 0;
    myRelativeY = 0;
    aState.myWheel = myWheel;
    myWheel = 0;
    for (int i = 0; i < NR_OF_BUTTONS; ++i)
    {
        aState.myButtons[i] = (myIsDown[i] || myWentDown[i]) ? 0x80 : 0x00;
        myWentDown[i] = false;
    }
    if (myHasHeldMotion)
    {
        myRelativeX = myHeldRelativeX;
        myRelativeY = myHeldRelativeY;
        myPointerX = myHeldPointerX;
        myPointerY = myHeldPointerY;
        myHasHeldMotion = false;
        myHeldRelativeX = 0;
        myHeldRelativeY = 0;
    }
    return true;
}

void MouseDevice::HandleMotion(int aX, int aY, int aRelativeX, int aRelativeY)
{
    std::lock_guard<std::mutex> lock(myMutex);
    // The system pointer is followed also while the window lacks the focus, so that the game's
    // pointer meets it again with the first read after the focus came back. Held to the same range as the
    // game's pointer: outside the window (while a button is held) the system pointer runs on, the game's
    // stops at the edge, and both must meet again when it comes back.
    const float pointerX = std::min(std::max(static_cast<float>(aX), 0.0f), myScreenWidth);
    const float pointerY = std::min(std::max(static_cast<float>(aY), 0.0f), myScreenHeight);
    if (IsPressUnread())
    {
        myHasHeldMotion = true;
        if (myHasFocus)
        {
            myHeldRelativeX += aRelativeX;
            myHeldRelativeY += aRelativeY;
        }
        myHeldPointerX = pointerX;
        myHeldPointerY = pointerY;
        return;
    }
    if (myHasFocus)
    {
        myRelativeX += aRelativeX;
        myRelativeY += aRelativeY;
    }
    myPointerX = pointerX;
    myPointerY = pointerY;
}

void MouseDevice::HandleButton(int aButton, bool aIsDown)
{
    if (aButton < 0 || aButton >= NR_OF_BUTTONS)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(myMutex);
    if (aIsDown && !myIsDown[aButton])
    {
        myWentDown[aButton] = true;
    }
    myIsDown[aButton] = aIsDown;
}

void MouseDevice::HandleWheel(int aAmount)
{
    std::lock_guard<std::mutex> lock(myMutex);
    myWheel += aAmount;
}

void MouseDevice::HandleFocus(bool aHasFocus)
{
    std::lock_guard<std::mutex> lock(myMutex);
    if (aHasFocus && !myHasFocus)
    {
        // Captured mode reports no movement made while the focus was elsewhere, and no press.
        myRelativeX = 0;
        myRelativeY = 0;
        for (int i = 0; i < NR_OF_BUTTONS; ++i)
        {
            myWentDown[i] = false;
        }
        // With the press gone the pointer is simply where it went.
        if (myHasHeldMotion)
        {
            myPointerX = myHeldPointerX;
            myPointerY = myHeldPointerY;
            myHasHeldMotion = false;
            myHeldRelativeX = 0;
            myHeldRelativeY = 0;
        }
    }
    myHasFocus = aHasFocus;
}
} // namespace platform
