#pragma once
// Puts input on SDL's event queue as the system would deliver it, for tests and tools that
// drive the game without a person at the keys. The events go through the EventPump like any
// other; an EventPump must exist (it starts SDL's event queue). Main thread.
namespace platform
{
class InputInjector
{
public:
    // aX, aY: the system pointer in the window; aRelativeX, aRelativeY: its movement.
    static void MouseMotion(int aX, int aY, int aRelativeX, int aRelativeY);
    // aButton 0 left, 1 right, 2 middle.
    static void MouseButton(int aButton, bool aIsDown);
    // aKeyName as SDL names keys: "W", "Escape", "Space", "F11", "Up".
    static void Key(const char* aKeyName, bool aIsDown);
    // The key that gives aKeyCode (KeyCodes.h).
    static void KeyCode(int aKeyCode, bool aIsDown);
    static void FocusChange(bool aHasFocus);
    static void Quit();
    // An event that nothing in the game reacts to.
    static void Neutral();
};
} // namespace platform
