#pragma once
// The pause menu over a running scene: a panel, the buttons of "Data\Menu\PauseMenu.xml" and its
// own cursor. The scene opens it (its pause button or the Escape key) and pushes it above the
// campaign state, which is then no longer updated but still drawn beneath it. "continue" and
// Escape close it; "exit" also stops every sound and asks the campaign to leave for the main
// menu. While it is open it keeps mouse clicks, mouse button states and key presses from the
// scene, letting the mouse position through.
//
// It is created while a message is being delivered (the scene's Escape is a KEY_PRESSED) and
// subscribes to that same type at once: the post office adds a subscription made during a send
// when the send is over, so that Escape does not reach it and close it again. Owned by the state
// stack; every opening makes a new one, which reads the file again. Main thread.
#include "containers/Vector2.h"
#include "core/State.h"

class GameContext;
class MenuButtonList;
class MouseIcon;
class hgeSprite;

class PauseMenuState : public State
{
public:
    explicit PauseMenuState(GameContext* aContext);
    // Unsubscribes unless the post office is locked.
    ~PauseMenuState() override;

    PauseMenuState(const PauseMenuState&) = delete;
    PauseMenuState& operator=(const PauseMenuState&) = delete;

    // MOUSE_POSITION goes on; clicks, button states and key presses stop here. Escape closes.
    bool ReceiveMessage(Message aMessage) override;
    // Reads the file on the first update; false closes the menu.
    bool Update(const float& aDeltaTime) override;
    // True: the scene beneath is drawn too.
    bool Render() override;

    void Init();

    bool IsOpen() const { return myIsOpen; }
    bool IsInitialised() const { return myIsInitialised; }
    MenuButtonList* GetButtons() { return myButtons; }

private:
    GameContext* myContext;
    MenuButtonList* myButtons;
    MouseIcon* myMouseIcon;
    bool myIsInitialised;
    hgeSprite* myBackgroundSprite;
    Vector2<float> myBackgroundPosition;
    int myBackgroundDepth;
    bool myIsOpen;
};
