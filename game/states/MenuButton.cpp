/*
 * Turns mouse messages into a state and draws the sprite from values that are animated elsewhere.
 * ReceiveMessage only sets myMenuState; scale and alpha are read in Render as they stand. The
 * subscriptions made in the constructor hold a pointer to this button, so the destructor takes
 * them back.
 */
#include "MenuButton.h"

#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

#include <algorithm>

namespace
{
const int MENU_PRIORITY = 1;
const int MOUSE_TYPES[] = {MOUSE_CLICK, MOUSE_POSITION, MOUSE_BUTTON_STATE};
} // namespace

MenuButton::MenuButton(GameContext* aContext)
    : Button(aContext), myMenuState(BUTTON_NORMAL), myMenuScale(1.0f), myFadeSpeed(FADE_SPEED),
      myMenuPulsePhase(0.0f), myAlpha(255.0f)
{
    for (int type : MOUSE_TYPES)
    {
        myContext->myPostMaster->myPostLists[type].Subscribe(this, MENU_PRIORITY);
    }
    myZValue = Z_VALUE;
}

MenuButton::~MenuButton()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        for (int type : MOUSE_TYPES)
        {
            myContext->myPostMaster->myPostLists[type].Unsubscribe(this);
        }
    }
}

bool MenuButton::ReceiveMessage(Message aMessage)
{
    if (aMessage.myType == MOUSE_POSITION)
    {
        // Pressed is final here: moving the mouse away during the fade must not turn the button
        // back to normal.
        if (myMenuState != BUTTON_PRESSED)
        {
            myMenuState = IsInside(aMessage) ? BUTTON_HOVERED : BUTTON_NORMAL;
        }
    }
    else if (aMessage.myType == MOUSE_CLICK && IsInside(aMessage))
    {
        PlayClickSound(this);
        myMenuState = BUTTON_PRESSED;
    }
    return true;
}

bool MenuButton::Render()
{
    // The fade overshoots below 0 on its last step; a negative alpha shifted into the top byte
    // would show the button opaque again.
    const int alpha = std::max(0, std::min(255, static_cast<int>(myAlpha)));
    // The alpha fills the top byte over white: 128 gives 0x80000000 + 0x00FFFFFF = 0x80FFFFFF,
    // half transparent with the sprite's own colours.
    const DWORD colour = (static_cast<DWORD>(alpha) << 24) + 0x00FFFFFF;
    myContext->myRenderList->Add(RenderObject(myPosition, mySprite, -myZValue, 0.0f, colour, myMenuScale));
    return true;
}
