/*
 * Builds a row of HealthImage hearts in Init and hands each the character id, depth and picture.
 * These are copied, so the fields must be set before Init; changing them later does not reach the
 * hearts. Health messages go to the hearts directly, not through the panel.
 */
#include "hud/HealthPanel.h"

#include "core/GameContext.h"
#include "hud/HealthImage.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

namespace
{
const int MESSAGE_PRIORITY = 8;
} // namespace

HealthPanel::HealthPanel(GameContext* aContext)
    : Panel(aContext), myMinPosition(0.0f, 0.0f), myMaxPosition(0.0f, 0.0f), myImageCount(-1),
      myCharacterId(-1)
{
}

HealthPanel::~HealthPanel()
{
    PostMaster* postMaster = myContext->myPostMaster;
    if (!postMaster->myIsLocked)
    {
        postMaster->myPostLists[ACTIVE_CHARACTER_CHANGED].Unsubscribe(this);
    }
}

bool HealthPanel::ReceiveMessage(Message aMessage)
{
    int character = -1;
    if (aMessage.myType == ACTIVE_CHARACTER_CHANGED && aMessage.TryGet("new-active-character", character))
    {
        for (int i = 0; i < myChildren.Count(); ++i)
        {
            // Sets the hearts' active flag, which their own receiving and drawing do not consult,
            // so the bar looks the same for every character selected.
            myChildren[i]->Plate::SetActive(character == myCharacterId);
        }
    }
    return true;
}

bool HealthPanel::Render()
{
    return Panel::Render();
}

bool HealthPanel::Init()
{
    myContext->myPostMaster->myPostLists[ACTIVE_CHARACTER_CHANGED].Subscribe(this, MESSAGE_PRIORITY);
    // Also keeps a count of 0 out of the division below. The panel is already subscribed by then
    // and simply has no children.
    if (myImageCount <= 0)
    {
        return true;
    }
    const float step = (myMaxPosition.x - myMinPosition.x) / static_cast<float>(myImageCount);
    for (int i = 1; i <= myImageCount; ++i)
    {
        HealthImage* image = new HealthImage(myContext);
        // Five hearts from x 0 to 100 are 20 apart and stand at 20, 40, 60, 80 and 100; the left
        // end itself stays free.
        image->myPosition = Vector2<float>(myMinPosition.x + static_cast<float>(i) * step, myMinPosition.y);
        if (!myImagePath.empty())
        {
            image->SetSprite(myImagePath);
        }
        image->myIndex = i;
        image->myCharacterId = myCharacterId;
        image->myZValue = myZValue;
        myChildren.Add(image);
    }
    return true;
}
