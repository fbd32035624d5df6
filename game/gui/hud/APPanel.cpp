/*
 * Builds a row of APImage drops in Init and steers them by ACTIVE_CHARACTER_CHANGED. The end
 * points and both sprite paths are read in Init alone, so they must be set before it. The panel
 * passes no points on: each drop hears those itself, once it is active.
 */
#include "hud/APPanel.h"

#include "core/GameContext.h"
#include "hud/APImage.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/SpriteManager.h"

namespace
{
const int MESSAGE_PRIORITY = 8;
} // namespace

APPanel::APPanel(GameContext* aContext)
    : Panel(aContext), myMinPosition(0.0f, 0.0f), myMaxPosition(0.0f, 0.0f), myCharacterId(-1)
{
    myIsActive = true;
}

APPanel::~APPanel()
{
    PostMaster* postMaster = myContext->myPostMaster;
    if (!postMaster->myIsLocked)
    {
        postMaster->myPostLists[ACTIVE_CHARACTER_CHANGED].Unsubscribe(this);
    }
}

bool APPanel::ReceiveMessage(Message aMessage)
{
    if (aMessage.myType == ACTIVE_CHARACTER_CHANGED)
    {
        int character = -1;
        // Both ids start at -1, so without the TryGet test a message lacking the index would match
        // a panel that has no character set.
        const bool active = aMessage.TryGet("new-active-character", character) && character == myCharacterId;
        for (int i = 0; i < myChildren.Count(); ++i)
        {
            myChildren[i]->Plate::SetActive(active);
        }
    }
    return true;
}

bool APPanel::Render()
{
    if (myIsActive)
    {
        Panel::Render();
    }
    return true;
}

bool APPanel::Init()
{
    myContext->myPostMaster->myPostLists[ACTIVE_CHARACTER_CHANGED].Subscribe(this, MESSAGE_PRIORITY);
    const float step = (myMaxPosition.x - myMinPosition.x) / static_cast<float>(NR_OF_POINTS);
    for (int i = 1; i <= NR_OF_POINTS; ++i)
    {
        APImage* image = new APImage(myContext);
        // Counting from 1 puts the first drop one step in and the tenth on the right end: from x
        // 100 to 200 the step is 10 and the drops stand at 110 to 200.
        image->myPosition = Vector2<float>(myMinPosition.x + static_cast<float>(i) * step, myMinPosition.y);
        image->myIndex = i;
        if (!myUnlitIconPath.empty())
        {
            myContext->mySpriteManager->TryGetSprite(myUnlitIconPath, image->myUnlitSprite, true);
        }
        if (!myChildSpritePath.empty())
        {
            image->SetSprite(myChildSpritePath);
        }
        myChildren.Add(image);
    }
    return true;
}
