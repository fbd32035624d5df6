#pragma once
// The main menu, at the bottom of the state stack for the whole run: Game pushes it first,
// beneath the splash screen. For now it shows the game's title and ends the program on
// Escape (its Update returns false, the stack runs empty and WinMain leaves its loop), with the
// game's own mouse cursor; the menu with its buttons comes with the front-end module. Main thread.
#include "app/State.h"

class GameContext;
class MouseIcon;

class MenuState : public State
{
public:
    explicit MenuState(GameContext* aContext);
    ~MenuState() override;

    // KEY_PRESSED: Escape, while the menu is the top state, asks to quit. Always true.
    bool ReceiveMessage(Message aMessage) override;
    // False once quitting was asked for.
    bool Update(const float& aDeltaTime) override;
    // Queues the title; false: it is the bottom state anyway.
    bool Render() override;

private:
    GameContext* myContext;
    // Owned; every menu state draws a cursor of its own.
    MouseIcon* myMouseIcon;
    bool myIsQuitting;
};
