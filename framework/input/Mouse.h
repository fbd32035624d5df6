#pragma once
// The game's mouse: the pointer position in screen pixels, held to the screen, and the three
// buttons with their latched clicks. The input poll thread calls Poll about once a
// millisecond; once a frame the InputHandler, on the main thread and never during a sample,
// turns the state into the mouse messages with BuildMessages and takes them from
// GetMessages.
#include "MouseDevice.h"
#include "containers/GrowingArray.h"
#include "containers/StaticArray.h"
#include "containers/Vector2.h"
#include "messaging/Message.h"

struct MouseButton
{
    int myIndex;
    bool myIsDown;
    bool myWasDown;
    // Set when the button goes down, cleared when the click has been reported.
    bool myIsClicked;
    Vector2<float> myClickPosition;
};

class Mouse
{
public:
    static const int NR_OF_BUTTONS = 3;

    Mouse(platform::MouseDevice* aDevice, float aScreenWidth, float aScreenHeight);

    // Poll thread: one sample of the device.
    void Poll();
    // Main thread: per button a MOUSE_BUTTON_STATE and, after a press, a MOUSE_CLICK; then
    // the MOUSE_POSITION.
    void BuildMessages();

    GrowingArray<Message>& GetMessages() { return myMessages; }
    const Vector2<float>& GetPosition() const { return myPosition; }
    const MouseButton& GetButton(int aIndex) const { return myButtons[aIndex]; }

private:
    void ClampPosition();
    void UpdateButton(MouseButton& aButton, unsigned char aState);

    StaticArray<MouseButton, NR_OF_BUTTONS> myButtons;
    GrowingArray<Message> myMessages;
    Vector2<float> myPosition;
    Vector2<float> myScreenSize;
    platform::MouseDevice* myDevice;
    platform::MouseDeviceState myState;
};
