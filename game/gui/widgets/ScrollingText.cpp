#include "widgets/ScrollingText.h"

#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "hgeFont.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"

#include <algorithm>
#include <cmath>

ScrollingText::ScrollingText(GameContext* aContext)
    : TextOutput(aContext), mySpeed(0.0f), myElapsed(0.0f), myInterval(0.0f), myDirection(0.0f, 0.0f)
{
}

ScrollingText::~ScrollingText() {}

bool ScrollingText::Render()
{
    Scroll();
    return RenderTextAt(myFontPath, KeptInWindow(ScreenPosition()));
}

Vector2<float> ScrollingText::KeptInWindow(Vector2<float> aScreen) const
{
    const ConfigSettings* settings = myContext->mySettings;
    const hgeFont* font = myContext->myRenderList != nullptr ? myContext->myRenderList->myFont : nullptr;
    if (settings == nullptr || settings->myScreenWidth == 0 || settings->myScreenHeight == 0 || font == nullptr)
    {
        return aScreen;
    }
    // The shared font is only read here; the render thread never changes it.
    const float width = font->GetStringWidth(myText.c_str(), true);
    const float height = font->GetHeight() * static_cast<float>(1 + std::count(myText.begin(), myText.end(), '\n'));
    // Past the far edge it comes back in; at the near edge it starts there, so that its beginning
    // can be read even when it is wider than the window.
    aScreen.x = std::max(0.0f, std::min(aScreen.x, std::floor(static_cast<float>(settings->myScreenWidth) - width)));
    aScreen.y = std::max(0.0f, std::min(aScreen.y, std::floor(static_cast<float>(settings->myScreenHeight) - height)));
    return aScreen;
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
