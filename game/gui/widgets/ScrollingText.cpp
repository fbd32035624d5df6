#include "gui/widgets/ScrollingText.h"

#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

ScrollingText::ScrollingText(GameContext* aContext)
    : TextOutput(aContext), mySpeed(0.0f), myElapsed(0.0f), myInterval(0.0f), myDirection(0.0f, 0.0f)
{
}

ScrollingText::~ScrollingText() {}

bool ScrollingText::Render()
{
    Scroll();
    return RenderText(myFontPath);
}

bool ScrollingText::Init()
{
    myElapsed = 0.0f;
    return true;
}

void ScrollingText::Scroll()
{
    const float deltaTime = myContext->myDeltaTime;
    myElapsed += deltaTime;
    if (myInterval < myElapsed)
    {
        Message remove(DELETE_GUI_COMPONENT);
        remove.Set("unique-map-id", myUniqueId);
        myContext->myPostMaster->Post(remove);
    }
    myPosition.x += myDirection.x * mySpeed * deltaTime;
    myPosition.y += myDirection.y * mySpeed * deltaTime;
}
