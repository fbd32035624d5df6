#pragma once
// One squad member's action-point bar: a row of ten drops between two points, each lit while the
// active character has at least as many points as its place. The drops follow the points only
// while the bar's character is the active one, and the bar is drawn only while it is active.
//
// Built by the GuiBuilder from the "ActiveAPPanelCharacter..." descriptions (gui-type 9) and kept
// by the GuiManager in that character's set. Main thread.
#include "widgets/Panel.h"

#include <string>

class APPanel : public Panel
{
public:
    static constexpr int NR_OF_POINTS = 10;

    explicit APPanel(GameContext* aContext);
    ~APPanel() override;

    bool ReceiveMessage(Message aMessage) override;
    bool Render() override;
    // Subscribes and builds the row of ten.
    bool Init() override;

    std::string myUnlitIconPath;
    Vector2<float> myMinPosition;
    Vector2<float> myMaxPosition;
    int myCharacterId;
};
