#pragma once
// The button that ends the players' turn: a plain button whose click, during the players' turn
// only, calls the scene's end-turn callback in functor slot 4 and keeps the click from the map.
// Its hover uses the tight click test, while its tooltip shows within the wide hover margin.
// Outside the players' turn it ignores every message, its hover included.
//
// Built by the GuiBuilder for every description of gui-type 8 (the scene's "End-Turn" and
// "Ingame-Button") and owned by the GuiManager. Main thread.
#include "widgets/Button.h"

class EndTurnButton : public Button
{
public:
    explicit EndTurnButton(GameContext* aContext);
    ~EndTurnButton() override;

    bool ReceiveMessage(Message aMessage) override;
    bool Render() override;
    // The click test (5 pixels), which also decides the hover.
    bool IsInside(Message aMessage) override;
};
