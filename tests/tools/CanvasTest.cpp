// The generator's canvas: shapes paint exact colours on exactly the pixels their rule says
// (pure colours stay pure: the mouse map is drawn with it), clip at the edges, blend where they
// say they do, and save through the DDS writer.
#include "Canvas.h"
#include "DdsWriter.h"

#include "Dds.h"

#include <gtest/gtest.h>

#include <fstream>

#include <set>

using assetgen::Argb;
using assetgen::Canvas;

namespace
{
std::set<uint32_t> Colours(const Canvas& aCanvas)
{
    return std::set<uint32_t>(aCanvas.GetPixels().begin(), aCanvas.GetPixels().end());
}

int Count(const Canvas& aCanvas, uint32_t aColour)
{
    return int(std::count(aCanvas.GetPixels().begin(), aCanvas.GetPixels().end(), aColour));
}
} // namespace

TEST(Canvas, DiamondOfAnIsometricCell)
{
    // A 128 x 64 mouse map: the four corners in their colours, the diamond white.
    Canvas map(128, 64, 0);
    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 128; ++x)
        {
            const bool left = x < 64;
            const bool top = y < 32;
            map.SetPixel(x, y, top ? (left ? 0xFFFF0000 : 0xFFFFFF00) : (left ? 0xFF00FF00 : 0xFF0000FF));
        }
    }
    map.FillDiamond(0, 0, 128, 64, 0xFFFFFFFF);
    EXPECT_EQ(Colours(map), (std::set<uint32_t>{0xFFFF0000, 0xFFFFFF00, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));
    EXPECT_EQ(map.GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(map.GetPixel(127, 0), 0xFFFFFF00u);
    EXPECT_EQ(map.GetPixel(127, 63), 0xFF0000FFu);
    EXPECT_EQ(map.GetPixel(0, 63), 0xFF00FF00u);
    // The diamond's tips touch the middles of the cell's edges; the outermost column's pixel
    // centres lie just outside it.
    for (const auto& [x, y] : {std::make_pair(64, 32), std::make_pair(63, 0), std::make_pair(64, 63),
                               std::make_pair(1, 31), std::make_pair(126, 32)})
    {
        EXPECT_EQ(map.GetPixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    }
    EXPECT_EQ(map.GetPixel(0, 31), 0xFFFF0000u);
    EXPECT_EQ(map.GetPixel(127, 32), 0xFF0000FFu);
    // Symmetric, and exactly the pixels IsInDiamond names.
    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 128; ++x)
        {
            ASSERT_EQ(map.GetPixel(x, y) == 0xFFFFFFFF, Canvas::IsInDiamond(0, 0, 128, 64, x, y))
                << x << "," << y;
            ASSERT_EQ(map.GetPixel(x, y) == 0xFFFFFFFF, map.GetPixel(127 - x, 63 - y) == 0xFFFFFFFF)
                << x << "," << y;
        }
    }
    // Half the cell, give or take the edge pixels.
    EXPECT_NEAR(Count(map, 0xFFFFFFFF), 128 * 64 / 2, 128);
}

TEST(Canvas, ShapesPaintExactColoursOnTheirPixels)
{
    struct Case
    {
        const char* myName;
        std::function<void(Canvas&)> myDraw;
        int myPixels; // how many the shape paints on a 20 x 20 canvas
    };
    const uint32_t colour = 0xFF10A0F0;
    const Case cases[] = {
        {"rectangle", [&](Canvas& c) { c.FillRect(2, 3, 5, 4, colour); }, 20},
        {"outline", [&](Canvas& c) { c.DrawRect(2, 3, 5, 4, colour); }, 14},
        {"horizontal line, end pixels included", [&](Canvas& c) { c.DrawLine(2, 5, 11, 5, colour); }, 10},
        // Three rows, and round ends reaching a pixel past each end.
        {"thick line", [&](Canvas& c) { c.DrawLine(2, 5, 11, 5, colour, 3.0f); }, 36},
        {"circle", [&](Canvas& c) { c.FillCircle(10, 10, 5, colour); }, 80},
        {"triangle", [&](Canvas& c) { c.FillTriangle(0, 0, 10, 0, 0, 10, colour); }, 55},
        {"clipped rectangle", [&](Canvas& c) { c.FillRect(-5, -5, 10, 10, colour); }, 25},
        {"off the canvas", [&](Canvas& c) { c.FillCircle(-100, 500, 20, colour); }, 0},
    };
    for (const Case& test : cases)
    {
        Canvas canvas(20, 20, 0x00000000);
        test.myDraw(canvas);
        EXPECT_EQ(Count(canvas, colour), test.myPixels) << test.myName;
        EXPECT_EQ(Count(canvas, colour) + Count(canvas, 0), 400) << test.myName << ": a blended pixel";
    }
    Canvas canvas(20, 20);
    canvas.FillRect(2, 3, 5, 4, colour);
    EXPECT_EQ(canvas.GetPixel(2, 3), colour);
    EXPECT_EQ(canvas.GetPixel(6, 6), colour);
    EXPECT_EQ(canvas.GetPixel(7, 6), 0u);
    EXPECT_EQ(canvas.GetPixel(-1, 0), 0u);
    canvas.SetPixel(100, 100, colour); // ignored
}

TEST(Canvas, PolygonsFollowTheEvenOddRule)
{
    // A square with a square hole: an outer ring traced on, then the hole traced back.
    Canvas canvas(20, 20);
    canvas.FillPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {3, 3}, {3, 7}, {7, 7}, {7, 3}, {3, 3}},
                       0xFFFFFFFF);
    EXPECT_EQ(canvas.GetPixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.GetPixel(5, 5), 0u);
    EXPECT_EQ(Count(canvas, 0xFFFFFFFF), 100 - 16);
}

TEST(Canvas, BlendingAndColourHelpers)
{
    Canvas canvas(2, 1, 0xFF0000FF);
    canvas.BlendPixel(0, 0, 0x80FF0000);
    EXPECT_EQ(canvas.GetPixel(0, 0), 0xFF80007Fu);
    canvas.SetPixel(1, 0, 0x00000000);
    canvas.BlendPixel(1, 0, 0x80FF0000); // over nothing: the colour as it is
    EXPECT_EQ(canvas.GetPixel(1, 0), 0x80FF0000u);
    canvas.BlendPixel(1, 0, 0x00FFFFFF); // fully transparent: nothing
    EXPECT_EQ(canvas.GetPixel(1, 0), 0x80FF0000u);

    EXPECT_EQ(assetgen::Shade(0x80804020, 0.5f), 0x80402010u);
    EXPECT_EQ(assetgen::Shade(0xFF808080, 4.0f), 0xFFFFFFFFu);
    EXPECT_EQ(assetgen::Mix(0xFF000000, 0x00FFFFFF, 0.5f), 0x80808080u);
    EXPECT_EQ(Argb(255, 1, 2, 3), 0xFF010203u);

    Canvas under(4, 4, 0xFF000000);
    Canvas over(2, 2, 0xFFFFFFFF);
    under.Blit(over, 3, 3); // partly off the edge
    EXPECT_EQ(under.GetPixel(3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(Count(under, 0xFFFFFFFF), 1);
}

TEST(Canvas, FiguresStayOnTheirFeetAndInsideTheirHeight)
{
    Canvas canvas(64, 96, 0);
    canvas.DrawFigure(32, 90, 80, 0xFF3060A0, 0xFFE0B090);
    int top = 96, bottom = -1;
    for (int y = 0; y < 96; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            if (canvas.GetPixel(x, y) >> 24 != 0)
            {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // From the top of the head to the shadow around the feet.
    EXPECT_GE(top, 90 - 80 - 1);
    EXPECT_LE(bottom, 90 + 7);
    EXPECT_GT(bottom - top, 60);
    canvas.DrawShadedBall(10, 10, 8, 0xFFFF0000);
    canvas.FillGradient(0, 0, 64, 4, 0xFF000000, 0xFFFFFFFF);
    canvas.DrawCircle(40, 40, 10, 0xFF00FF00, 2.0f);
    EXPECT_EQ(canvas.GetPixel(40, 30), 0xFF00FF00u);
    EXPECT_NE(canvas.GetPixel(40, 40), 0xFF00FF00u);
}

TEST(Canvas, SavesAsDds)
{
    Canvas canvas(5, 3, 0x80102030);
    canvas.SetPixel(4, 2, 0xFFFFFFFF);
    ASSERT_TRUE(canvas.SaveDds("canvas/saved.dds"));
    std::ifstream in("canvas/saved.dds", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::DdsImage image;
    ASSERT_EQ(platform::DecodeDds(bytes.data(), bytes.size(), image), platform::DdsResult::OK);
    EXPECT_EQ(image.myPixels, canvas.GetPixels());
}
