/*
 * Runs a sliding panel as a state machine fed by mouse messages: ReceiveMessage picks the handler
 * by mySlideState, and the handlers change that state and move the panel along x. A click starts a
 * drag, a release or a flick hands over to the subclass's slide methods, and the snap tests settle
 * the panel in the open or closed state. Movement happens while messages are handled, not in
 * Render or Update. The handlers share myLastMousePosition, which drives both the drag and the
 * flick test.
 */
#include "widgets/Slider.h"

#include "Assert.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

#include <cmath>
#include <string>

namespace
{
const int SLIDE_TYPES[] = {MOUSE_POSITION, MOUSE_CLICK, MOUSE_BUTTON_STATE};
} // namespace

Slider::Slider(GameContext* aContext)
    : Button(aContext), mySlideState(SLIDE_NONE), myTextDimensions(0.0f, 0.0f), mySlideButtonSprite(nullptr),
      myDrawnOutPosition(0.0f, 0.0f), myDrawnInPosition(myPosition), mySlideButtonOffset(0.0f, 0.0f),
      myDragScrollSpeed(0.0f), myDirectedScrollSpeed(0.0f), myDirection(0.0f),
      myLastMousePosition(-1.0f, -1.0f), myStopCheck(STOP_SNAP_OUT), myPanelSize(0.0f, 0.0f),
      myPreferSlideIn(false)
{
    myZValue = 9000;
    PostMaster* postMaster = myContext->myPostMaster;
    // Messages can arrive from here on, but SLIDE_NONE has no handler and ends in the assert of
    // ReceiveMessage, so Init must run before the first one.
    for (int type : SLIDE_TYPES)
    {
        postMaster->myPostLists[type].Subscribe(this, MOUSE_PRIORITY);
    }
}

Slider::~Slider()
{
    PostMaster* postMaster = myContext->myPostMaster;
    if (!postMaster->myIsLocked)
    {
        for (int type : SLIDE_TYPES)
        {
            postMaster->myPostLists[type].Unsubscribe(this);
        }
    }
}

bool Slider::ReceiveMessage(Message aMessage)
{
    switch (mySlideState)
    {
    case SLIDE_CLOSED:
        return HandleClosedState(aMessage);
    case SLIDE_DRAGGED:
        return HandleDragState(aMessage);
    case SLIDE_OPEN:
        return HandleOpenState(aMessage);
    case SLIDE_SLIDING:
        return HandleAutoSlideState(aMessage);
    default:
        ASSERT(false && "Slide button in invalid state");
        return true;
    }
}

bool Slider::Render()
{
    if (myContext->mySettings->myIsDebug)
    {
        AddOutline(myPosition + mySlideButtonOffset, myHitboxExtents);
        AddOutline(myPosition, Vector2<float>(myPanelSize.x * 0.5f, myPanelSize.y * 0.5f));
    }
    RenderList* list = myContext->myRenderList;
    if (mySprite != nullptr)
    {
        list->Add(RenderObject(myPosition, mySprite, -myZValue, 0.0f, 0xFFFFFFFF, 1.0f));
    }
    if (mySlideButtonSprite != nullptr)
    {
        // Three less than the panel's depth, which puts the handle in front: -9003 against -9000
        // with the z value set in the constructor.
        list->Add(RenderObject(myPosition + mySlideButtonOffset, mySlideButtonSprite, -3 - myZValue, 0.0f,
                               0xFFFFFFFF, 1.0f));
    }
    return true;
}

bool Slider::Init()
{
    mySlideState = SLIDE_CLOSED;
    myDrawnInPosition = myPosition;
    return true;
}

bool Slider::TrySnapOut()
{
    // Open lies to the left of closed. The snap waits until the panel has passed the rest
    // position, then puts it exactly there: with a drawn-out x of 700, 705 moves on and 695
    // becomes 700.
    if (myPosition.x < myDrawnOutPosition.x)
    {
        mySlideState = SLIDE_OPEN;
        myPosition = myDrawnOutPosition;
        return true;
    }
    return false;
}

bool Slider::TrySnapIn()
{
    // The mirror case to the right. The comparison is strict, so a panel exactly at its rest
    // position does not snap.
    if (myPosition.x > myDrawnInPosition.x)
    {
        mySlideState = SLIDE_CLOSED;
        myPosition = myDrawnInPosition;
        return true;
    }
    return false;
}

bool Slider::HandleClosedState(Message aMessage)
{
    if (aMessage.myType == MOUSE_CLICK && HitsSlideButton(aMessage))
    {
        myStopCheck = STOP_SNAP_OUT;
        mySlideState = SLIDE_DRAGGED;
        myPreferSlideIn = false;
        return false;
    }
    if (aMessage.myType == MOUSE_POSITION)
    {
        // Kept current while closed too, so that the first flick test of a drag measures one mouse
        // move and not the way since the last drag.
        aMessage.TryGet("Position", myLastMousePosition);
    }
    return true;
}

bool Slider::HandleDragState(Message aMessage)
{
    if (aMessage.myType == MOUSE_BUTTON_STATE)
    {
        std::string button = "no-button";
        aMessage.TryGet("Button", button);
        if (button == "LEFT")
        {
            bool isDown = false;
            aMessage.TryGet("IsDown", isDown);
            RequestHoverCursor();
            // A release ends the drag without a snap test, as the || stops there. With the button
            // down, a successful test has already set state and position when StartAutoSlide runs.
            if (!isDown || RunStopCheck())
            {
                StartAutoSlide();
            }
            else
            {
                DragTowardsMouse();
            }
        }
        return false;
    }
    if (aMessage.myType == MOUSE_POSITION)
    {
        // Must come before the new position is stored, because the flick is measured from the
        // previous one.
        CheckFlick(aMessage);
        aMessage.TryGet("Position", myLastMousePosition);
        return true;
    }
    return aMessage.myType != MOUSE_CLICK;
}

bool Slider::HandleOpenState(Message aMessage)
{
    if (aMessage.myType == MOUSE_CLICK && (HitsSlideButton(aMessage) || IsMouseOverPanel(aMessage)))
    {
        mySlideState = SLIDE_DRAGGED;
        // A drag from open also tests the drawn-out side: pulled left beyond it, the panel snaps
        // back to it.
        myStopCheck = STOP_SNAP_OUT;
        myPreferSlideIn = true;
        return false;
    }
    if (aMessage.myType == MOUSE_POSITION)
    {
        aMessage.TryGet("Position", myLastMousePosition);
        if (IsMouseOverPanel(aMessage))
        {
            RequestHoverCursor();
        }
    }
    return true;
}

bool Slider::HandleAutoSlideState(Message aMessage)
{
    if (aMessage.myType == MOUSE_CLICK)
    {
        return false;
    }
    // One step for each position or button message, scaled by the frame time; the snap test
    // follows at once so that an overshoot is corrected in the same call.
    myPosition.x += myDirection * myDirectedScrollSpeed * myContext->myDeltaTime;
    RunStopCheck();
    if (aMessage.myType == MOUSE_POSITION)
    {
        aMessage.TryGet("Position", myLastMousePosition);
    }
    return true;
}

bool Slider::IsMouseOverPanel(const Message& aMessage) const
{
    Vector2<float> mouse(0.0f, 0.0f);
    aMessage.TryGet("Position", mouse);
    // The margin widens the panel on every side: 200 wide and centred at x 600, it takes the mouse
    // from 485 to 715.
    return std::fabs(myPosition.x - mouse.x) <= myPanelSize.x * 0.5f + PANEL_MARGIN &&
           std::fabs(myPosition.y - mouse.y) <= myPanelSize.y * 0.5f + PANEL_MARGIN;
}

void Slider::CheckFlick(const Message& aMessage)
{
    Vector2<float> now(0.0f, 0.0f);
    aMessage.TryGet("Position", now);
    const float moved = now.x - myLastMousePosition.x;
    // An x of -1 is the constructor's mark for no position seen yet; without this test the first
    // move could pass for a flick.
    if (std::fabs(moved) > FLICK_DISTANCE && myLastMousePosition.x != -1.0f)
    {
        // The sign gives the direction: 20 pixels to the right yield 0.05 and slide in, 20 to the
        // left yield -0.05 and slide out.
        if (1.0f / moved > 0.001f)
        {
            StartSlideIn();
            myPreferSlideIn = true;
        }
        else
        {
            StartSlideOut();
            myPreferSlideIn = false;
        }
    }
}

void Slider::DragTowardsMouse()
{
    const Vector2<float> towards = myLastMousePosition - (myPosition + mySlideButtonOffset);
    const float length = std::sqrt(towards.x * towards.x + towards.y * towards.y);
    // Only the x part of the direction moves the panel: with the mouse 30 across and 40 down from
    // the handle, the length is 50 and the share 0.6 of the drag speed. A zero length would divide
    // by zero, so it gives no movement.
    const float share = length == 0.0f ? 0.0f : towards.x / length;
    myPosition.x += myDragScrollSpeed * share * myContext->myDeltaTime;
}

bool Slider::HitsSlideButton(const Message& aMessage)
{
    return HandleClick(aMessage, mySlideButtonOffset);
}

bool Slider::RunStopCheck()
{
    return myStopCheck == STOP_SNAP_OUT ? TrySnapOut() : TrySnapIn();
}

void Slider::RequestHoverCursor()
{
    Message request(CURSOR_STATE_CHANGE);
    request.Set("state-change", HOVER_CURSOR);
    myContext->myPostMaster->Post(request);
}
