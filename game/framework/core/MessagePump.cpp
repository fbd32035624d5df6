#include "core/MessagePump.h"

#include "EventPump.h"

#include <thread>

int RunMessagePump(platform::EventPump& aPump, HWND aWindow, const std::function<bool()>& aFrame)
{
    int nrOfFrames = 0;
    for (;;)
    {
        bool isQuit = false;
        if (aPump.PeekEvent(isQuit))
        {
            if (isQuit)
            {
                return nrOfFrames;
            }
            continue;
        }
        aPump.HideCursorOverActiveWindow(aWindow);
        ++nrOfFrames;
        if (!aFrame())
        {
            return nrOfFrames;
        }
        // A frame returns at once while the render thread is still drawing the last one; let the
        // other threads have the core meanwhile.
        std::this_thread::yield();
    }
}
