#include "widgets/ScrollingText.h"

#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "hgeFont.h"
#include "manager/GuiManager.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "widgets/ScreenFit.h"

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

Vector2<float> ScrollingText::TextSize() const
{
    const hgeFont* font = myContext->myRenderList != nullptr ? myContext->myRenderList->myFont : nullptr;
    if (font == nullptr)
    {
        return Vector2<float>(0.0f, 0.0f);
    }
    // The shared font is only read here; the render thread never changes it. Whole pixels, as the
    // text is drawn at whole pixels.
    return Vector2<float>(std::ceil(font->GetStringWidth(myText.c_str(), true)),
                          std::ceil(font->GetHeight() *
                                    static_cast<float>(1 + std::count(myText.begin(), myText.end(), '\n'))));
}

ScreenBox ScrollingText::ShownBox() const
{
    const Vector2<float> screen = KeptInWindow(ScreenPosition());
    return ScreenBox(screen, screen + TextSize());
}

Vector2<float> ScrollingText::KeptInWindow(Vector2<float> aScreen) const
{
    const ConfigSettings* settings = myContext->mySettings;
    const Vector2<float> size = TextSize();
    if (settings == nullptr || settings->myScreenWidth == 0 || settings->myScreenHeight == 0 ||
        !(size.y > 0.0f))
    {
        return aScreen;
    }
    const ScreenBox box(aScreen, aScreen + size);
    const Vector2<float> window(static_cast<float>(settings->myScreenWidth),
                                static_cast<float>(settings->myScreenHeight));
    // A text whose spot on the map is off the window altogether is not the one near an edge that
    // this is for: it stays on its spot, unseen, rather than being pulled in to follow the camera.
    if (ScreenFit::IsWhollyOutside(box, window))
    {
        return aScreen;
    }
    const GuiManager* gui = myContext->myGuiManager;
    aScreen +=
        ScreenFit::Shift(box, window, gui != nullptr ? gui->InterfaceAreas() : std::vector<ScreenBox>());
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
