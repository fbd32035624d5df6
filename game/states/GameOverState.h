#pragma once
// The menu shown when a scene is lost: the text the restart-level event chose, decorations, the
// buttons of "Data\Menu\GameOverMenu.xml", its own cursor and its own music. The event pushes it
// above the campaign state while a message is being delivered; the campaign and its scene are
// then neither updated nor drawn. "continue" asks the campaign to play the scene again, "exit" to
// leave for the main menu (EXIT_LEVEL), after the game-over music has been stopped. While it is
// open no mouse click or button state reaches the scene beneath; the mouse position and the keys
// pass. Owned by the state stack; every game over makes a new one, which reads the file again.
// Main thread.
#include "containers/GrowingArray.h"
#include "core/State.h"

#include <string>

class GameContext;
class MenuButtonList;
class MouseIcon;
struct Decal;

class GameOverState : public State
{
public:
    GameOverState(GameContext* aContext, const std::string& aText);
    // Unsubscribes unless the post office is locked.
    ~GameOverState() override;

    GameOverState(const GameOverState&) = delete;
    GameOverState& operator=(const GameOverState&) = delete;

    // True for MOUSE_POSITION, false for clicks and button states.
    bool ReceiveMessage(Message aMessage) override;
    // Reads the file on the first update; false closes the menu.
    bool Update(const float& aDeltaTime) override;
    // False: the lost scene is not drawn.
    bool Render() override;

    // Stops every sound, reads the file, starts the music.
    void Init();
    void PlayMusic();

    const std::string& GetText() const { return myText; }
    bool IsInitialised() const { return myIsInitialised; }
    MenuButtonList* GetButtons() { return myButtons; }
    const GrowingArray<Decal*>& GetDecals() const { return myDecals; }
    const std::string& GetMusicPath() const { return myMusicPath; }

private:
    // Closes the menu after posting EXIT_LEVEL {aKey: true}.
    void LeaveWith(const char* aKey);

    GameContext* myContext;
    std::string myMusicPath;
    MenuButtonList* myButtons;
    MouseIcon* myMouseIcon;
    bool myIsInitialised;
    std::string myText;
    GrowingArray<Decal*> myDecals;
};
