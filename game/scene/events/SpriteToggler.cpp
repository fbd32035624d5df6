/*
 * Keeps one current sprite that messages swap and Render draws. The constructor leaves all three
 * sprite pointers null, so nothing is drawn until a current sprite is set.
 */
#include "events/SpriteToggler.h"

#include "camera/Camera.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

#include <cmath>

SpriteToggler::SpriteToggler(GameContext* aContext, SceneHandler* aSceneHandler, const std::string& aEventId)
    : Event(aContext, aSceneHandler, aEventId), myPosition(0.0f, 0.0f), mySpriteOffset(0.0f, 0.0f), myZ(0),
      myCurrentSprite(nullptr), myInactiveSprite(nullptr), myActiveSprite(nullptr), myColour(PLAIN_COLOUR)
{
    SubscribeTo(SCRIPTED_EVENT);
}

SpriteToggler::~SpriteToggler()
{
    UnsubscribeFrom(SCRIPTED_EVENT);
}

bool SpriteToggler::ReceiveMessage(Message aMessage)
{
    if (!IsAddressedToMe(aMessage))
    {
        return true;
    }
    std::string action;
    if (ReadText(aMessage, "action", action))
    {
        if (action == TOGGLE_ACTION)
        {
            // By pointer: without an active sprite the swap alternates between the inactive one
            // and nothing.
            myCurrentSprite = myCurrentSprite == myActiveSprite ? myInactiveSprite : myActiveSprite;
        }
        else if (action == DELETE_ACTION)
        {
            myIsActive = false;
        }
    }
    // Read apart from the action, so a message with only a colour tints without toggling. The
    // colour travels as an int and is cast back bit for bit: 0xFFFFFFFF arrives as -1.
    int colour = 0;
    if (aMessage.TryGet("color", colour))
    {
        myColour = static_cast<DWORD>(colour);
    }
    return true;
}

void SpriteToggler::Render()
{
    if (myCurrentSprite == nullptr)
    {
        return;
    }
    const Vector2<float> screen = myContext->myCamera->WorldToScreen(myPosition);
    const Vector2<float> rounded(std::ceil(screen.x), std::ceil(screen.y));
    // A tile lower on the screen gets a smaller depth: y 300 with z 5 gives 100 - 300 + 5 = -195.
    // The sprite offset is left out, so it moves the picture without changing its depth.
    const int depth = static_cast<int>(100.0f - rounded.y + static_cast<float>(myZ));
    myContext->myRenderList->Add(
        RenderObject(rounded + mySpriteOffset, myCurrentSprite, depth, 0.0f, myColour, 1.0f));
}
