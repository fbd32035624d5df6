/*
 * Converts a world position to screen pixels and queues the text in the render list. Render passes
 * through RenderText to RenderTextAt; a subclass that places the text itself can call RenderTextAt
 * directly.
 */
#include "widgets/TextOutput.h"

#include "camera/Camera.h"
#include "core/GameContext.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

#include <cmath>

namespace
{
const int ALIGN_LEFT = 0;
} // namespace

TextOutput::TextOutput(GameContext* aContext) : Plate(aContext), myColourIndex(0)
{
    myZValue = -1800;
}

TextOutput::~TextOutput() {}

bool TextOutput::ReceiveMessage(Message /*aMessage*/)
{
    return true;
}

bool TextOutput::Render()
{
    return RenderText("");
}

bool TextOutput::Init()
{
    return true;
}

bool TextOutput::RenderText(std::string aFontPath)
{
    return RenderTextAt(aFontPath, ScreenPosition());
}

Vector2<float> TextOutput::ScreenPosition() const
{
    Vector2<float> screen = myContext->myCamera->WorldToScreen(myPosition);
    // Rounds up to whole pixels: 10.2 becomes 11 and -10.2 becomes -10.
    screen.x = std::ceil(screen.x);
    screen.y = std::ceil(screen.y);
    return screen;
}

bool TextOutput::RenderTextAt(const std::string& aFontPath, const Vector2<float>& aScreen)
{
    // Taken from the world y and not from aScreen, so a text shifted on the screen keeps its
    // drawing order. At y 300 with z value -1800 the depth is 100 - 300 + 1800 = 1600.
    const int depth = 100 - static_cast<int>(myPosition.y) - myZValue;
    RenderObject text(myText, aScreen, depth, 0xFFFFFFFF, RenderObject::NO_BOX, RenderObject::NO_BOX, 1.0f);
    if (aFontPath.empty())
    {
        myContext->myRenderList->AddText(ALIGN_LEFT, text, myColourIndex);
    }
    else
    {
        text.myAlignment = ALIGN_LEFT;
        myContext->myRenderList->AddTextWithFont(text, aFontPath, myColourIndex);
    }
    return true;
}
