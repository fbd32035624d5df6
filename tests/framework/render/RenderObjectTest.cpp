// Render items: what each constructor makes of its kind, formatted texts and their cut, the line
// quad's geometry, and copies.
#include "render/RenderObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Items only carry the pointers; nothing here draws, so any distinct addresses will do.
int ourSpriteStorage = 0;
int ourFontStorage = 0;
// These addresses are compared and never followed: an int lies behind each, so reading a sprite or
// font through one would be undefined behaviour.
hgeSprite* const SPRITE = reinterpret_cast<hgeSprite*>(&ourSpriteStorage);
hgeFont* const FONT = reinterpret_cast<hgeFont*>(&ourFontStorage);

struct KindCase
{
    const char* myName;
    RenderObject myItem;
    hgeSprite* mySprite;
    hgeFont* myFont;
    bool myIsQuad;
    bool myUseCorners;
    float myStretchStartX;
    float myStretchEndX;
    DWORD myColour;
    float myBoxWidth;
    int myDepth;
};

TEST(RenderObject, EachConstructorMakesItsKind)
{
    const float cornersX[4] = {1, 2, 3, 4};
    const float cornersY[4] = {5, 6, 7, 8};
    const Vector2<float> at(10, 20);
    // The vector copies its rows out of the initializer list, so each item checked below has been
    // through the copy constructor as well. The rows pin defaults too: a box width of 5000 where
    // none is given against 200 for the text row, and stretch corners of -1 for the plain sprite
    // against 0 for the default item.
    const std::vector<KindCase> cases = {
        {"default", RenderObject(), nullptr, nullptr, false, false, 0, 0, 0xFFFFFFFF, 5000, 0},
        {"sprite", RenderObject(at, SPRITE, 7, 0.5f, 0x80FF0000, 2.0f), SPRITE, nullptr, false, false, -1, -1,
         0x80FF0000, 5000, 7},
        {"stretched", RenderObject(SPRITE, at, 3, 0.5f, 2.0f, Vector2<float>(1, 2), Vector2<float>(30, 40)),
         SPRITE, nullptr, false, false, 1, 30, 0xFFFFFFFF, 5000, 3},
        {"four corners", RenderObject(SPRITE, at, 4, 0.0f, 1.0f, cornersX, cornersY), SPRITE, nullptr, false,
         true, 0, 0, 0x7A000032, 5000, 4},
        {"line", RenderObject(Vector2<float>(0, 0), Vector2<float>(5, 5), 0xFF00FF00, 3.0f), nullptr, nullptr,
         true, false, 0, 0, 0xFF00FF00, 5000, -500000},
        {"text", RenderObject("hello", at, 9, 0xFF0000FF, 200.0f, 100.0f, 1.5f), nullptr, nullptr, false,
         false, 0, 0, 0xFF0000FF, 200, 9},
        {"formatted", RenderObject(at, 11, "n=%d", 3), nullptr, nullptr, false, false, -1, -1, 0xFFFFFFFF,
         5000, 11},
        {"formatted with a font", RenderObject(FONT, at, 12, "FPS: %d", 60), nullptr, FONT, false, false, 0,
         0, 0xFFFFFFFF, 5000, 12},
    };
    for (const KindCase& c : cases)
    {
        SCOPED_TRACE(c.myName);
        EXPECT_EQ(c.myItem.mySprite, c.mySprite);
        EXPECT_EQ(c.myItem.myFont, c.myFont);
        EXPECT_EQ(c.myItem.myIsQuad, c.myIsQuad);
        EXPECT_EQ(c.myItem.myUseCorners, c.myUseCorners);
        EXPECT_EQ(c.myItem.myStretchStart.x, c.myStretchStartX);
        EXPECT_EQ(c.myItem.myStretchEnd.x, c.myStretchEndX);
        EXPECT_EQ(c.myItem.myColour, c.myColour);
        EXPECT_EQ(c.myItem.myBoxWidth, c.myBoxWidth);
        EXPECT_EQ(c.myItem.myDepth, c.myDepth);
        EXPECT_EQ(c.myItem.myAlignment, 0);
    }
}

TEST(RenderObject, ConstructorsKeepTheirValues)
{
    const RenderObject sprite(Vector2<float>(1.5f, 2.5f), SPRITE, 7, 0.25f, 0x11223344, 3.0f);
    EXPECT_EQ(sprite.myPosition, Vector2<float>(1.5f, 2.5f));
    EXPECT_EQ(sprite.myRotation, 0.25f);
    EXPECT_EQ(sprite.myScale, 3.0f);
    EXPECT_TRUE(sprite.myText.empty());

    const float cornersX[4] = {1, 2, 3, 4};
    const float cornersY[4] = {5, 6, 7, 8};
    const RenderObject corners(SPRITE, Vector2<float>(0, 0), 4, 0.0f, 1.0f, cornersX, cornersY);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(corners.myCornersX[i], cornersX[i]);
        EXPECT_EQ(corners.myCornersY[i], cornersY[i]);
    }

    const RenderObject stretched(SPRITE, Vector2<float>(0, 0), 3, 0.0f, 1.0f, Vector2<float>(1, 2),
                                 Vector2<float>(30, 40));
    EXPECT_EQ(stretched.myStretchStart, Vector2<float>(1, 2));
    EXPECT_EQ(stretched.myStretchEnd, Vector2<float>(30, 40));

    const RenderObject text("hello", Vector2<float>(3, 4), 9, 0xFF0000FF, 200.0f, 100.0f, 1.5f);
    EXPECT_EQ(text.myText, "hello");
    EXPECT_EQ(text.myBoxHeight, 100.0f);
    EXPECT_EQ(text.myScale, 1.5f);
    EXPECT_EQ(text.myRotation, 0.0f);

    // The arguments follow printf: %s takes a C string, and 2.5 is a double literal, as %.1f
    // expects.
    const RenderObject formatted(Vector2<float>(0, 0), 0, "%s has %d AP (%.1f)", "Hank", 7, 2.5);
    EXPECT_EQ(formatted.myText, "Hank has 7 AP (2.5)");
    EXPECT_EQ(formatted.myScale, 1.0f);
    EXPECT_EQ(formatted.myBoxHeight, 5000.0f);
}

TEST(RenderObject, FormattedTextIsCutToItsBuffer)
{
    struct Case
    {
        size_t myLength;
        size_t myKept;
    };
    // At most 4095 characters survive, which with the closing zero makes 4096 bytes. So 4095 is
    // kept whole, 4096 loses its last character and 10000 is cut to 4095; longer text is shortened
    // and not refused.
    for (const Case c : {Case{4094, 4094}, Case{4095, 4095}, Case{4096, 4095}, Case{10000, 4095}})
    {
        SCOPED_TRACE(c.myLength);
        std::string long_text(c.myLength, 'x');
        // A different first letter shows which end is cut: were the text all x, an item that kept
        // the last 4095 characters would compare equal.
        long_text[0] = 'a';
        const RenderObject plain(Vector2<float>(0, 0), 0, "%s", long_text.c_str());
        const RenderObject withFont(FONT, Vector2<float>(0, 0), 0, "%s", long_text.c_str());
        EXPECT_EQ(plain.myText, long_text.substr(0, c.myKept));
        EXPECT_EQ(withFont.myText, long_text.substr(0, c.myKept));
    }
}

TEST(RenderObject, LineQuadIsOffsetByTheTurnedHalfWidth)
{
    const RenderObject line(Vector2<float>(0, 0), Vector2<float>(100, 0), 0xFFABCDEF, 2.0f);
    // The offset for a half width of 1. An exact right angle from the direction (1, 0) would give
    // (0, 1); the turn used is about 0.0021 radians more. The tolerance of 1e-5 is finer than that
    // difference, so an exact quarter turn would fail here.
    const float rx = -0.0020987f;
    const float ry = 0.9999978f;
    // Corner order runs round the quad: start plus offset, start minus offset, end minus offset,
    // end plus offset. Swapping the last two would make the outline cross itself.
    const float expected[4][2] = {{rx, ry}, {-rx, -ry}, {100 - rx, -ry}, {100 + rx, ry}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(line.myQuad.v[i].x, expected[i][0], 1e-5);
        EXPECT_NEAR(line.myQuad.v[i].y, expected[i][1], 1e-5);
        EXPECT_EQ(line.myQuad.v[i].z, 0.5f);
        EXPECT_EQ(line.myQuad.v[i].col, 0xFFABCDEFu);
    }
    EXPECT_EQ(line.myQuad.tex, 0u);
    EXPECT_EQ(line.myQuad.blend, BLEND_DEFAULT);
    EXPECT_EQ(line.myPosition, Vector2<float>(0, 0));

    // Width scales the offset; the direction is taken from the segment, not its length.
    const RenderObject down(Vector2<float>(10, 10), Vector2<float>(10, 310), 0xFF000000, 6.0f);
    // The direction is (0, 1) and half of width 6 is 3, so the offset is about (-3, -0.0063):
    // corner 0 lies near (7, 9.9937), and corner 2, the end minus the offset, has y near 310.0063.
    EXPECT_NEAR(down.myQuad.v[0].x, 10 - 3 * 0.9999978f, 1e-4);
    EXPECT_NEAR(down.myQuad.v[0].y, 10 - 3 * 0.0020987f, 1e-4);
    EXPECT_NEAR(down.myQuad.v[2].y, 310 + 3 * 0.0020987f, 1e-4);
}

TEST(RenderObject, LineBetweenOnePointCollapsesOntoIt)
{
    // With no length there is no direction: dividing by the length would be 0/0, and the resulting
    // NaN compares unequal to 42. The offset must come out as zero whatever the width, here 8.
    const RenderObject line(Vector2<float>(42, 17), Vector2<float>(42, 17), 0xFFFFFFFF, 8.0f);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(line.myQuad.v[i].x, 42.0f);
        EXPECT_EQ(line.myQuad.v[i].y, 17.0f);
    }
    EXPECT_TRUE(line.myIsQuad);
}

TEST(RenderObject, CopiesShareTheSpriteButNotTheText)
{
    RenderObject original(FONT, Vector2<float>(1, 2), 3, "%s", "first");
    // The constructor with a font leaves the sprite null, so it is set by hand to have both
    // pointers in the item that is copied.
    original.mySprite = SPRITE;
    RenderObject copy(original);
    copy.myText = "second";
    EXPECT_EQ(original.myText, "first");
    EXPECT_EQ(copy.mySprite, SPRITE);
    EXPECT_EQ(copy.myFont, FONT);

    RenderObject assigned;
    // Default construction followed by an assignment runs the assignment operator; writing it as
    // one declaration would test the copy constructor again.
    assigned = original;
    assigned.myText += " changed";
    EXPECT_EQ(original.myText, "first");
    EXPECT_EQ(assigned.myText, "first changed");
    EXPECT_EQ(assigned.myPosition, Vector2<float>(1, 2));
}
} // namespace
