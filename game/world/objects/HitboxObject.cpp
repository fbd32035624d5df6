/*
 * Turns the mouse position and a character's use into posted messages, using a rectangle in world
 * coordinates. UpdateHover tests the point with IsInside and hands over to OnMouseOver or
 * OnMouseLeave, which post the colour and, where there is one to show, the tooltip. TryUse checks
 * cost and remaining uses before it lets OnClick post the click event. OnClick itself checks and
 * charges nothing, so a direct call bypasses both limits.
 */
#include "objects/HitboxObject.h"

#include "camera/Camera.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

#include <cstdint>

namespace
{
const DWORD OUTLINE_COLOUR = 0xFFFFFFFF;
const float OUTLINE_WIDTH = 1.0f;
// The plain colour the mouse-over event goes back to: opaque white, as a signed int.
const int NO_HOVER_COLOUR = -1;
const char* const NOT_ENOUGH_AP = "Not enough AP";
const char* const USED_UP = "I can't use that anymore";
} // namespace

// The defaults give unlimited uses at no cost, so a box left as built accepts a TryUse from a
// character with 0 points or more.
HitboxObject::HitboxObject(GameContext* aContext)
    : GameObject(aContext), myWidth(0.0f), myHeight(0.0f), myOffset(), myClickAction("toggle"),
      myClickEventId(), myMouseOverEventId(), myWaypoint(0), myUsesLeft(UNLIMITED_USES), myApCost(0.0f),
      myMouseOverColour(0), myTooltipText(), myTooltipWidth(0.0f), myTooltipHeight(0.0f)
{
}

HitboxObject::~HitboxObject() {}

bool HitboxObject::IsInside(const Vector2<float>& aPoint) const
{
    // Both comparisons are strict: with the corner at x 100 and a width of 10, 100 and 110 are
    // outside and 105 is inside. A width or height of 0 therefore contains no point.
    const Vector2<float> corner = myPosition + myOffset;
    return corner.x < aPoint.x && aPoint.x < corner.x + myWidth && corner.y < aPoint.y &&
           aPoint.y < corner.y + myHeight;
}

void HitboxObject::UpdateHover(const Vector2<float>& aMouseWorldPosition)
{
    if (IsInside(aMouseWorldPosition))
    {
        OnMouseOver();
    }
    else
    {
        OnMouseLeave();
    }
}

void HitboxObject::OnMouseOver()
{
    Message colour(SCRIPTED_EVENT);
    colour.Set("event-id", myMouseOverEventId);
    // The message carries the colour as a signed int, so opaque white, 0xFFFFFFFF, travels as -1,
    // the same value as NO_HOVER_COLOUR.
    colour.Set("color", static_cast<int>(myMouseOverColour));
    myContext->myPostMaster->Post(colour);
    // A spent hit box refuses every further use, so it no longer offers its action.
    const bool spent = myUsesLeft != -1 && myUsesLeft <= 0;
    // Only the tooltip is held back here; the colour message is already posted, so a spent box
    // still tints.
    if (myTooltipText.empty() || spent)
    {
        return;
    }
    Message tooltip(NEW_TOOLTIP);
    tooltip.Set("new-tooltip-width", myTooltipWidth);
    tooltip.Set("new-tooltip-heigth", myTooltipHeight);
    tooltip.Set("new-tooltip-output", myTooltipText);
    myContext->myPostMaster->Post(tooltip);
}

void HitboxObject::OnMouseLeave()
{
    Message colour(SCRIPTED_EVENT);
    colour.Set("event-id", myMouseOverEventId);
    colour.Set("color", NO_HOVER_COLOUR);
    myContext->myPostMaster->Post(colour);
}

void HitboxObject::OnClick()
{
    Message click(SCRIPTED_EVENT);
    click.Set("event-id", myClickEventId);
    click.Set("action", myClickAction);
    myContext->myPostMaster->Post(click);
}

// Both refusals return before anything changes, and the cost is tested first, so a spent box
// reports missing points to a character who cannot pay. With 5 points, a cost of 2 and 1 use left,
// the call leaves 3 points and 0 uses; the next one is refused as used up. Points equal to the
// cost are enough.
bool HitboxObject::TryUse(float& aActionPoints, std::string& aRefusal)
{
    if (aActionPoints < myApCost)
    {
        aRefusal = NOT_ENOUGH_AP;
        return false;
    }
    if (myUsesLeft != UNLIMITED_USES && myUsesLeft <= 0)
    {
        aRefusal = USED_UP;
        return false;
    }
    if (myUsesLeft != UNLIMITED_USES)
    {
        --myUsesLeft;
    }
    OnClick();
    aActionPoints -= myApCost;
    return true;
}

void HitboxObject::RenderDebug()
{
    if (myContext->mySettings == nullptr || !myContext->mySettings->myIsDebug)
    {
        return;
    }
    const Vector2<float> p = myPosition + myOffset;
    const Camera& camera = *myContext->myCamera;
    const Vector2<float> corners[4] = {camera.WorldToScreen(p),
                                       camera.WorldToScreen(p + Vector2<float>(myWidth, 0.0f)),
                                       camera.WorldToScreen(p + Vector2<float>(myWidth, myHeight)),
                                       camera.WorldToScreen(p + Vector2<float>(0.0f, myHeight))};
    RenderList& list = *myContext->myRenderList;
    for (int i = 0; i < 4; ++i)
    {
        // The modulo closes the outline: for i = 3 the line runs from the last corner back to
        // corner 0.
        list.Add(RenderObject(corners[i], corners[(i + 1) % 4], OUTLINE_COLOUR, OUTLINE_WIDTH));
    }
}

// Each channel keeps its low 8 bits, so 256 becomes 0 instead of being held at 255. Alpha 255, red
// 255, green 0 and blue 0 give 0xFFFF0000.
DWORD HitboxObject::MakeColour(int aAlpha, int aRed, int aGreen, int aBlue)
{
    // Unsigned throughout: an alpha of 128 or more shifted as a signed int would overflow.
    return (static_cast<std::uint32_t>(aAlpha & 0xFF) << 24) |
           (static_cast<std::uint32_t>(aRed & 0xFF) << 16) |
           (static_cast<std::uint32_t>(aGreen & 0xFF) << 8) | static_cast<std::uint32_t>(aBlue & 0xFF);
}

bool HitboxObject::ReceiveMessage(Message /*aMessage*/)
{
    return true;
}
