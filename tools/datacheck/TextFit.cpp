/*
 * Measures texts and pictures against the space they are drawn in and words the first thing found
 * to stick out. The texts are measured with the font of the tooltip's own layout object, which the
 * instance holds, while pictures and frames need only arithmetic. Tooltip walks the laid-out
 * segments from top to bottom of the list, looking at sides and overlaps as it goes, and judges
 * the lower edge last. Limits are compared with SLACK added, so that rounding isn't reported.
 */
#include "TextFit.h"

#include "hgeFont.h"
#include "hud/ColourCode.h"
#include "hud/MouseTooltip.h"
#include "hud/SliderObjectiveHelper.h"
#include "hud/TooltipHelper.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Half a pixel either way is rounding, not a text out of its box.
const float SLACK = 0.5f;

// Rounds to the nearest whole pixel with halves going down: 3.5 gives 3 and 3.6 gives 4. An
// overflow just past SLACK, such as 0.6, still reads as 1 pixel and not 0.
std::string Pixels(float aPixels)
{
    return std::to_string(static_cast<int>(std::ceil(aPixels - SLACK))) + " pixels";
}

std::string Quoted(const std::string& aText)
{
    return "\"" + aText + "\"";
}
} // namespace

// Laying out draws nothing, so the tooltip's layout needs no context here.
TextFit::TextFit() : myLayout(std::make_unique<TooltipHelper>(nullptr)) {}

// Defined here because the header only declares TooltipHelper, and unique_ptr needs the full type
// to delete it.
TextFit::~TextFit() = default;

float TextFit::Frame(float aLength)
{
    return MouseTooltip::WholeTiles(aLength, MouseTooltip::TILE_SIZE);
}

std::string TextFit::Tooltip(const std::string& aText, float aWidth, float aHeight) const
{
    const hgeFont& font = myLayout->GetFont();
    const float lineHeight = font.GetHeight();
    // The inside of the copper border, from the box's top-left corner.
    const float inset = MouseTooltip::TILE_SIZE * 0.5f - TOOLTIP_BORDER;
    // Positions are relative to the box's top-left corner, so the left limit is negative. Were a
    // tile 32 pixels, the inset would be 16 - 3 = 13, and text could reach from -13 to the frame's
    // width plus 13.
    const float left = -inset;
    const float right = Frame(aWidth) + inset;
    const float bottom = Frame(aHeight) + inset;

    Vector2<float> pen(0.0f, 0.0f);
    const std::vector<TooltipHelper::Segment> segments =
        myLayout->LayOutSegments(ColourCode::Split(aText, true), pen, aWidth);
    std::string fault;
    float lowest = 0.0f;
    std::string lowestLine;
    for (size_t i = 0; i < segments.size() && fault.empty(); ++i)
    {
        const TooltipHelper::Segment& segment = segments[i];
        const std::vector<std::string> lines = font.WrapText(segment.myText.c_str(), segment.myWidth);
        // A line the text ends with (after its last line break) is drawn as nothing.
        size_t drawn = lines.size();
        // Only empty lines at the end are dropped. One between two others stays counted, because
        // it pushes the lines after it down.
        while (drawn > 0 && lines[drawn - 1].empty())
        {
            --drawn;
        }
        for (size_t k = 0; k < drawn && fault.empty(); ++k)
        {
            const float width = font.GetStringWidth(lines[k].c_str(), false);
            // Each line is centred in its segment, so one that is too wide hangs out on both
            // sides: 120 pixels in a segment of 100 at 0 run from -10 to 110. That is accepted as
            // long as the border isn't crossed.
            const float start = segment.myPen.x + (segment.myWidth - width) * 0.5f;
            if (start < left - SLACK)
            {
                fault = "its line " + Quoted(lines[k]) + " starts " + Pixels(left - start) +
                        " left of the box's border";
            }
            else if (start + width > right + SLACK)
            {
                fault = "its line " + Quoted(lines[k]) + " ends " + Pixels(start + width - right) +
                        " right of the box's border";
            }
        }
        const float end = segment.myPen.y + static_cast<float>(drawn) * lineHeight;
        // The lowest end is kept across segments, as the last one may have no drawn lines or end
        // higher than an earlier one.
        if (drawn > 0 && end > lowest)
        {
            lowest = end;
            lowestLine = lines[drawn - 1];
        }
        // Compares only with the segment that follows, by height alone: one that starts above the
        // end of this segment's last line counts as drawn over it.
        if (fault.empty() && i + 1 < segments.size() && drawn > 0 && segments[i + 1].myPen.y < end - SLACK)
        {
            fault = "its line " + Quoted(lines[drawn - 1]) + " is drawn over by the segment " +
                    Quoted(segments[i + 1].myText) + " after it";
        }
    }
    if (fault.empty() && lowest > bottom + SLACK)
    {
        const float tile = MouseTooltip::TILE_SIZE;
        // Finds the smallest whole number of tiles whose lower border reaches the text. With tiles
        // of 32, an inset of 13 and a text ending at 100, (100 - 13) / 32 is 2.7, so 3 tiles or 96
        // are named, and 96 + 13 holds it.
        const float needed = std::ceil((lowest - inset) / tile) * tile;
        fault = "its last line " + Quoted(lowestLine) + " ends " + Pixels(lowest - bottom) +
                " below the box's border (a height of " + std::to_string(static_cast<int>(needed)) +
                " would hold it)";
    }
    return fault;
}

std::string TextFit::ObjectiveLine(const std::string& aText, float aRoom, float aLineHeight) const
{
    const hgeFont& font = myLayout->GetFont();
    // The row's height is the same for whatever the text says, so it is judged first and hides any
    // fault of width.
    if (font.GetHeight() > aLineHeight + SLACK)
    {
        return "the panel's text box gives each line " + Pixels(aLineHeight) + ", less than the font's " +
               Pixels(font.GetHeight()) + ", so the lines are drawn over each other";
    }
    float x = 0.0f;
    for (const std::string& piece : ColourCode::Split(aText, false))
    {
        if (piece.empty())
        {
            continue;
        }
        // The first character of a piece is its colour letter, which isn't drawn and so isn't
        // measured.
        const std::string text = piece.substr(1);
        const float end = x + font.GetStringWidth(text.c_str(), true);
        if (end > aRoom + SLACK)
        {
            return "its piece " + Quoted(text) + " ends " + Pixels(end - aRoom) +
                   " right of the panel's border (a line has " + Pixels(aRoom) +
                   " from the text box's left edge)";
        }
        // The next piece starts a fixed width per character further on, colour letter included,
        // not where the measured text ends. A piece "wAB" moves it by 3 character widths although
        // only "AB" is drawn.
        x += SliderObjectiveHelper::CHARACTER_WIDTH * static_cast<float>(piece.size());
    }
    return std::string();
}

std::string TextFit::CentredLine(const std::string& aText, float aWidth) const
{
    const float width = myLayout->GetFont().GetStringWidth(aText.c_str(), true);
    if (width > aWidth + SLACK)
    {
        // Centring splits the excess evenly: a text of 820 pixels in a window of 800 loses 10 on
        // either side.
        return "it is " + Pixels(width) + " wide, and runs " + Pixels((width - aWidth) * 0.5f) +
               " off either side of the window";
    }
    return std::string();
}

std::string TextFit::Picture(const Vector2<float>& aPosition, const Vector2<float>& aSize,
                             const Vector2<float>& aWindow)
{
    // The largest of the four overhangs past left, top, right and bottom. A side that lies inside
    // gives a negative number, so a picture at x -5 that fits elsewhere gives 5.
    const float outside = std::max(
        {-aPosition.x, -aPosition.y, aPosition.x + aSize.x - aWindow.x, aPosition.y + aSize.y - aWindow.y});
    if (outside <= SLACK)
    {
        return std::string();
    }
    return "it stands " + Pixels(outside) + " outside the " + std::to_string(static_cast<int>(aWindow.x)) +
           " x " + std::to_string(static_cast<int>(aWindow.y)) + " window";
}
