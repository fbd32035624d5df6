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

bool MouseDevice::PendingRead::HasPress() const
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

bool MouseDevice::PendingRead::ReportsDown(int aButton) const
{
    return myIsDown[aButton] || myWentDown[aButton];
}

void MouseDevice::Reset()
{
    myFollowsPointer = false;
    myHasFocus = true;
    myScreenWidth = 0.0f;
    myScreenHeight = 0.0f;
    myReportedX = 0.0f;
    myReportedY = 0.0f;
    myWheel = 0;
    myPendingReads.clear();
    myPendingReads.push_back(PendingRead{0, 0, 0.0f, 0.0f, {}, {}});
    for (int i = 0; i < NR_OF_BUTTONS; ++i)
    {
        myLastReportedDown[i] = false;
    }
}

MouseDevice::PendingRead MouseDevice::PendingRead::Following() const
{
    PendingRead next = *this;
    next.myRelativeX = 0;
    next.myRelativeY = 0;
    for (int i = 0; i < NR_OF_BUTTONS; ++i)
    {
        next.myWentDown[i] = false;
    }
    return next;
}

MouseDevice::PendingRead& MouseDevice::AppendRead()
{
    if (static_cast<int>(myPendingReads.size()) < MAX_NR_OF_PENDING_READS)
    {
        myPendingReads.push_back(myPendingReads.back().Following());
    }
    return myPendingReads.back();
}

MouseDevice::PendingRead& MouseDevice::OpenReadAfterPress()
{
    return myPendingReads.back().HasPress() ? AppendRead() : myPendingReads.back();
}

bool MouseDevice::IsReportedDownBeforeLastRead(int aButton) const
{
    const std::size_t count = myPendingReads.size();
    return count > 1 ? myPendingReads[count - 2].ReportsDown(aButton) : myLastReportedDown[aButton];
}

void MouseDevice::DropUnreadPresses()
{
    const PendingRead last = myPendingReads.back().Following();
    myPendingReads.clear();
    myPendingReads.push_back(last);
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
    for (PendingRead& read : myPendingReads)
    {
        read.myPointerX = aX;
        read.myPointerY = aY;
    }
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
    PendingRead& read = myPendingReads.front();
    if (myFollowsPointer)
    {
        // Whole pixels only; a fraction left over is reported with a later read.
        aState.myX = static_cast<int>(std::lround(read.myPointerX - myReportedX));
        aState.myY = static_cast<int>(std::lround(read.myPointerY - myReportedY));
        myReportedX += static_cast<float>(aState.myX);
        myReportedY += static_cast<float>(aState.myY);
    }
    else
    {
        aState.myX = read.myRelativeX;
        aState.myY = read.myRelativeY;
    }
    aState.myWheel = myWheel;
    myWheel = 0;
    for (int i = 0; i < NR_OF_BUTTONS; ++i)
    {
        myLastReportedDown[i] = read.ReportsDown(i);
        aState.myButtons[i] = myLastReportedDown[i] ? 0x80 : 0x00;
    }
    if (myPendingReads.size() > 1)
    {
        myPendingReads.pop_front();
    }
    else
    {
        read = read.Following();
    }
    return true;
}

void MouseDevice::HandleMotion(int aX, int aY, int aRelativeX, int aRelativeY)
{
    std::lock_guard<std::mutex> lock(myMutex);
    PendingRead& read = OpenReadAfterPress();
    if (myHasFocus)
    {
        read.myRelativeX += aRelativeX;
        read.myRelativeY += aRelativeY;
    }
    // The system pointer is followed also while the window lacks the focus, so that the game's
    // pointer meets it again with the first read after the focus came back. Held to the same range as the
    // game's pointer: outside the window (while a button is held) the system pointer runs on, the game's
    // stops at the edge, and both must meet again when it comes back.
    read.myPointerX = std::min(std::max(static_cast<float>(aX), 0.0f), myScreenWidth);
    read.myPointerY = std::min(std::max(static_cast<float>(aY), 0.0f), myScreenHeight);
}

void MouseDevice::HandleButton(int aButton, bool aIsDown)
{
    if (aButton < 0 || aButton >= NR_OF_BUTTONS)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(myMutex);
    PendingRead* read = &myPendingReads.back();
    if (aIsDown && !read->myIsDown[aButton])
    {
        if (!read->myWentDown[aButton] && IsReportedDownBeforeLastRead(aButton))
        {
            // Pressed again after a read that reports it down: the read so far reports it up,
            // and the press goes into one of its own, where the pointer is now.
            read = &AppendRead();
        }
        read->myWentDown[aButton] = true;
    }
    read->myIsDown[aButton] = aIsDown;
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
        // Captured mode reports no movement made while the focus was elsewhere, and no press;
        // with the presses gone the pointer is simply where it went.
        DropUnreadPresses();
    }
    myHasFocus = aHasFocus;
}
} // namespace platform
