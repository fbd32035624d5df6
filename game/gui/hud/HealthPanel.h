#pragma once
// One squad member's health bar: a row of hearts between two points, each shown while the
// character's health is at least its place. Always drawn, whoever is active.
//
// The hearts count health points one for one, so the bar shows the scene data's health on the
// scale of its heart count: a squad member's health in the characters file is what the hearts
// show (five hearts for a member of 5 health), never a percentage.
//
// Built by the GuiBuilder from the "HealthBarCharacter..." descriptions (gui-type 10) and kept by
// the GuiManager in its general set. Main thread.
#include "widgets/Panel.h"

#include <string>

class HealthPanel : public Panel
{
public:
    explicit HealthPanel(GameContext* aContext);
    ~HealthPanel() override;

    bool ReceiveMessage(Message aMessage) override;
    bool Render() override;
    // Subscribes and builds the row; no hearts for a count of 0 or less.
    bool Init() override;

    std::string myImagePath;
    Vector2<float> myMinPosition;
    Vector2<float> myMaxPosition;
    int myImageCount;
    int myCharacterId;
};
