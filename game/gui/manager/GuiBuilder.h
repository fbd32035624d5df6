#pragma once
// Turns one widget description (an ADD_GUI_COMPONENT or ADD_CHARACTER_GUI_COMPONENT payload) into
// one new widget: picks the class by "gui-type", works out the z value from "z-value" or
// "layer-index", and copies the description's keys into the widget group by group. Missing keys
// never fail here; each gets the default of the widget descriptions. The widget is neither kept nor
// initialised: the GuiManager, which holds the builder by value, stores it and calls Init.
// Main thread, and a loading thread while the post office is locked.
#include "messaging/Message.h"

class APPanel;
class Button;
class CharacterPortrait;
class GameContext;
class HealthPanel;
class MouseTooltip;
class Plate;
class ScrollingText;
class TextOutput;
class WeaponButtons;

class GuiBuilder
{
public:
    GuiBuilder(GameContext* aContext, int aLayerStep);
    virtual ~GuiBuilder();

    // A new widget owned by the caller, or null when the description builds nothing.
    Plate* Build(Message aDescription);

    void ReadBaseData(Plate* aPlate, const Message& aDescription);
    void ReadButtonData(Button* aButton, const Message& aDescription);
    void ReadTextData(TextOutput* aText, const Message& aDescription);
    void ReadScrollingData(ScrollingText* aText, const Message& aDescription);
    void ReadPortraitData(CharacterPortrait* aPortrait, const Message& aDescription);
    void ReadWeaponData(WeaponButtons* aButton, const Message& aDescription);
    void ReadActionPointPanelData(APPanel* aPanel, const Message& aDescription);
    void ReadHealthPanelData(HealthPanel* aPanel, const Message& aDescription);
    void ReadTooltipFrameData(MouseTooltip* aTooltip, const Message& aDescription);

    GameContext* myContext;
    int myLayerStep;
    int myLayerOffset;
};
