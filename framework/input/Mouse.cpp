/*
 * Accumulates relative device movement into a pointer position and turns button samples into
 * clicks. Poll moves and clamps the pointer first, then looks for new presses, so a click is
 * stamped with an on-screen position. BuildMessages reports the latest state and consumes the
 * latched clicks.
 */
#include "input/Mouse.h"

#include "messaging/MessageType.h"

namespace
{
// Indexed like myButtons and the device's button array, so the order matters; receivers get these
// texts as "Button".
const char* const BUTTON_NAMES[Mouse::NR_OF_BUTTONS] = {"LEFT", "RIGHT", "MIDDLE"};
}

Mouse::Mouse(platform::MouseDevice* aDevice, float aScreenWidth, float aScreenHeight)
    : myPosition(512.0f, 384.0f), myScreenSize(aScreenWidth, aScreenHeight), myDevice(aDevice), myState()
{
    myMessages.Init(10, 10);
    for (int i = 0; i < NR_OF_BUTTONS; ++i)
    {
        myButtons[i] = MouseButton{i, false, false, false, Vector2<float>()};
    }
    myDevice->SetPointerOrigin(myPosition.x, myPosition.y);
}

void Mouse::Poll()
{
    if (!myDevice->GetDeviceState(myState))
    {
        // The window lost the foreground: everything keeps its last state until it is back.
        myDevice->Acquire();
        return;
    }
    myPosition.x += static_cast<float>(myState.myX);
    myPosition.y += static_cast<float>(myState.myY);
    ClampPosition();
    for (int i = 0; i < NR_OF_BUTTONS; ++i)
    {
        MouseButton& button = myButtons[i];
        UpdateButton(button, myState.myButtons[i]);
        if (button.myIsDown && !button.myWasDown)
        {
            // A second press before the next BuildMessages overwrites the position, leaving one
            // click at the later place.
            button.myIsClicked = true;
            button.myClickPosition = myPosition;
        }
    }
}

void Mouse::BuildMessages()
{
    for (int i = 0; i < NR_OF_BUTTONS; ++i)
    {
        MouseButton& button = myButtons[i];
        Message state(MOUSE_BUTTON_STATE);
        state.Set("Button", std::string(BUTTON_NAMES[i]));
        state.Set("IsDown", button.myIsDown);
        myMessages.Add(state);
        // After a quick tap the state above says up, yet the click still follows.
        if (button.myIsClicked)
        {
            button.myIsClicked = false;
            Message click(MOUSE_CLICK);
            click.Set("Button", std::string(BUTTON_NAMES[i]));
            click.Set("Position", button.myClickPosition);
            myMessages.Add(click);
        }
    }
    Message position(MOUSE_POSITION);
    position.Set("Position", myPosition);
    myMessages.Add(position);
}

void Mouse::ClampPosition()
{
    // Overshoot is dropped, not remembered: with width 1024, x 1020 moved by 10 becomes 1024, and
    // a move back by 1 gives 1023.
    if (myPosition.x < 0.0f)
    {
        myPosition.x = 0.0f;
    }
    else if (myPosition.x > myScreenSize.x)
    {
        myPosition.x = myScreenSize.x;
    }
    if (myPosition.y < 0.0f)
    {
        myPosition.y = 0.0f;
    }
    else if (myPosition.y > myScreenSize.y)
    {
        myPosition.y = myScreenSize.y;
    }
}

void Mouse::UpdateButton(MouseButton& aButton, unsigned char aState)
{
    // The old state must be kept first, since Poll finds a press by comparing the two.
    aButton.myWasDown = aButton.myIsDown;
    aButton.myIsDown = (aState & 0x80) != 0;
}
