#pragma once
// The choices of one menu, in menu order, and their animation: hovered buttons pulse, the others
// ease back to their normal size; once one is clicked only that one moves on, pulsing while it
// fades out, and when it has faded Update answers false so that the menu acts on its name. The
// menu state that owns the list creates the buttons, adds them, and deletes them
// (DeleteButtons) when it leaves; the list never deletes a button by itself. Main thread.
#include "containers/GrowingArray.h"

class GameContext;
class MenuButton;

class MenuButtonList
{
public:
    explicit MenuButtonList(GameContext* aContext);

    // One frame of animation with the context's frame time. False once the clicked button has
    // faded out; the button is then GetSelected.
    bool Update();
    // Every button, in list order. True.
    bool Render();
    // Every button back to its first look: normal, full size, opaque, not pulsing.
    void Reset();

    void Add(MenuButton* aButton) { myButtons.Add(aButton); }
    // Deletes every button; the list is empty afterwards.
    void DeleteButtons() { myButtons.DeleteAll(); }
    // The button at the selected index; only meaningful after Update answered false.
    MenuButton* GetSelected() { return myButtons[mySelectedIndex]; }
    int GetSelectedIndex() const { return mySelectedIndex; }
    int Count() const { return myButtons.Count(); }
    MenuButton* operator[](int aIndex) { return myButtons[aIndex]; }

private:
    // One step of the hover pulse of aButton.
    void Pulse(MenuButton* aButton, float aDeltaTime);

    GrowingArray<MenuButton*> myButtons;
    int mySelectedIndex;
    GameContext* myContext;
};
