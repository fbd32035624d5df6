#pragma once
// One squad member's portrait in the battle HUD: an animated button that selects its character
// when clicked (through the character-switch callback in functor slot 4) and announces the new
// active character. It shows a selection frame, is drawn dark while it is locked (another member
// is busy acting), and turns to the fallen picture for good once its character dies. A click on
// it never reaches the map, alive or dead; while it is locked or outside the players' turn clicks
// pass on untouched.
//
// Built by the GuiBuilder from the "Character-Portrait-..." descriptions (gui-type 2) and owned by
// the GuiManager. Main thread.
#include "widgets/Button.h"

class Animation;
class hgeSprite;

class CharacterPortrait : public Button
{
public:
    static constexpr const char* FRAME_ON_PATH = "Data\\Gui\\SpriteImages\\Hud_Char-Frame-on.dds";
    static constexpr const char* FRAME_PATH = "Data\\Gui\\SpriteImages\\Hud_Char-Frame.dds";
    static constexpr int ANIMATION_FPS = 24;
    static constexpr unsigned LOCKED_COLOUR = 0xFF202020;

    explicit CharacterPortrait(GameContext* aContext);
    ~CharacterPortrait() override;

    bool ReceiveMessage(Message aMessage) override;
    bool Render() override;
    // The mouse subscriptions, the selection and death messages, then the animation.
    bool Init() override;
    void Update(const float& aDeltaTime) override;

    int myCharacterId;
    bool myIsSelected;
    hgeSprite* myFrameOnSprite;
    hgeSprite* myFrameSprite;
    Animation* myAnimation;
    hgeSprite* myDeadSprite;
    bool myIsDead;
    bool myIsLocked;

private:
    // Selects the character through the callback and tells the HUD who is active now.
    void Select();
};
