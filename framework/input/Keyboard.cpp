/*
 * Turns raw device samples into key messages. Poll compares each sample with the one before it and
 * latches new presses in myKeys. BuildMessages later consumes those latches and appends to
 * myMessages, which it does not empty itself.
 */
#include "input/Keyboard.h"

#include "messaging/MessageType.h"

Keyboard::Keyboard(platform::KeyboardDevice* aDevice) : myDevice(aDevice)
{
    myMessages.Init(100, 100);
    for (int i = 0; i < NR_OF_KEYS; ++i)
    {
        myKeys[i] = KeyState{false, false, false};
        myDownTable[i] = 0;
        myDeviceState[i] = 0;
    }
}

void Keyboard::Poll()
{
    if (!myDevice->GetDeviceState(myDeviceState))
    {
        myDevice->Acquire();
        return;
    }
    for (int i = 0; i < NR_OF_KEYS; ++i)
    {
        KeyState& key = myKeys[i];
        // Saved before myIsDown is overwritten; otherwise the two would always match and no press
        // would be seen.
        key.myWasDown = key.myIsDown;
        key.myIsDown = (myDeviceState[i] & 0x80) != 0;
        myDownTable[i] = key.myIsDown ? 1 : 0;
        if (key.myIsDown && !key.myWasDown)
        {
            key.myIsPressed = true;
        }
    }
}

void Keyboard::BuildMessages()
{
    for (int i = 0; i < NR_OF_KEYS; ++i)
    {
        KeyState& key = myKeys[i];
        if (key.myIsPressed)
        {
            // One message per latch: holding the key adds no more, and a tap released before this
            // call still counts.
            key.myIsPressed = false;
            Message pressed(KEY_PRESSED);
            pressed.Set("Key", i);
            myMessages.Add(pressed);
        }
    }
    Message state(KEYBOARD_STATE);
    state.Set("Keys", myDownTable);
    myMessages.Add(state);
}
