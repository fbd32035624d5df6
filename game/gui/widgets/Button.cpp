/*
 * Tracks the mouse against a rectangular hit box and animates a scale from the result. Init
 * subscribes to the mouse, ReceiveMessage turns positions into a hover state, and Update reads
 * that state each frame to pulse or to ease back. The hover and click tests both end in IsNear and
 * differ in margin and offset. The scale is worked out here but not drawn, as Render adds just the
 * debug outline.
 */
#include "widgets/Button.h"

#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "sound/SoundManager.h"

#include <cmath>

namespace
{
const float TWO_PI = 6.28318530718f;
const float PI = 3.14159265359f;
const float PULSE_SPEED = 4.0f;
const float PULSE_DEPTH = 0.125f;
const float EASE_SPEED = 0.5f;
// Inside this band EaseScale sets the scale to exactly 1, a value that steps of varying size would
// seldom hit.
const float SCALE_BAND_LOW = 0.99f;
const float SCALE_BAND_HIGH = 1.01f;
const DWORD OUTLINE_COLOUR = 0xFFFFFF00;
const int MOUSE_PRIORITY = 6;
} // namespace

Button::Button(GameContext* aContext)
    : Plate(aContext), myHoverState(BUTTON_NORMAL), myHitboxExtents(0.0f, 0.0f), myHitboxCentre(-1.0f, -1.0f),
      myUsesHitboxCentre(false), myScale(1.0f), myPulsePhase(0.0f)
{
    myZValue = 999999999;
}

Button::~Button()
{
    PostMaster* postMaster = myContext->myPostMaster;
    if (!postMaster->myIsLocked)
    {
        postMaster->myPostLists[MOUSE_CLICK].Unsubscribe(this);
        postMaster->myPostLists[MOUSE_POSITION].Unsubscribe(this);
    }
}

void Button::TrackHover(const Message& aMessage)
{
    if (aMessage.myType == MOUSE_POSITION)
    {
        myHoverState = IsInside(aMessage) ? BUTTON_HOVERED : BUTTON_NORMAL;
    }
}

bool Button::ReceiveMessage(Message aMessage)
{
    // Only the hover: the clickable kinds make their own clicks, and a plain button never keeps a
    // message from the receivers after it.
    if (aMessage.myType == MOUSE_POSITION)
    {
        TrackHover(aMessage);
    }
    return true;
}

bool Button::Render()
{
    if (!myContext->mySettings->myIsDebug)
    {
        return true;
    }
    AddOutline(GetHitboxCentre(), myHitboxExtents);
    return true;
}

void Button::AddOutline(const Vector2<float>& aCentre, const Vector2<float>& aHalfSize)
{
    // Smaller y is the top edge here: centre (100, 50) with half-size (20, 10) gives the corners
    // (80, 40) and (120, 60).
    const Vector2<float> topLeft = aCentre - aHalfSize;
    const Vector2<float> bottomRight = aCentre + aHalfSize;
    const Vector2<float> topRight(bottomRight.x, topLeft.y);
    const Vector2<float> bottomLeft(topLeft.x, bottomRight.y);
    RenderList* list = myContext->myRenderList;
    list->Add(RenderObject(topLeft, topRight, OUTLINE_COLOUR, 1.0f));
    list->Add(RenderObject(topRight, bottomRight, OUTLINE_COLOUR, 1.0f));
    list->Add(RenderObject(bottomRight, bottomLeft, OUTLINE_COLOUR, 1.0f));
    list->Add(RenderObject(bottomLeft, topLeft, OUTLINE_COLOUR, 1.0f));
}

bool Button::Init()
{
    myContext->myPostMaster->myPostLists[MOUSE_CLICK].Subscribe(this, MOUSE_PRIORITY);
    myContext->myPostMaster->myPostLists[MOUSE_POSITION].Subscribe(this, MOUSE_PRIORITY);
    return true;
}

void Button::Update(const float& /*aDeltaTime*/)
{
    if (myHoverState == BUTTON_HOVERED)
    {
        Pulse();
    }
    else
    {
        EaseScale();
    }
}

bool Button::IsInside(Message aMessage)
{
    Vector2<float> point(0.0f, 0.0f);
    aMessage.TryGet("Position", point);
    return IsNear(GetHitboxCentre(), point, static_cast<float>(HOVER_MARGIN));
}

Vector2<float> Button::GetHitboxCentre() const
{
    // Without a centre of its own the box follows myPosition, so moving the plate moves the hit
    // area too.
    return myUsesHitboxCentre ? myHitboxCentre : myPosition;
}

bool Button::HandleClick(Message aMessage, const Vector2<float>& aOffset)
{
    PlayClickSound(this);
    Vector2<float> point(0.0f, 0.0f);
    aMessage.TryGet("Position", point);
    return IsNear(GetHitboxCentre() + aOffset, point, static_cast<float>(CLICK_MARGIN));
}

void Button::PlayClickSound(Button* aButton)
{
    if (aButton->myClickSoundPath.empty())
    {
        return;
    }
    // Loaded before the message is posted, so that playing does not come ahead of loading.
    myContext->mySoundManager->LoadSound(aButton->myClickSoundPath, false);
    Message play(PLAY_SOUND);
    play.Set("Path", aButton->myClickSoundPath);
    myContext->myPostMaster->Post(play);
}

void Button::Pulse()
{
    const float deltaTime = myContext->myDeltaTime;
    // The phase may pass TWO_PI by part of a step and restarts at 0 in the frame after; at speed 4
    // one pulse takes about 1.57 seconds.
    if (myPulsePhase < TWO_PI)
    {
        myPulsePhase += PULSE_SPEED * deltaTime;
    }
    else
    {
        myPulsePhase = 0.0f;
    }
    // The sine is divided by PI before the depth applies, so the swing is 0.125 / 3.14, about
    // 0.04, and the scale runs between 0.96 and 1.04.
    myScale = 1.0f + std::sin(myPulsePhase) / PI * PULSE_DEPTH;

    Message request(CURSOR_STATE_CHANGE);
    request.Set("state-change", HOVER_CURSOR);
    myContext->myPostMaster->Post(request);
}

void Button::EaseScale()
{
    const float deltaTime = myContext->myDeltaTime;
    // Cleared so that the next hover starts its sine from the beginning.
    myPulsePhase = 0.0f;
    // At 0.5 per second, a scale of 1.04 needs about 0.06 seconds to come down to 1.01 and then
    // snaps to 1.
    if (myScale < SCALE_BAND_LOW)
    {
        myScale += EASE_SPEED * deltaTime;
    }
    else if (myScale > SCALE_BAND_HIGH)
    {
        myScale -= EASE_SPEED * deltaTime;
    }
    else
    {
        myScale = 1.0f;
    }
}

// The extents count as half sizes from the centre, and their sign is ignored. With a half width of
// 40 and a margin of 25, a point 65 pixels away in x still counts and one 66 away does not.
bool Button::IsNear(const Vector2<float>& aCentre, const Vector2<float>& aPoint, float aMargin) const
{
    // x first; y is only looked at when x is within reach.
    if (std::fabs(aCentre.x - aPoint.x) > std::fabs(myHitboxExtents.x) + aMargin)
    {
        return false;
    }
    return std::fabs(aCentre.y - aPoint.y) <= std::fabs(myHitboxExtents.y) + aMargin;
}
