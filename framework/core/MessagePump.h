#pragma once
// The program's main loop, run by WinMain on the main thread: every waiting window event is
// handled first (the input devices are fed, the focus followed); only when none waits is the
// system cursor hidden again over the active game window and one frame run. The quit request
// (the window was closed) ends the loop even while states remain, and so does a frame that
// answers false (no state left).
#include "HGE.h"

#include <functional>

namespace platform
{
class EventPump;
}

// Returns the number of frames run.
int RunMessagePump(platform::EventPump& aPump, HWND aWindow, const std::function<bool()>& aFrame);
