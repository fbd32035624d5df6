#pragma once
// The system mouse as the game's input poll thread reads it: movement since the last read,
// one unit one pixel, and four button bytes with bit 7 set while the button is down. The SDL
// event pump (EventPump, main thread) feeds it; the poll thread reads it with
// GetDeviceState. It never asks SDL for the mouse state itself, so reading it cannot reset
// anything SDL keeps. One lock guards the state between the two threads.
//
// Full screen, the pointer is captured (SDL's relative mode) and the movement is SDL's raw
// motion. Windowed, the game's pointer follows the system pointer one to one: the movement
// reported is how far the system pointer, held to the screen, has moved since the last read,
// so a game pointer that starts where the device was told it starts lands on the system
// pointer with the first read and stays on it. A press released again before the next read is
// still reported down once, so a quick click between two samples is not lost.
//
// The pump hands over all of a slow frame's events at once, and each press must still be
// reported where it was made. So the events are kept as a queue of reads, each ending at a
// press: movement after a press that no read has reported yet opens the next read, and a button
// pressed again after a read that still reports it down first gets a read of its own that
// reports it up, so that the poll thread sees it go down again. Each read takes the oldest.
#include "HGE.h"

#include <deque>
#include <mutex>

namespace platform
{
struct MouseDeviceState
{
    int myX;
    int myY;
    int myWheel;
    unsigned char myButtons[4]; // 0 left, 1 right, 2 middle, 3 the first extra button
};

class MouseDevice
{
public:
    static const int NR_OF_BUTTONS = 4;

    // The process's mouse.
    static MouseDevice& System();

    // Main thread. Binds the device to the game window and forgets everything seen before: a
    // full-screen window captures the pointer; a windowed one is followed; with no window
    // (tests) the motion events' relative movement is taken as it comes.
    void Open(HWND aWindow);
    // Where the game's pointer starts; the first read in windowed mode moves it from there onto
    // the system pointer.
    void SetPointerOrigin(float aX, float aY);

    // Any thread. True while the window has the input focus.
    bool Acquire();
    // Any thread. The movement since the last successful read and the buttons; false, and
    // nothing taken, while the window lacks the focus.
    bool GetDeviceState(MouseDeviceState& aState);

    // Main thread, from the event pump. aX and aY are the system pointer in the window,
    // aRelativeX and aRelativeY its movement.
    void HandleMotion(int aX, int aY, int aRelativeX, int aRelativeY);
    // aButton 0 left, 1 right, 2 middle, 3 extra.
    void HandleButton(int aButton, bool aIsDown);
    void HandleWheel(int aAmount);
    void HandleFocus(bool aHasFocus);

private:
    // One read's worth of the pump's events: the movement, where the system pointer ended, and
    // the buttons.
    struct PendingRead
    {
        int myRelativeX;
        int myRelativeY;
        float myPointerX;
        float myPointerY;
        bool myIsDown[NR_OF_BUTTONS];
        bool myWentDown[NR_OF_BUTTONS];

        bool HasPress() const;
        bool ReportsDown(int aButton) const;
        // The read after this one before any event: the pointer and the buttons as they are.
        PendingRead Following() const;
    };

    // Reads held back beyond this (no read for a long while, a flood of presses) are folded
    // into the last one.
    static const int MAX_NR_OF_PENDING_READS = 64;

    MouseDevice();

    void Reset();
    // Opens a read after the last one, unless too many are held already; returns the last.
    PendingRead& AppendRead();
    // The read that takes the next events, opened after the last one when that one ends at a
    // press already.
    PendingRead& OpenReadAfterPress();
    // Whether the read before the last pending one (or, with one pending, the last read taken)
    // reports the button down.
    bool IsReportedDownBeforeLastRead(int aButton) const;
    void DropUnreadPresses();

    std::mutex myMutex;
    bool myFollowsPointer;
    bool myHasFocus;
    float myScreenWidth;
    float myScreenHeight;
    float myReportedX;
    float myReportedY;
    int myWheel;
    // Never empty; the front is the next read's, the back takes the pump's events.
    std::deque<PendingRead> myPendingReads;
    bool myLastReportedDown[NR_OF_BUTTONS];
};
} // namespace platform
