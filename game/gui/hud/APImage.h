#pragma once
// One drop of an action-point bar: lit while the active character has at least as many action
// points as its place in the row (1 to 10), drawn with the spent picture otherwise. It follows
// CURRENT_ACTION_POINTS only while active (its panel makes it active for its own character), and
// always draws at the HUD's action-point depth, behind the bar's open window.
//
// Made and owned by an APPanel. Main thread.
#include "widgets/Plate.h"

class hgeSprite;

class APImage : public Plate
{
public:
    static constexpr int DEPTH = -4000;

    explicit APImage(GameContext* aContext);
    ~APImage() override;

    bool ReceiveMessage(Message aMessage) override;
    bool Render() override;
    bool Init() override;

    int myIndex;
    bool myIsLit;
    hgeSprite* myUnlitSprite;
};
