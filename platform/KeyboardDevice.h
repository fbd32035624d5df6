#pragma once
// The system keyboard as the game's input poll thread reads it: a table of 256 bytes by key
// code (KeyCodes.h), bit 7 set while the key is down. The SDL event pump (EventPump, main
// thread) feeds it; the poll thread reads it with GetDeviceState, under one lock. A key that
// went down and up again before the next read is reported down once, so a quick tap between
// two samples is not lost.
#include "HGE.h"
#include "KeyCodes.h"

#include <mutex>

namespace platform
{
class KeyboardDevice
{
public:
    // The process's keyboard.
    static KeyboardDevice& System();

    // Main thread. Binds the device to the game window and forgets every key seen before.
    void Open(HWND aWindow);

    // Any thread. True while the window has the input focus.
    bool Acquire();
    // Any thread. Copies the key table; false, and nothing copied, while the window lacks the focus.
    bool GetDeviceState(unsigned char (&aKeys)[NR_OF_KEY_CODES]);
    // Any thread. Whether the key of aKeyCode is down at this moment, as the events pumped so far
    // left it; false while the window lacks the focus. Takes no latched press away from the poll
    // thread's reads.
    bool IsKeyDown(int aKeyCode);

    // Main thread, from the event pump: an SDL scan code went down or up. Keys with no code are
    // ignored, and so are the repeats of a held key.
    void HandleKey(int aSdlScancode, bool aIsDown);
    void HandleFocus(bool aHasFocus);

private:
    KeyboardDevice();

    void Reset();

    std::mutex myMutex;
    bool myHasFocus;
    bool myIsDown[NR_OF_KEY_CODES];
    bool myWentDown[NR_OF_KEY_CODES];
};
} // namespace platform
