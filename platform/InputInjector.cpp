/*
 * Turns each request into a zeroed SDL_Event, fills in the fields for its type and hands it to
 * Push, which stamps the time and queues it. Both key methods end in PushKey, one starting from an
 * SDL key name and the other from a game key code. Calls share no changing state, apart from the
 * event type that Neutral registers on first use.
 */
#include "InputInjector.h"

#include "Assert.h"
#include "KeyCodes.h"

#include <SDL.h>

namespace platform
{
namespace
{
void Push(SDL_Event& aEvent)
{
    aEvent.common.timestamp = SDL_GetTicks();
    const int result = SDL_PushEvent(&aEvent);
    // SDL_PushEvent also returns 0 when an event filter drops the event, so a filtered event trips
    // this too.
    ASSERT(result == 1 && "Could not put an event on the queue");
}

void PushKey(SDL_Scancode aScancode, bool aIsDown)
{
    SDL_Event event = {};
    event.type = aIsDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = aIsDown ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = aScancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(aScancode);
    Push(event);
}
} // namespace

void InputInjector::MouseMotion(int aX, int aY, int aRelativeX, int aRelativeY)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = aX;
    event.motion.y = aY;
    event.motion.xrel = aRelativeX;
    event.motion.yrel = aRelativeY;
    Push(event);
}

void InputInjector::MouseButton(int aButton, bool aIsDown)
{
    // Indexed by the game's order, which differs from SDL's: button 1 is right here, while SDL
    // numbers the middle button 2.
    static const Uint8 SDL_BUTTONS[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    ASSERT(aButton >= 0 && aButton < 3 && "No such mouse button");
    SDL_Event event = {};
    event.type = aIsDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTONS[aButton];
    event.button.state = aIsDown ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    Push(event);
}

void InputInjector::Key(const char* aKeyName, bool aIsDown)
{
    const SDL_Scancode scancode = SDL_GetScancodeFromName(aKeyName);
    ASSERT(scancode != SDL_SCANCODE_UNKNOWN && "No key of that name");
    PushKey(scancode, aIsDown);
}

void InputInjector::KeyCode(int aKeyCode, bool aIsDown)
{
    const int scancode = ScancodeFromKeyCode(aKeyCode);
    ASSERT(scancode != SDL_SCANCODE_UNKNOWN && "No key gives that code");
    PushKey(static_cast<SDL_Scancode>(scancode), aIsDown);
}

void InputInjector::FocusChange(bool aHasFocus)
{
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = aHasFocus ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Push(event);
}

void InputInjector::Quit()
{
    SDL_Event event = {};
    event.type = SDL_QUIT;
    Push(event);
}

void InputInjector::Neutral()
{
    // Registered once and reused, since each registration uses up one of SDL's limited user event
    // numbers.
    static const Uint32 NEUTRAL_TYPE = SDL_RegisterEvents(1);
    SDL_Event event = {};
    event.type = NEUTRAL_TYPE;
    Push(event);
}
} // namespace platform
