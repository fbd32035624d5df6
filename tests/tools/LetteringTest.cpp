// The generator's lettering: a line that fits is drawn and counted as fitting; a line that runs
// past any edge of its canvas fails and is counted, so that the generator can refuse to write a
// picture whose letters are cut.
#include "Lettering.h"

#include <gtest/gtest.h>

#include <algorithm>

using assetgen::Argb;
using assetgen::Canvas;
using assetgen::Lettering;

namespace
{
TEST(Lettering, LinesThatLeaveTheirCanvasAreCounted)
{
    Lettering lettering;
    ASSERT_TRUE(lettering.IsReady()) << Lettering::BOLD_FONT_FILE;
    struct Case
    {
        const char* myName;
        int myCentreX;
        int myBaseline;
        int mySize;
        bool myFits;
    };
    const Case cases[] = {
        {"centred and small", 100, 40, 20, true},  {"wider than the canvas", 100, 40, 60, false},
        {"past the left edge", 10, 40, 20, false}, {"past the right edge", 190, 40, 20, false},
        {"above the top", 100, 5, 20, false},      {"below the bottom", 100, 70, 20, false},
    };
    int cutOffs = 0;
    for (const Case& test : cases)
    {
        Canvas canvas(200, 60, 0);
        EXPECT_EQ(lettering.DrawCentred(canvas, "SQUAD", test.mySize, test.myCentreX, test.myBaseline,
                                        Argb(255, 255, 255, 255)),
                  test.myFits)
            << test.myName;
        cutOffs += test.myFits ? 0 : 1;
        EXPECT_EQ(lettering.CutOffCount(), cutOffs) << test.myName;
        // What lies on the canvas is drawn either way.
        EXPECT_TRUE(std::any_of(canvas.GetPixels().begin(), canvas.GetPixels().end(),
                                [](uint32_t aPixel) { return aPixel != 0; }))
            << test.myName;
    }
}

// The check every lettering generator goes through: whole only when its drawing succeeded and no
// line of it ran off its canvas.
TEST(Lettering, LetterIsWholeOnlyWithoutCutLines)
{
    const auto draw = [](int aCentreX, bool aSaved)
    {
        return [aCentreX, aSaved](Lettering& aLettering)
        {
            Canvas canvas(200, 60, 0);
            aLettering.DrawCentred(canvas, "SQUAD", 20, aCentreX, 40, Argb(255, 255, 255, 255));
            return aSaved;
        };
    };
    EXPECT_TRUE(Lettering::Letter("test", draw(100, true)));
    EXPECT_FALSE(Lettering::Letter("test", draw(190, true)));
    EXPECT_FALSE(Lettering::Letter("test", draw(100, false)));
}
} // namespace
