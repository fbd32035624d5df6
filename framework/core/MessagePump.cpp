#include "core/MessagePump.h"

#include "EventPump.h"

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
        // The frame itself rests until the render thread has taken the last one, so the loop
        // needs no pause of its own.
        if (!aFrame())
        {
            return nrOfFrames;
        }
    }
}
