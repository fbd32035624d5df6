/*
 * Keeps one lit flag up to date from CURRENT_ACTION_POINTS messages and draws one of two sprites
 * by it. The constructor subscribes and the destructor unsubscribes. Messages that arrive while
 * the drop is inactive leave the flag alone, so it goes on showing the last count it took in.
 */
#include "hud/APImage.h"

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

APImage::APImage(GameContext* aContext) : Plate(aContext), myIndex(-1), myIsLit(true), myUnlitSprite(nullptr)
{
    myIsActive = false;
    myContext->myPostMaster->myPostLists[CURRENT_ACTION_POINTS].Subscribe(this, MESSAGE_PRIORITY);
}

APImage::~APImage()
{
    PostMaster* postMaster = myContext->myPostMaster;
    if (!postMaster->myIsLocked)
    {
        postMaster->myPostLists[CURRENT_ACTION_POINTS].Unsubscribe(this);
    }
}

bool APImage::ReceiveMessage(Message aMessage)
{
    if (!myIsActive || aMessage.myType != CURRENT_ACTION_POINTS)
    {
        return true;
    }
    float points = 0.0f;
    const bool found = aMessage.TryGet("current-ap-points", points);
    ASSERT(found && "Could not find 'current-ap-points' in opaque dictonary");
    // With 4 points, the drops with myIndex 1 to 4 are lit and 5 to 10 are spent; 4.5 points still
    // light four.
    myIsLit = points >= static_cast<float>(myIndex);
    return true;
}

bool APImage::Render()
{
    hgeSprite* sprite = myIsLit ? mySprite : myUnlitSprite;
    if (sprite != nullptr)
    {
        myContext->myRenderList->Add(RenderObject(myPosition, sprite, DEPTH, 0.0f, 0xFFFFFFFF, 1.0f));
    }
    return true;
}

bool APImage::Init()
{
    return true;
}
