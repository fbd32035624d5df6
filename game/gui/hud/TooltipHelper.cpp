/*
 * Draws tooltip entries as coloured segments stacked downwards. DrawEntries splits each entry, and
 * DrawSegments has LayOutSegments work out the boxes before queueing them for rendering. One pen
 * is passed by reference through all three, so each entry starts below the previous one, while the
 * width starts again at full size for every entry.
 */
#include "hud/TooltipHelper.h"

#include "FatalError.h"
#include "Paths.h"
#include "core/GameContext.h"
#include "hgeFont.h"
#include "hud/BoxMess.h"
#include "hud/ColourCode.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

namespace
{
const int WHITE_INDEX = 0;
} // namespace

TooltipHelper::TooltipHelper(GameContext* aContext)
    : myContext(aContext),
      myMeasureFont(new hgeFont(platform::ResolvePath(RenderList::DEFAULT_FONT_PATH).c_str(), false))
{
    if (!myMeasureFont->IsLoaded())
    {
        // The reason is copied out before the font it is asked from is deleted.
        const std::string reason = myMeasureFont->GetError();
        delete myMeasureFont;
        myMeasureFont = nullptr;
        FatalError(std::string("Could not load the tooltip's font [") + RenderList::DEFAULT_FONT_PATH +
                   "]\n" + reason);
    }
    myMeasureFont->SetScale(1.0f);
}

TooltipHelper::~TooltipHelper()
{
    delete myMeasureFont;
}

void TooltipHelper::DrawEntries(const GrowingArray<BoxMess*>& aEntries, float aWidth, float aHeight,
                                const Vector2<float>& aOrigin)
{
    Vector2<float> pen = aOrigin;
    for (int i = 0; i < aEntries.Count(); ++i)
    {
        DrawSegments(ColourCode::Split(aEntries[i]->myText, true), pen, aWidth, aHeight);
    }
}

void TooltipHelper::DrawSegments(const std::vector<std::string>& aSegments, Vector2<float>& aPen,
                                 float aWidth, float aHeight)
{
    for (const Segment& segment : LayOutSegments(aSegments, aPen, aWidth))
    {
        RenderObject item(segment.myText, segment.myPen, DEPTH, 0xFFFFFFFF, segment.myWidth, aHeight, 1.0f);
        myContext->myRenderList->AddTextInBox(item, segment.myWidth, aHeight, segment.myColour);
    }
}

std::vector<TooltipHelper::Segment> TooltipHelper::LayOutSegments(const std::vector<std::string>& aSegments,
                                                                  Vector2<float>& aPen, float aWidth) const
{
    std::vector<Segment> laid;
    float width = aWidth;
    for (const std::string& segment : aSegments)
    {
        // Two markers in a row leave a segment with neither a code nor a text: nothing to draw.
        if (segment.empty())
        {
            continue;
        }
        // A first letter that is no code stays part of the text, which is then drawn in white.
        int colour = WHITE_INDEX;
        std::string text = segment;
        if (ColourCode::Find(segment[0], colour))
        {
            text = segment.substr(1);
        }
        // The segment is stored before the width shrinks and the pen moves, so it gets the current
        // box, and the indent applies from the next one on.
        laid.push_back({text, colour, aPen, width});

        width -= SEGMENT_INDENT;
        // A box no wider than the indents leaves no room to estimate lines in: the segment takes
        // one line rather than a division by zero or a negative count.
        int lines = 1;
        if (width > 0.0f)
        {
            // Adding one before the cut to int rounds up, and gives an exact fit one spare line.
            // In a box of 232 the estimate uses 232 - 32 = 200: a text 450 wide gives 3.25, so 3
            // lines, and one 400 wide also gives 3.
            lines = static_cast<int>(myMeasureFont->GetStringWidth(text.c_str(), true) / width + 1.0f);
        }
        aPen.y += static_cast<float>(lines) * myMeasureFont->GetHeight();
    }
    return laid;
}
