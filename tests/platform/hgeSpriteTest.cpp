// The quads a sprite hands the engine, read from the recording engine: corners for every way of
// drawing (hot spot, rotation, scale, stretch, free corners), texture coordinates of regions
// and flips, colours, z and blend, and copies.
#include "hgeSprite.h"
#include "RecordingHge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
// Each test gets a new recording engine and one texture of 64 by 32 texels. Those sizes are the
// divisors behind the expected texture coordinates: a region starting at x 16 has u 16/64 = 0.25.
class hgeSpriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myHge = hgeCreateRecording();
        std::vector<DWORD> pixels(64 * 32, 0xFFFFFFFF);
        myTexture = myHge->Texture_Create(pixels.data(), 64, 32);
    }
    // Sprites are locals of the test bodies, so they are destroyed before the fixture gives up its
    // own engine reference here.
    void TearDown() override { myHge->Release(); }

    // The quad of the one draw aDraw makes.
    hgeQuad Drawn(const std::function<void()>& aDraw)
    {
        // Forgets earlier draws of the same test, so the count below covers aDraw alone.
        myHge->ClearCalls();
        aDraw();
        const std::vector<hgeQuad> quads = myHge->GetQuads();
        // EXPECT and not ASSERT, as an ASSERT cannot be used in a function that returns a value.
        // The zeroed quad below lets the caller's checks go on without indexing an empty vector.
        EXPECT_EQ(quads.size(), 1u);
        return quads.empty() ? hgeQuad{} : quads[0];
    }

    RecordingHge* myHge = nullptr;
    HTEXTURE myTexture = 0;
};

// For an upright sprite the corners run top left, top right, bottom right, bottom left. The
// tolerance absorbs the rounding of sine and cosine in the rotated case.
void ExpectCorners(const hgeQuad& aQuad, const float aExpected[4][2])
{
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(aQuad.v[i].x, aExpected[i][0], 1e-4) << "corner " << i;
        EXPECT_NEAR(aQuad.v[i].y, aExpected[i][1], 1e-4) << "corner " << i;
    }
}

// Spreads two opposite texture corners over the four vertices, in the order of ExpectCorners. A
// flip is written by swapping the ends, so aU1 may be greater than aU2.
void ExpectTexture(const hgeQuad& aQuad, float aU1, float aV1, float aU2, float aV2)
{
    const float expected[4][2] = {{aU1, aV1}, {aU2, aV1}, {aU2, aV2}, {aU1, aV2}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(aQuad.v[i].tx, expected[i][0]) << "corner " << i;
        EXPECT_FLOAT_EQ(aQuad.v[i].ty, expected[i][1]) << "corner " << i;
    }
}
} // namespace

TEST_F(hgeSpriteTest, CornersOfEveryWayOfDrawing)
{
    // The region spans 16 to 36 of 64 across and 8 to 18 of 32 down, hence u from 0.25 to 0.5625
    // and v the same.
    hgeSprite sprite(myTexture, 16, 8, 20, 10);
    // Relative to the drawing position the corners now lie from (-5, -2) to (15, 8).
    sprite.SetHotSpot(5, 2);
    const float half = 3.14159265f / 2.0f;
    struct Case
    {
        const char* myName;
        std::function<void()> myDraw;
        float myCorners[4][2];
    };
    // The transforms act on those offsets before the position is added. Scale 2 gives (-10, -4) to
    // (30, 16), so 90, 46 to 130, 66. The quarter turn maps (x, y) to (-y, x), so the first corner
    // (-5, -2) becomes (2, -5) and lands on 102, 45.
    const Case cases[] = {
        {"hot spot on the position",
         [&] { sprite.Render(100, 50); },
         {{95, 48}, {115, 48}, {115, 58}, {95, 58}}},
        {"unrotated, unscaled",
         [&] { sprite.RenderEx(100, 50, 0.0f); },
         {{95, 48}, {115, 48}, {115, 58}, {95, 58}}},
        {"scaled about the hot spot",
         [&] { sprite.RenderEx(100, 50, 0.0f, 2.0f); },
         {{90, 46}, {130, 46}, {130, 66}, {90, 66}}},
        {"scaled apart",
         [&] { sprite.RenderEx(100, 50, 0.0f, 1.0f, 3.0f); },
         {{95, 44}, {115, 44}, {115, 74}, {95, 74}}},
        // A quarter turn clockwise on screen: right goes down.
        {"rotated about the hot spot",
         [&] { sprite.RenderEx(100, 50, half); },
         {{102, 45}, {102, 65}, {92, 65}, {92, 45}}},
        {"stretched, hot spot ignored",
         [&] { sprite.RenderStretch(10, 20, 30, 60); },
         {{10, 20}, {30, 20}, {30, 60}, {10, 60}}},
        {"free corners as given",
         [&] { sprite.Render4V(1, 2, 3, 4, 5, 6, 7, 8); },
         {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myName);
        const hgeQuad quad = Drawn(test.myDraw);
        ExpectCorners(quad, test.myCorners);
        // Only the corners may depend on the way of drawing; texture, blend mode and coordinates
        // must be the same in each case.
        EXPECT_EQ(quad.tex, myTexture);
        EXPECT_EQ(quad.blend, BLEND_DEFAULT);
        ExpectTexture(quad, 0.25f, 0.25f, 36.0f / 64.0f, 0.5625f);
    }
}

TEST_F(hgeSpriteTest, FlipMirrorsTheTextureAndOptionallyTheHotSpot)
{
    hgeSprite sprite(myTexture, 0, 0, 32, 16);
    sprite.SetHotSpot(8, 4);
    sprite.SetFlip(true, false);
    // Both start at the opposite of the expected answer, so a GetFlip that wrote nothing would
    // fail.
    bool x = false, y = true;
    sprite.GetFlip(&x, &y);
    EXPECT_TRUE(x);
    EXPECT_FALSE(y);
    hgeQuad quad = Drawn([&] { sprite.Render(0, 0); });
    // The region ends at u 32/64 = 0.5. Flipped across, the left corners get that end and the
    // right ones get 0.
    ExpectTexture(quad, 0.5f, 0.0f, 0.0f, 0.5f);
    const float sameHotSpot[4][2] = {{-8, -4}, {24, -4}, {24, 12}, {-8, 12}};
    ExpectCorners(quad, sameHotSpot);

    // The third argument mirrors the hot spot within the 32 by 16 sprite as well: 32 - 8 = 24 and
    // 16 - 4 = 12.
    sprite.SetFlip(true, true, true);
    float hotX = 0, hotY = 0;
    sprite.GetHotSpot(&hotX, &hotY);
    EXPECT_EQ(hotX, 24.0f);
    EXPECT_EQ(hotY, 12.0f);
    quad = Drawn([&] { sprite.Render(0, 0); });
    ExpectTexture(quad, 0.5f, 0.5f, 0.0f, 0.0f);

    // Flipped back: the hot spot and the texture return.
    sprite.SetFlip(false, false);
    sprite.GetHotSpot(&hotX, &hotY);
    EXPECT_EQ(hotX, 8.0f);
    EXPECT_EQ(hotY, 4.0f);
    quad = Drawn([&] { sprite.Render(0, 0); });
    ExpectTexture(quad, 0.0f, 0.0f, 0.5f, 0.5f);
}

TEST_F(hgeSpriteTest, ColoursZAndBlend)
{
    hgeSprite sprite(myTexture, 0, 0, 64, 32);
    EXPECT_EQ(sprite.GetColor(), 0xFFFFFFFFu);
    // Without an index the colour goes to all four corners; the next call then replaces corner 2
    // alone. In the other order the second call would wipe out the first.
    sprite.SetColor(0x80102030);
    sprite.SetColor(0xFF00FF00, 2);
    sprite.SetZ(0.25f);
    sprite.SetBlendMode(BLEND_COLORADD | BLEND_ALPHAADD);
    const hgeQuad quad = Drawn([&] { sprite.Render(0, 0); });
    EXPECT_EQ(quad.v[0].col, 0x80102030u);
    EXPECT_EQ(quad.v[1].col, 0x80102030u);
    EXPECT_EQ(quad.v[2].col, 0xFF00FF00u);
    EXPECT_EQ(quad.v[3].col, 0x80102030u);
    EXPECT_EQ(quad.v[3].z, 0.25f);
    // BLEND_ALPHAADD is expected to leave no trace in the combined value, so it compares equal to
    // BLEND_COLORADD alone.
    EXPECT_EQ(quad.blend, BLEND_COLORADD);
    EXPECT_EQ(sprite.GetColor(2), 0xFF00FF00u);
    EXPECT_EQ(sprite.GetBlendMode(), BLEND_COLORADD);
}

TEST_F(hgeSpriteTest, SizeRegionAndTexture)
{
    hgeSprite sprite(myTexture, 0, 0, 64, 32);
    EXPECT_EQ(sprite.GetWidth(), 64.0f);
    EXPECT_EQ(sprite.GetHeight(), 32.0f);
    EXPECT_EQ(sprite.GetTexture(), myTexture);
    // A new region, drawn at its own size...
    sprite.SetTextureRect(32, 16, 16, 8);
    EXPECT_EQ(sprite.GetWidth(), 16.0f);
    hgeQuad quad = Drawn([&] { sprite.Render(0, 0); });
    // Across 32/64 to 48/64, down 16/32 to 24/32.
    ExpectTexture(quad, 0.5f, 0.5f, 0.75f, 0.75f);
    EXPECT_EQ(quad.v[2].x, 16.0f);
    // ...or at the size it had.
    sprite.SetTextureRect(0, 0, 32, 16, false);
    // With false only the region changes: 32 texels are now squeezed into the earlier width of 16.
    // GetTextureRect reports the region, GetWidth the drawn size.
    EXPECT_EQ(sprite.GetWidth(), 16.0f);
    float x, y, w, h;
    sprite.GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ(w, 32.0f);
    quad = Drawn([&] { sprite.Render(0, 0); });
    ExpectTexture(quad, 0.0f, 0.0f, 0.5f, 0.5f);
    EXPECT_EQ(quad.v[2].x, 16.0f);
    // Without a texture: a plain rectangle of its size.
    hgeSprite plain(0, 0, 0, 10, 5);
    quad = Drawn([&] { plain.Render(1, 1); });
    EXPECT_EQ(quad.tex, 0u);
    EXPECT_EQ(quad.v[2].x, 11.0f);
    EXPECT_EQ(quad.v[2].y, 6.0f);
}

TEST_F(hgeSpriteTest, CopiesAreIndependentAndOutliveTheOriginal)
{
    // On the heap, so that it can be destroyed halfway through the test.
    auto original = std::make_unique<hgeSprite>(myTexture, 0, 0, 64, 32);
    original->SetHotSpot(32, 16);
    original->SetColor(0xFF112233);
    hgeSprite copy(*original);
    copy.SetFlip(true, false);
    copy.SetColor(0xFF445566);
    // Drawn after the copy was changed: a shared colour or flip would show here.
    const hgeQuad fromOriginal = Drawn([&] { original->Render(0, 0); });
    EXPECT_EQ(fromOriginal.v[0].col, 0xFF112233u);
    ExpectTexture(fromOriginal, 0.0f, 0.0f, 1.0f, 1.0f);
    // The copy has to draw without anything the original held.
    original.reset();
    const hgeQuad fromCopy = Drawn([&] { copy.Render(0, 0); });
    EXPECT_EQ(fromCopy.v[0].col, 0xFF445566u);
    // The hot spot was copied along: 0 - 32.
    EXPECT_EQ(fromCopy.v[0].x, -32.0f);
    ExpectTexture(fromCopy, 1.0f, 0.0f, 0.0f, 1.0f);
    // Assignment copies the picture, not the engine reference.
    hgeSprite other(0, 0, 0, 1, 1);
    // The target starts without a texture, so the values checked below can only have come from the
    // assignment.
    other = copy;
    EXPECT_EQ(other.GetTexture(), myTexture);
    EXPECT_EQ(other.GetColor(), 0xFF445566u);
}
