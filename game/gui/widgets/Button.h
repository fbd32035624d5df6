#pragma once
// The clickable widget: a plate with a rectangular hit box that tracks whether the mouse is over
// it, pulses its draw scale while it is, and asks for the "hoover-button" cursor every frame it is
// hovered. The hover test is generous (25 pixels around the box), the click test tight (5 pixels),
// so a click near the edge can light the button and still miss. Button itself reacts to no click,
// whatever functors its description gave it, and draws only its debug outline; the portraits, the
// end-turn and in-game menu buttons, the weapon buttons, the menu buttons and the slider build
// their clicks and their look on top of it.
//
// Built from a widget description by the GuiBuilder or by a menu directly; subscribes to the mouse
// in Init and unsubscribes in its destructor. Main thread.
#include "widgets/Plate.h"

#include <string>

enum ButtonState
{
    BUTTON_HOVERED = 0,
    BUTTON_PRESSED = 1,
    BUTTON_NORMAL = 2
};

class Button : public Plate
{
public:
    static constexpr int HOVER_MARGIN = 25;
    static constexpr int CLICK_MARGIN = 5;
    // The cursor index a hovered button asks for ("hoover-button").
    static constexpr int HOVER_CURSOR = 15;

    explicit Button(GameContext* aContext);
    ~Button() override;

    // MOUSE_POSITION updates the hover state; every message goes on, so a button never keeps the
    // mouse from anyone.
    bool ReceiveMessage(Message aMessage) override;
    // The hit-box outline with the debug flag; no sprite.
    bool Render() override;
    // MOUSE_CLICK, then MOUSE_POSITION, at priority 6.
    bool Init() override;
    // The hover pulse and cursor request, or easing back to scale 1; the frame time comes from
    // the context.
    void Update(const float& aDeltaTime) override;
    // The hover test of the message's "Position" ((0, 0) without one).
    virtual bool IsInside(Message aMessage);

    Vector2<float> GetHitboxCentre() const;
    // Plays the click sound first, hit or miss, then tests the click against the box moved by
    // aOffset. Any mouse button counts.
    bool HandleClick(Message aMessage, const Vector2<float>& aOffset);
    void PlayClickSound(Button* aButton);
    // The hover state from a MOUSE_POSITION; other messages change nothing. The kinds that make
    // their own clicks (portraits, end-turn and weapon buttons) track the hover with this alone.
    void TrackHover(const Message& aMessage);
    void Pulse();
    void EaseScale();
    // The debug outline of the box of half-size aHalfSize centred on aCentre.
    void AddOutline(const Vector2<float>& aCentre, const Vector2<float>& aHalfSize);

    int myHoverState;
    std::string myClickSoundPath;
    Vector2<float> myHitboxExtents;
    Vector2<float> myHitboxCentre;
    bool myUsesHitboxCentre;
    float myScale;
    float myPulsePhase;

private:
    // Whether aPoint lies within aMargin pixels of the box centred on aCentre.
    bool IsNear(const Vector2<float>& aCentre, const Vector2<float>& aPoint, float aMargin) const;
};
