#pragma once
// The main menu, at the bottom of the state stack for the whole run: GameSetup pushes it first,
// beneath the splash screen. Everything it shows comes from "Data\Menu\Menu.xml": a centred
// background animation, animated decorations, the menu buttons and looping music; it draws its
// own cursor. "play" starts the campaign through the loading state, "credits" plays the credits
// cutscene above the menu, "exit" ends the menu and with it the program. Whenever it becomes the
// top state again it reads its file anew. It also registers the credits cutscene with the
// cutscene handler once, so that a scripted event may start it by its id. Main thread.
#include "containers/GrowingArray.h"
#include "core/State.h"

#include <string>

class Animation;
class GameContext;
class MenuButtonList;
class MouseIcon;
struct Decal;

class MenuState : public State
{
public:
    explicit MenuState(GameContext* aContext);
    ~MenuState() override;

    MenuState(const MenuState&) = delete;
    MenuState& operator=(const MenuState&) = delete;

    // The menu subscribes to nothing itself (its buttons and cursor do); true.
    bool ReceiveMessage(Message aMessage) override;
    // Reads the file when needed, animates, and acts on a chosen button once it has faded.
    // False only for "exit".
    bool Update(const float& aDeltaTime) override;
    // False: nothing lies beneath the menu.
    bool Render() override;

    // Stops every sound, reads the file, starts the music.
    void Init();
    // Stops the music and drops what Init built, so that the next update reads the file again.
    void Leave();
    void PlayMusic();

    bool IsInitialised() const { return myIsInitialised; }
    MenuButtonList* GetButtons() { return myButtons; }
    const GrowingArray<Decal*>& GetDecals() const { return myDecals; }
    Animation* GetBackgroundAnimation() { return myBackgroundAnimation; }
    const std::string& GetMusicPath() const { return myMusicPath; }

private:
    void Act(const std::string& aName);

    Animation* myBackgroundAnimation;
    GameContext* myContext;
    MenuButtonList* myButtons;
    MouseIcon* myMouseIcon;
    bool myIsInitialised;
    GrowingArray<Decal*> myDecals;
    std::string myMusicPath;
    // The id the credits cutscene is registered under with the cutscene handler; empty before.
    std::string myCreditsId;
};
