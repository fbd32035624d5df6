#pragma once
// One choice of a menu ("play", "credits", "exit", "continue"): a button with a name that swells
// and shrinks while the mouse is over it, is pressed by a click of any mouse button on it (with
// the same generous margin as the hover test), plays its click sound and then fades out. Its
// MenuButtonList animates it; the menu state that read it from its menu file owns it, draws it
// through the list and deletes it. It subscribes to the mouse at priority 1, before every other
// receiver, and never keeps a message from them. Main thread.
#include "widgets/Button.h"

#include <string>

class GameContext;

class MenuButton : public Button
{
public:
    static constexpr int Z_VALUE = 5600000;
    static constexpr float FADE_SPEED = 500.0f;

    explicit MenuButton(GameContext* aContext);
    // Unsubscribes unless the post office is locked.
    ~MenuButton() override;

    // MOUSE_POSITION: hovered or normal, unless pressed. MOUSE_CLICK on the button: the click
    // sound, and pressed for good. Always true.
    bool ReceiveMessage(Message aMessage) override;
    // The sprite at the position, scaled by the pulse, its alpha following the fade. True.
    bool Render() override;
    // Menu buttons subscribe in their constructor; nothing to do.
    bool Init() override { return true; }

    std::string GetName() const { return myName; }
    void SetName(const std::string& aName) { myName = aName; }

    // BUTTON_HOVERED, BUTTON_PRESSED or BUTTON_NORMAL.
    int myMenuState;
    std::string myName;
    float myMenuScale;
    // Alpha lost per second while fading out.
    float myFadeSpeed;
    float myMenuPulsePhase;
    // 0 to 255.
    float myAlpha;
};
