#pragma once
// Whether a text is drawn whole inside its box, measured as the game draws it: a tooltip text
// with the tooltip's own layout (the TooltipHelper's segments, each wrapped by the default font
// in its box exactly as the render list has it drawn, every line centred) in the frame of whole
// border tiles that the tooltip draws around it; an objective line as the objectives panel lays
// its pieces out, in its row of the open panel; a picture in the window.
//
// Each answer is empty when the text fits, else a sentence saying what runs out of the box and by
// how much. For the data check and the tests; single-threaded, over a started game (the font's
// pages are textures), with the working directory the game folder.
#include "containers/Vector2.h"

#include <memory>
#include <string>

class TooltipHelper;

class TextFit
{
public:
    // The inner edge of the tooltip's copper border: the border tiles stand half outside the
    // frame, and their outer 3 pixels are the border itself.
    static constexpr float TOOLTIP_BORDER = 3.0f;

    TextFit();
    ~TextFit();

    TextFit(const TextFit&) = delete;
    TextFit& operator=(const TextFit&) = delete;

    std::string Tooltip(const std::string& aText, float aWidth, float aHeight) const;
    // aText as the panel draws it from the left edge of its text box, with aRoom pixels from there
    // to the inside of the panel's border, in a row aLineHeight high (the text box's height
    // shared among the scene's lines). The panel neither wraps nor cuts a line.
    std::string ObjectiveLine(const std::string& aText, float aRoom, float aLineHeight) const;
    // aText drawn by the default font centred on the middle of a window aWidth wide, unwrapped (the
    // game-over menu's text).
    std::string CentredLine(const std::string& aText, float aWidth) const;
    // A picture of aSize at aPosition, in a window of aWindow.
    static std::string Picture(const Vector2<float>& aPosition, const Vector2<float>& aSize,
                               const Vector2<float>& aWindow);

    // The frame of whole tiles that the tooltip draws for a box of aLength.
    static float Frame(float aLength);

private:
    std::unique_ptr<TooltipHelper> myLayout;
};
