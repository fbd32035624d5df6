#pragma once
// The program's message pump over SDL's event queue, run by WinMain on the main thread: it
// takes the waiting events one at a time, feeds the system mouse and keyboard (MouseDevice,
// KeyboardDevice) that the input poll thread samples, follows the window's focus, and reports
// the quit request (the window was closed). WinMain handles every waiting event before it runs
// the next frame.
#include "HGE.h"

namespace platform
{
class EventPump
{
public:
    EventPump();
    ~EventPump();

    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Takes one waiting event and handles it; false when none was waiting. aIsQuit tells
    // whether the event was the quit request.
    bool PeekEvent(bool& aIsQuit);

    // Hides the system cursor when aWindow is the window with the input focus.
    void HideCursorOverActiveWindow(HWND aWindow);

    // Events taken so far.
    int GetNrOfHandledEvents() const { return myNrOfHandledEvents; }

private:
    int myNrOfHandledEvents;
};
} // namespace platform
