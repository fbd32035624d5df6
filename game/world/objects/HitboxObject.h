#pragma once
// An invisible rectangle on the map through which a scene's script lets the player work the
// scenery: a lever, a hatch, a terminal. Every frame it tells its mouse-over event the colour to
// tint with (its own colour while the mouse is inside, plain white otherwise) and, while hovered,
// shows its tooltip. A player character standing on its way-point tile uses it: the use costs
// action points, may be limited to a number of uses, and raises a scripted event with an action.
// Declared in the scene's events.xml, which fills the fields; owned by the scene handler's hit-box
// list. Not subscribed to anything. Built on the scene-loading thread, then main thread only.
#include "HGE.h"
#include "containers/Vector2.h"
#include "messaging/Subscriber.h"
#include "objects/GameObject.h"

#include <string>

class HitboxObject : public GameObject, public Subscriber
{
public:
    static constexpr int UNLIMITED_USES = -1;

    explicit HitboxObject(GameContext* aContext);
    ~HitboxObject() override;

    // Strictly inside the rectangle at the position plus the offset (world coordinates).
    bool IsInside(const Vector2<float>& aPoint) const;
    // The frame's hover: one colour message in every frame, inside or not.
    void UpdateHover(const Vector2<float>& aMouseWorldPosition);
    void OnMouseOver();
    void OnMouseLeave();
    void OnClick();
    // A use by a character with aActionPoints standing on the way-point: refused with the text to
    // show when the points do not cover the cost or the uses have run out (nothing changes then);
    // otherwise one use is spent, the click event goes out and the cost comes off aActionPoints.
    bool TryUse(float& aActionPoints, std::string& aRefusal);
    // The outline, in debug mode only.
    void RenderDebug();

    // The colour from its four channels, 0 to 255 each, packed as unsigned ARGB.
    static DWORD MakeColour(int aAlpha, int aRed, int aGreen, int aBlue);

    bool ReceiveMessage(Message aMessage) override;

    float myWidth;
    float myHeight;
    Vector2<float> myOffset;
    std::string myClickAction;
    std::string myClickEventId;
    std::string myMouseOverEventId;
    int myWaypoint;
    int myUsesLeft; // UNLIMITED_USES never runs out
    float myApCost;
    DWORD myMouseOverColour;
    std::string myTooltipText; // empty: no tooltip
    float myTooltipWidth;
    float myTooltipHeight;
};
