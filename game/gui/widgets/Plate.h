#pragma once
// The base of every on-screen widget: buttons, portraits, texts, images, panels, the mouse cursor,
// the tooltip box. A plate has a screen position, a sprite from the sprite cache (never its own to
// free), a z value from which each kind derives its draw depths (most draw at -myZValue, so a larger
// z value lies in front), the unique id its owner keeps it under, five functor slots (callbacks it
// calls but does not own) and its tooltip.
//
// A plate draws nothing and subscribes to nothing by itself: each kind subscribes in Init and
// unsubscribes in its own destructor. Whoever adds a plate calls Init once, then Update and Render
// every frame; the GuiManager owns the in-game ones, the menus and the manager own their cursors.
// myIsActive and myIsPlayersTurn are written by the owner; each kind decides what they mean for
// it. Main thread.
#include "DataOrigin.h"
#include "containers/Vector2.h"
#include "widgets/TooltipData.h"
#include "widgets/Widget.h"

#include <string>

class Functor;
class GameContext;
class hgeSprite;

class Plate : public Widget
{
public:
    static constexpr int NR_OF_FUNCTORS = 5;

    explicit Plate(GameContext* aContext);
    ~Plate() override;

    bool ReceiveMessage(Message aMessage) override = 0;
    virtual bool Render() = 0;
    virtual bool Init() = 0;
    virtual void Update(const float& aDeltaTime);
    // The sprite of that file with its hot spot in its centre; false, keeping the previous sprite,
    // when the file does not load.
    // aOrigin: where the data named the picture, for what is said when it does not load.
    virtual bool SetSprite(const std::string& aPath,
                           const platform::DataOrigin& aOrigin = platform::DataOrigin());
    virtual void SetActive(bool aActive);

    // Posts the tooltip as NEW_TOOLTIP for the tooltip widget.
    void SendTooltip(Plate* aPlate);

    GameContext* myContext;
    Functor* myFunctors[NR_OF_FUNCTORS];
    hgeSprite* mySprite;
    Vector2<float> myPosition;
    int myZValue;
    std::string myUniqueId;
    std::string myAnimationPath;
    TooltipData myTooltipData;
    bool myIsActive;
    bool myIsPlayersTurn;
};
