// Where two frames of quads differ, in the drawable's pixels.
#include "FrameDamage.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

// Corners run clockwise from the top left, and each texture coordinate is 1 on the right or bottom
// edge and 0 on the left or top. The texture and blend mode are fixed, so a test changes one
// property by overwriting it.
hgeQuad Quad(float aLeft, float aTop, float aRight, float aBottom, DWORD aColour = 0xFFFFFFFF)
{
    hgeQuad quad{};
    const float xs[4] = {aLeft, aRight, aRight, aLeft};
    const float ys[4] = {aTop, aTop, aBottom, aBottom};
    for (int i = 0; i < 4; ++i)
    {
        quad.v[i] = {xs[i], ys[i], 0.5f, aColour, xs[i] > aLeft ? 1.0f : 0.0f, ys[i] > aTop ? 1.0f : 0.0f};
    }
    quad.tex = 7;
    quad.blend = BLEND_DEFAULT;
    return quad;
}

// With myWhole false, an empty myRects means nothing has to be redrawn.
struct Frame
{
    bool myWhole;
    std::vector<FrameDamage::Rect> myRects;
};

// Plays one frame: the clear, the quads in order, then the comparison with the frame finished
// before it on the same aDamage. The clear colour is constant, so differences come from the quads
// or the drawable's size.
Frame Finish(FrameDamage& aDamage, const std::vector<hgeQuad>& aQuads, int aDrawableWidth = WIDTH,
             int aDrawableHeight = HEIGHT)
{
    aDamage.AddClear(0xFF000000);
    for (const hgeQuad& quad : aQuads)
    {
        aDamage.AddQuad(quad);
    }
    Frame frame;
    frame.myWhole = aDamage.Finish(WIDTH, HEIGHT, aDrawableWidth, aDrawableHeight, frame.myRects);
    return frame;
}

void ExpectRect(const FrameDamage::Rect& aRect, int aLeft, int aTop, int aRight, int aBottom)
{
    EXPECT_EQ(aRect.myLeft, aLeft);
    EXPECT_EQ(aRect.myTop, aTop);
    EXPECT_EQ(aRect.myRight, aRight);
    EXPECT_EQ(aRect.myBottom, aBottom);
}

// The first quad covers the whole screen, so the tests for small damage leave it alone.
const std::vector<hgeQuad> SCENE = {Quad(0, 0, 800, 600), Quad(100, 100, 164, 132),
                                    Quad(500, 400, 540.5f, 450), Quad(700, 50, 760, 90)};
} // namespace

TEST(FrameDamage, TheFirstFrameIsWholeAndTheSameFrameAgainDrawsNothing)
{
    FrameDamage damage;
    EXPECT_TRUE(Finish(damage, SCENE).myWhole);
    const Frame again = Finish(damage, SCENE);
    EXPECT_FALSE(again.myWhole);
    EXPECT_TRUE(again.myRects.empty());
}

TEST(FrameDamage, AChangedQuadDamagesWhereItWasAndWhereItIs)
{
    FrameDamage damage;
    Finish(damage, SCENE);
    std::vector<hgeQuad> moved = SCENE;
    // The old place spans x 100 to 164 and the new one 110 to 174. They overlap, so one rectangle
    // from 100 to 174 is expected, widened to 99 and 175.
    moved[1] = Quad(110, 100, 174, 132);
    const Frame frame = Finish(damage, moved);
    ASSERT_FALSE(frame.myWhole);
    ASSERT_EQ(frame.myRects.size(), 1u);
    // Both places, a pixel around.
    ExpectRect(frame.myRects[0], 99, 99, 175, 133);

    // A colour alone, and a fractional edge rounded outwards.
    std::vector<hgeQuad> tinted = moved;
    // Built on moved, the last finished frame; starting from SCENE would also report the second
    // quad moving back.
    tinted[2] = Quad(500, 400, 540.5f, 450, 0xFF00FF00);
    const Frame tint = Finish(damage, tinted);
    ASSERT_EQ(tint.myRects.size(), 1u);
    // The right edge 540.5 rounds up to 541, and the extra pixel makes it 542.
    ExpectRect(tint.myRects[0], 499, 399, 542, 451);
}

TEST(FrameDamage, QuadsComingAndGoingDamageTheirOwnPlaces)
{
    FrameDamage damage;
    Finish(damage, SCENE);
    std::vector<hgeQuad> more = SCENE;
    // Inserting in the middle shifts the later quads by one position, yet only the new quad's
    // place may be damaged.
    more.insert(more.begin() + 2, Quad(300, 300, 320, 310));
    const Frame added = Finish(damage, more);
    ASSERT_FALSE(added.myWhole);
    ASSERT_EQ(added.myRects.size(), 1u);
    ExpectRect(added.myRects[0], 299, 299, 321, 311);

    const Frame removed = Finish(damage, SCENE);
    ASSERT_EQ(removed.myRects.size(), 1u);
    ExpectRect(removed.myRects[0], 299, 299, 321, 311);
}

TEST(FrameDamage, FarApartChangesStaySeparateAndCloseOnesAreOne)
{
    FrameDamage damage;
    Finish(damage, SCENE);
    std::vector<hgeQuad> changed = SCENE;
    changed[1].blend = BLEND_COLORADD;
    changed[3].tex = 8;
    const Frame far = Finish(damage, changed);
    ASSERT_FALSE(far.myWhole);
    EXPECT_EQ(far.myRects.size(), 2u);

    // Many small changes side by side become one rectangle; many far apart, at most MAX_RECTS.
    std::vector<hgeQuad> row, grid;
    for (int i = 0; i < 10; ++i)
    {
        // Quads 10 wide stand 10 apart here, while the grid below runs diagonally with wide gaps.
        row.push_back(Quad(float(20 * i), 500, float(20 * i + 10), 510));
        grid.push_back(Quad(float(75 * i), float(55 * i), float(75 * i + 4), float(55 * i + 4)));
    }
    Finish(damage, row);
    for (hgeQuad& quad : row)
    {
        // One corner's colour is enough to make a quad count as changed.
        quad.v[0].col = 0xFF0000FF;
    }
    const Frame joined = Finish(damage, row);
    ASSERT_EQ(joined.myRects.size(), 1u);
    // The last quad ends at 9 * 20 + 10 = 190, so right is 191. The left edge would be -1 and is
    // clamped to 0.
    ExpectRect(joined.myRects[0], 0, 499, 191, 511);
    Finish(damage, grid);
    for (hgeQuad& quad : grid)
    {
        quad.tex = 9;
    }
    const Frame spread = Finish(damage, grid);
    ASSERT_FALSE(spread.myWhole);
    EXPECT_LE(spread.myRects.size(), FrameDamage::MAX_RECTS);
}

TEST(FrameDamage, WholeFrames)
{
    // Each case gets a fresh tracker with SCENE as its previous frame. aChange runs before the
    // second frame is added, and aDrawableWidth applies to that frame only.
    const auto whole = [](auto aChange, int aDrawableWidth = WIDTH)
    {
        FrameDamage damage;
        Finish(damage, SCENE);
        std::vector<hgeQuad> quads = SCENE;
        aChange(damage, quads);
        return Finish(damage, quads, aDrawableWidth).myWhole;
    };
    // The background moved: most of the screen.
    EXPECT_TRUE(whole([](FrameDamage&, std::vector<hgeQuad>& aQuads) { aQuads[0] = Quad(1, 0, 801, 600); }));
    // More changed quads than are worth sorting out.
    EXPECT_TRUE(whole(
        [](FrameDamage&, std::vector<hgeQuad>& aQuads)
        {
            // The <= adds one quad more than the limit. They are tiny, so their number matters and
            // not their area.
            for (size_t i = 0; i <= FrameDamage::MAX_CHANGED_ITEMS; ++i)
            {
                aQuads.push_back(Quad(float(i), 0, float(i) + 1, 1));
            }
        }));
    // A corner that is no number.
    EXPECT_TRUE(whole([](FrameDamage&, std::vector<hgeQuad>& aQuads)
                      { aQuads[2].v[1].x = std::numeric_limits<float>::quiet_NaN(); }));
    // Drawn before its end, the kept picture forgotten, another drawable.
    EXPECT_TRUE(whole([](FrameDamage& aDamage, std::vector<hgeQuad>&) { aDamage.MarkWhole(); }));
    EXPECT_TRUE(whole([](FrameDamage& aDamage, std::vector<hgeQuad>&) { aDamage.Forget(); }));
    EXPECT_TRUE(whole([](FrameDamage&, std::vector<hgeQuad>&) {}, WIDTH * 2));
    // The control case: with no change the frame is not whole, so the results above come from
    // their changes.
    EXPECT_FALSE(whole([](FrameDamage&, std::vector<hgeQuad>&) {}));
}

TEST(FrameDamage, ADrawableOfAnotherSizeGetsRectsInItsOwnPixels)
{
    FrameDamage damage;
    // The first frame already uses the doubled size, since a change of size would make the next
    // one whole.
    Finish(damage, SCENE, WIDTH * 2, HEIGHT * 2);
    std::vector<hgeQuad> changed = SCENE;
    changed[1].tex = 9;
    const Frame frame = Finish(damage, changed, WIDTH * 2, HEIGHT * 2);
    ASSERT_EQ(frame.myRects.size(), 1u);
    // The extra pixel is added after scaling: 100 * 2 - 1 = 199 and 164 * 2 + 1 = 329.
    ExpectRect(frame.myRects[0], 199, 199, 329, 265);
}
