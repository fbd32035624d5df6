/*
 * Keeps two flags for each key code: the current state, and a latch set by a fresh press.
 * HandleKey and HandleFocus write them from events; GetDeviceState merges both and clears the
 * latch, while IsKeyDown looks at the current state alone.
 */
#include "KeyboardDevice.h"

namespace platform
{
KeyboardDevice& KeyboardDevice::System()
{
    static KeyboardDevice keyboard;
    return keyboard;
}

KeyboardDevice::KeyboardDevice()
{
    Reset();
}

// Takes no lock: Open already holds the mutex, which is not recursive.
void KeyboardDevice::Reset()
{
    myHasFocus = true;
    for (int i = 0; i < NR_OF_KEY_CODES; ++i)
    {
        myIsDown[i] = false;
        myWentDown[i] = false;
    }
}

void KeyboardDevice::Open(HWND /*aWindow*/)
{
    std::lock_guard<std::mutex> lock(myMutex);
    Reset();
}

bool KeyboardDevice::Acquire()
{
    std::lock_guard<std::mutex> lock(myMutex);
    return myHasFocus;
}

bool KeyboardDevice::GetDeviceState(unsigned char (&aKeys)[NR_OF_KEY_CODES])
{
    std::lock_guard<std::mutex> lock(myMutex);
    if (!myHasFocus)
    {
        return false;
    }
    for (int i = 0; i < NR_OF_KEY_CODES; ++i)
    {
        // A tap between reads leaves myIsDown false and myWentDown true: this read gives 0x80, the
        // next 0x00.
        aKeys[i] = (myIsDown[i] || myWentDown[i]) ? 0x80 : 0x00;
        myWentDown[i] = false;
    }
    return true;
}

bool KeyboardDevice::IsKeyDown(int aKeyCode)
{
    if (aKeyCode <= 0 || aKeyCode >= NR_OF_KEY_CODES)
    {
        return false;
    }
    std::lock_guard<std::mutex> lock(myMutex);
    return myHasFocus && myIsDown[aKeyCode];
}

void KeyboardDevice::HandleKey(int aSdlScancode, bool aIsDown)
{
    const int keyCode = KeyCodeFromScancode(aSdlScancode);
    if (keyCode <= 0 || keyCode >= NR_OF_KEY_CODES)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(myMutex);
    if (aIsDown && !myIsDown[keyCode])
    {
        myWentDown[keyCode] = true;
    }
    myIsDown[keyCode] = aIsDown;
}

void KeyboardDevice::HandleFocus(bool aHasFocus)
{
    std::lock_guard<std::mutex> lock(myMutex);
    if (aHasFocus && !myHasFocus)
    {
        // Drops only the latched presses; a key whose myIsDown is still set goes on reading as
        // down.
        for (int i = 0; i < NR_OF_KEY_CODES; ++i)
        {
            myWentDown[i] = false;
        }
    }
    myHasFocus = aHasFocus;
}
} // namespace platform
