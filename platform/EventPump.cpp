/*
 * Takes events off SDL's queue, one for each PeekEvent call, and passes motion, buttons, wheel,
 * keys and focus changes to the system mouse and keyboard. A lost window is tested before the
 * queue is read and is reported as a quit for as long as it stays lost. The constructor and
 * destructor pair up on SDL's event subsystem, which SDL counts by reference.
 */
#include "EventPump.h"

#include "KeyboardDevice.h"
#include "MouseDevice.h"
#include "WindowSystemErrors.h"

#include <SDL.h>

namespace platform
{
namespace
{
// The device's button index of an SDL button: 0 left, 1 right, 2 middle, 3 the first extra.
int ButtonIndex(Uint8 aSdlButton)
{
    switch (aSdlButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    default:
        // Other buttons, the second extra one for instance, give -1, which PeekEvent hands to
        // HandleButton unchanged.
        return -1;
    }
}
} // namespace

EventPump::EventPump() : myNrOfHandledEvents(0)
{
    SDL_InitSubSystem(SDL_INIT_EVENTS);
}

EventPump::~EventPump()
{
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool EventPump::PeekEvent(bool& aIsQuit)
{
    // A window destroyed from outside, or a lost connection, ends the game as a close request does.
    aIsQuit = false;
    if (IsWindowLost())
    {
        aIsQuit = true;
        // No event was taken, yet the result is true: a loop that runs until false must also stop
        // on aIsQuit, or it would never end while the window is lost.
        return true;
    }
    SDL_Event event;
    if (SDL_PollEvent(&event) == 0)
    {
        return false;
    }
    ++myNrOfHandledEvents;
    switch (event.type)
    {
    case SDL_QUIT:
        aIsQuit = true;
        break;
    case SDL_MOUSEMOTION:
        MouseDevice::System().HandleMotion(event.motion.x, event.motion.y, event.motion.xrel,
                                           event.motion.yrel);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        MouseDevice::System().HandleButton(ButtonIndex(event.button.button),
                                           event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL:
        MouseDevice::System().HandleWheel(event.wheel.y);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The scancode names the key's place on the keyboard, whatever the layout. Auto-repeat
        // arrives as further SDL_KEYDOWN events and is passed on too.
        KeyboardDevice::System().HandleKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        {
            const bool hasFocus = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            MouseDevice::System().HandleFocus(hasFocus);
            KeyboardDevice::System().HandleFocus(hasFocus);
        }
        break;
    default:
        break;
    }
    return true;
}

void EventPump::HideCursorOverActiveWindow(HWND aWindow)
{
    // SDL_GetKeyboardFocus gives null when no window of the program has the focus, so without the
    // first test a null aWindow would match it.
    if (aWindow != nullptr && SDL_GetKeyboardFocus() == aWindow)
    {
        SDL_ShowCursor(SDL_DISABLE);
    }
}
} // namespace platform
