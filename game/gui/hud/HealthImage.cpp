/*
 * Compares its character's health with its own place in the row and draws its sprite or nothing.
 * The flag starts false, so a heart stays hidden until the first health message for its character.
 * Neither receiving nor drawing looks at myIsActive.
 */
#include "hud/HealthImage.h"

#include "Assert.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

namespace
{
const int MESSAGE_PRIORITY = 8;
} // namespace

HealthImage::HealthImage(GameContext* aContext)
    : Plate(aContext), myIndex(-1), myIsLit(false), myCharacterId(-1)
{
    myIsActive = false;
    myZValue = -1;
    myContext->myPostMaster->myPostLists[CURRENT_HEALTH_POINTS].Subscribe(this, MESSAGE_PRIORITY);
}

HealthImage::~HealthImage()
{
    PostMaster* postMaster = myContext->myPostMaster;
    if (!postMaster->myIsLocked)
    {
        postMaster->myPostLists[CURRENT_HEALTH_POINTS].Unsubscribe(this);
    }
}

bool HealthImage::ReceiveMessage(Message aMessage)
{
    int character = -1;
    // The type is tested first, so the character index is looked up in health messages alone.
    if (aMessage.myType != CURRENT_HEALTH_POINTS || !aMessage.TryGet("character-index", character) ||
        character != myCharacterId)
    {
        return true;
    }
    float health = 0.0f;
    const bool found = aMessage.TryGet("current-health-points", health);
    ASSERT(found && "Could not find 'current-health-points' in opaque dictonary");
    // At health 3 the hearts 1 to 3 show and 4 is hidden; at 2.5 heart 3 goes too, as there are no
    // half hearts.
    myIsLit = health >= static_cast<float>(myIndex);
    return true;
}

bool HealthImage::Render()
{
    if (myIsLit && mySprite != nullptr)
    {
        myContext->myRenderList->Add(RenderObject(myPosition, mySprite, -myZValue, 0.0f, 0xFFFFFFFF, 1.0f));
    }
    return true;
}

bool HealthImage::Init()
{
    return true;
}
