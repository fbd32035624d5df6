#pragma once
// One button of a squad member's ability row. A click in the players' turn, while the button's
// character is the active one, calls the character's ability-button callback in functor slot 4
// with the character state the button asks for, and on success asks for the "fire" cursor.
// Buttons of weapons that spend moonshine also show the character's moonshine count beside the
// jug of the counter image, and refuse while the count is out, telling the player so with a
// floating text. A click that hits is never passed on to the map.
//
// Built by the GuiBuilder from ADD_CHARACTER_GUI_COMPONENT descriptions (gui-type 7), which each
// player character posts for its three abilities; owned by the GuiManager in that character's
// set, which makes it active and inactive with its character. It starts inactive. Main thread.
#include "widgets/Button.h"

#include <string>

class hgeSprite;

class WeaponButtons : public Button
{
public:
    static constexpr const char* SETTINGS_PATH = "Data\\Gui\\Button\\Weapon Icon\\MoonshineXMlSettings.xml";
    static constexpr const char* COUNTER_SPRITE_PATH = "Data\\Gui\\SpriteImages\\Hud_Special_Counter.dds";
    // What a refused click shows: the floating-text definition, with this text when the
    // definition gives none of its own.
    static constexpr const char* REFUSAL_DEFINITION = "Damage-Scrolling";
    static constexpr const char* REFUSAL_TEXT = "Out of moonshine!";
    // The "fire" cursor.
    static constexpr int FIRE_CURSOR = 9;

    explicit WeaponButtons(GameContext* aContext);
    ~WeaponButtons() override;

    bool ReceiveMessage(Message aMessage) override;
    bool Render() override;
    // The mouse, and the moonshine count for moonshine weapons; then the counter settings.
    bool Init() override;
    void LoadMoonshineSettings();

    int myStateType;
    int myMoonshineCounter;
    bool myUsesMoonshine;
    hgeSprite* myCounterSprite;
    Vector2<float> myCounterImagePosition;
    Vector2<float> myCounterTextOffset;
    float myCounterTextScale;
    int myCharacterId;
    std::string myCursorName;

private:
    void PostRefusal();
};
