#pragma once
// Lays out and draws the tooltip's text: each entry is cut into its colour-code segments, and the
// segments are drawn one below the other, each word-wrapped and centred in the box, the n-th in a
// box 32 pixels narrower per segment before it; the room each segment takes is estimated from its
// width in the font.
//
// It measures with a copy of the default font of its own, always at scale 1: the render list's
// shared font has its scale and colour set by the render thread while it draws, so it cannot be
// read here. Owned by the MouseTooltip. Main thread.
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"

#include <string>
#include <vector>

class BoxMess;
class GameContext;
class hgeFont;

class TooltipHelper
{
public:
    static constexpr int DEPTH = -400000;
    static constexpr float SEGMENT_INDENT = 32.0f;

    // One segment as it is drawn: its text without the code letter, its colour index, the top-left
    // corner of its box and the box's width (the font wraps the text in it and centres each line).
    struct Segment
    {
        std::string myText;
        int myColour;
        Vector2<float> myPen;
        float myWidth;
    };

    explicit TooltipHelper(GameContext* aContext);
    virtual ~TooltipHelper();

    TooltipHelper(const TooltipHelper&) = delete;
    TooltipHelper& operator=(const TooltipHelper&) = delete;

    void DrawEntries(const GrowingArray<BoxMess*>& aEntries, float aWidth, float aHeight,
                     const Vector2<float>& aOrigin);
    // Draws from aPen down and leaves aPen below the last segment.
    void DrawSegments(const std::vector<std::string>& aSegments, Vector2<float>& aPen, float aWidth,
                      float aHeight);
    // Where DrawSegments puts each segment of aSegments, from aPen down; leaves aPen below the last.
    std::vector<Segment> LayOutSegments(const std::vector<std::string>& aSegments, Vector2<float>& aPen,
                                        float aWidth) const;
    // The font the layout measures with, at scale 1: the default font.
    const hgeFont& GetFont() const { return *myMeasureFont; }

    GameContext* myContext;

private:
    hgeFont* myMeasureFont;
};
