/*
 * Sorts mouse messages during the players' turn into a click, which runs the callback, and a move,
 * which updates the hover and may send the tooltip. Two hit areas are in use: this class's
 * IsInside is the click test, while the tooltip asks the base class.
 */
#include "hud/EndTurnButton.h"

#include "core/Functor.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

namespace
{
const int CALLBACK_SLOT = 4;
} // namespace

EndTurnButton::EndTurnButton(GameContext* aContext) : Button(aContext) {}

EndTurnButton::~EndTurnButton() {}

bool EndTurnButton::ReceiveMessage(Message aMessage)
{
    if (!myIsPlayersTurn)
    {
        return true;
    }
    if (aMessage.myType == MOUSE_CLICK)
    {
        if (HandleClick(aMessage, Vector2<float>(0.0f, 0.0f)))
        {
            if (myFunctors[CALLBACK_SLOT] != nullptr)
            {
                myFunctors[CALLBACK_SLOT]->Execute(0);
            }
            // The click is used up even when no callback is set.
            return false;
        }
    }
    else if (aMessage.myType == MOUSE_POSITION)
    {
        TrackHover(aMessage);
        // The qualified name goes past this class's override to the base test, which has the wider
        // margin.
        if (Button::IsInside(aMessage))
        {
            SendTooltip(this);
        }
    }
    return true;
}

bool EndTurnButton::Render()
{
    Button::Render();
    if (mySprite != nullptr)
    {
        myContext->myRenderList->Add(
            RenderObject(myPosition, mySprite, -myZValue, 0.0f, 0xFFFFFFFF, myScale));
    }
    return true;
}

bool EndTurnButton::IsInside(Message aMessage)
{
    return HandleClick(aMessage, Vector2<float>(0.0f, 0.0f));
}
