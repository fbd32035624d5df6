#pragma once
// The game's keyboard: the down state of every key by key code (platform/KeyCodes.h) and the
// presses latched since the last frame. The input poll thread calls Poll about once a
// millisecond; once a frame the InputHandler, on the main thread and never during a sample,
// turns the state into KEY_PRESSED and KEYBOARD_STATE messages with BuildMessages.
#include "KeyboardDevice.h"
#include "containers/GrowingArray.h"
#include "containers/StaticArray.h"
#include "messaging/Message.h"

struct KeyState
{
    bool myIsDown;
    bool myWasDown;
    // Set when the key goes down, cleared when the press has been reported.
    bool myIsPressed;
};

class Keyboard
{
public:
    static const int NR_OF_KEYS = platform::NR_OF_KEY_CODES;

    explicit Keyboard(platform::KeyboardDevice* aDevice);

    // Poll thread: one sample of the device.
    void Poll();
    // Main thread: a KEY_PRESSED per key pressed since the last call, by ascending code, then
    // one KEYBOARD_STATE with the down table.
    void BuildMessages();

    GrowingArray<Message>& GetMessages() { return myMessages; }
    const KeyState& GetKey(int aKeyCode) const { return myKeys[aKeyCode]; }

private:
    platform::KeyboardDevice* myDevice;
    StaticArray<KeyState, NR_OF_KEYS> myKeys;
    GrowingArray<Message> myMessages;
    // 1 where the key is down, 0 where it is up; what KEYBOARD_STATE carries as "Keys".
    unsigned char myDownTable[NR_OF_KEYS];
    unsigned char myDeviceState[NR_OF_KEYS];
};
