// Bitmap fonts: a small hand-written BMFont file whose glyph quads are checked exactly on the
// recording engine (offsets, advances, kerning, alignment, scale, lines, UTF-8 and Latin-1,
// word wrapping in a box, text as data), broken font files, and the generated default font.
#include "hgeFont.h"
#include "RecordingHge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <unistd.h>

namespace
{
// Glyphs: 'A' 8x10 at (0,0), offset (1,2), advance 10; 'B' 6x10 at (10,0), offset (0,2),
// advance 8; space advance 4; '%' and 'd' advance 7; 'å' (229) advance 9; kerning A,B = -2.
const char* const FONT_TEXT =
    "info face=\"Test\" size=12\n"
    "common lineHeight=16 base=12 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"test_0.dds\"\n"
    "chars count=6\n"
    "char id=65   x=0  y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=66   x=10 y=0 width=6 height=10 xoffset=0 yoffset=2 xadvance=8 page=0 chnl=15\n"
    "char id=32   x=0  y=0 width=0 height=0  xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
    "char id=37   x=20 y=0 width=5 height=10 xoffset=1 yoffset=2 xadvance=7 page=0 chnl=15\n"
    "char id=100  x=30 y=0 width=5 height=10 xoffset=1 yoffset=2 xadvance=7 page=0 chnl=15\n"
    "char id=229  x=40 y=0 width=7 height=12 xoffset=1 yoffset=0 xadvance=9 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

void WriteFile(const std::string& aPath, const std::string& aBytes)
{
    std::filesystem::create_directories(std::filesystem::path(aPath).parent_path());
    std::ofstream out(aPath, std::ios::binary);
    out << aBytes;
}

// An uncompressed 64 x 64 DDS page of white.
std::string Page()
{
    std::string bytes(128 + 64 * 64 * 4, '\xFF');
    std::memset(&bytes[0], 0, 128);
    auto put = [&bytes](size_t aOffset, uint32_t aValue) { std::memcpy(&bytes[aOffset], &aValue, 4); };
    std::memcpy(&bytes[0], "DDS ", 4);
    put(4, 124);
    put(8, 0x100F);
    put(12, 64);
    put(16, 64);
    put(76, 32);
    put(80, 0x41);
    put(88, 32);
    put(92, 0x00FF0000);
    put(96, 0x0000FF00);
    put(100, 0x000000FF);
    put(104, 0xFF000000);
    return bytes;
}

struct Rect
{
    float myX1, myY1, myX2, myY2;
};

Rect Corners(const hgeQuad& aQuad)
{
    return {aQuad.v[0].x, aQuad.v[0].y, aQuad.v[2].x, aQuad.v[2].y};
}

class hgeFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        myHge = hgeCreateRecording();
        WriteFile("fonts/test.fnt", FONT_TEXT);
        WriteFile("fonts/test_0.dds", Page());
        myFont = std::make_unique<hgeFont>("fonts\\test.fnt");
        ASSERT_TRUE(myFont->IsLoaded());
    }
    void TearDown() override
    {
        myFont.reset();
        myHge->Release();
    }

    std::vector<hgeQuad> Drawn(const std::function<void()>& aDraw)
    {
        myHge->ClearCalls();
        aDraw();
        return myHge->GetQuads();
    }

    RecordingHge* myHge = nullptr;
    std::unique_ptr<hgeFont> myFont;
};
} // namespace

TEST_F(hgeFontTest, GlyphQuadsFollowOffsetsAdvancesAndKerning)
{
    myFont->SetColor(0xFF00FF00);
    const auto quads = Drawn([&] { myFont->Render(100, 50, HGETEXT_LEFT, "AB A"); });
    ASSERT_EQ(quads.size(), 3u); // the space has no picture
    const Rect a = Corners(quads[0]);
    EXPECT_EQ(a.myX1, 101.0f);
    EXPECT_EQ(a.myY1, 52.0f);
    EXPECT_EQ(a.myX2, 109.0f);
    EXPECT_EQ(a.myY2, 62.0f);
    EXPECT_EQ(quads[0].v[2].tx, 8.0f / 64.0f);
    EXPECT_EQ(quads[0].v[2].ty, 10.0f / 64.0f);
    EXPECT_EQ(Corners(quads[1]).myX1, 108.0f); // 100 + 10 - 2 (kerning)
    EXPECT_EQ(quads[1].v[0].tx, 10.0f / 64.0f);
    EXPECT_EQ(Corners(quads[2]).myX1, 121.0f); // + 8 + 4 (space) + 1 (offset)
    for (const hgeQuad& quad : quads)
    {
        EXPECT_EQ(quad.v[1].col, 0xFF00FF00u);
        EXPECT_EQ(quad.blend, BLEND_DEFAULT);
        EXPECT_EQ(quad.tex, quads[0].tex);
        EXPECT_NE(quad.tex, 0u);
    }
    EXPECT_EQ(myFont->GetStringWidth("AB A"), 30.0f);
    EXPECT_EQ(myFont->GetHeight(), 16.0f);
}

TEST_F(hgeFontTest, AlignmentScaleAndLines)
{
    struct Case
    {
        const char* myName;
        int myAlignment;
        float myScale;
        float myFirstX;
    };
    // "AB" is 16 wide (10 - 2 + 8) at scale 1.
    const Case cases[] = {
        {"left", HGETEXT_LEFT, 1.0f, 101.0f},
        {"right ends on x", HGETEXT_RIGHT, 1.0f, 85.0f},
        {"centred on x", HGETEXT_CENTER, 1.0f, 93.0f},
        {"left at twice the size", HGETEXT_LEFT, 2.0f, 102.0f},
        {"centred at twice the size", HGETEXT_CENTER, 2.0f, 86.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myName);
        myFont->SetScale(test.myScale);
        const auto quads = Drawn([&] { myFont->Render(100, 50, test.myAlignment, "AB"); });
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_EQ(Corners(quads[0]).myX1, test.myFirstX);
        EXPECT_EQ(Corners(quads[0]).myX2 - Corners(quads[0]).myX1, 8.0f * test.myScale);
        EXPECT_EQ(Corners(quads[0]).myY1, 50.0f + 2.0f * test.myScale);
    }
    myFont->SetScale(1.0f);
    // Each line aligned on its own, one line height apart.
    const auto quads = Drawn([&] { myFont->Render(100, 50, HGETEXT_RIGHT, "AB\nA"); });
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(Corners(quads[2]).myX1, 91.0f);
    EXPECT_EQ(Corners(quads[2]).myY1, 68.0f);
    EXPECT_EQ(myFont->GetStringWidth("AB\nA"), 16.0f);
    EXPECT_EQ(myFont->GetStringWidth("A\nAB", false), 10.0f);
    // Half-pixel positions snap to whole pixels.
    const auto snapped = Drawn([&] { myFont->Render(10.4f, 20.6f, HGETEXT_LEFT, "A"); });
    EXPECT_EQ(Corners(snapped[0]).myX1, 11.0f);
    EXPECT_EQ(Corners(snapped[0]).myY1, 23.0f);
}

TEST_F(hgeFontTest, TextIsDataInUtf8OrLatin1)
{
    // Format directives are characters like any other.
    EXPECT_EQ(Drawn([&] { myFont->Render(0, 0, HGETEXT_LEFT, "%d%d"); }).size(), 4u);
    // 'å' in UTF-8 and as a Latin-1 byte draw the same glyph; unknown characters are skipped.
    const auto utf8 = Drawn([&] { myFont->Render(0, 0, HGETEXT_LEFT, "\xC3\xA5Z"); });
    const auto latin1 = Drawn([&] { myFont->Render(0, 0, HGETEXT_LEFT, "\xE5Z"); });
    ASSERT_EQ(utf8.size(), 1u);
    ASSERT_EQ(latin1.size(), 1u);
    EXPECT_EQ(utf8[0].v[0].tx, 40.0f / 64.0f);
    EXPECT_EQ(latin1[0].v[0].tx, 40.0f / 64.0f);
    EXPECT_EQ(myFont->GetStringWidth("\xC3\xA5"), 9.0f);
    // A sequence cut short is read byte by byte.
    EXPECT_TRUE(Drawn([&] { myFont->Render(0, 0, HGETEXT_LEFT, "\xC3"); }).empty());
    EXPECT_TRUE(Drawn([&] { myFont->Render(0, 0, HGETEXT_LEFT, ""); }).empty());
    EXPECT_TRUE(Drawn([&] { myFont->Render(0, 0, HGETEXT_LEFT, nullptr); }).empty());
}

TEST_F(hgeFontTest, WrapsWordsToTheBoxWidth)
{
    struct Case
    {
        const char* myText;
        float myWidth;
        std::vector<std::string> myLines;
    };
    const Case cases[] = {
        // "AB" 16, "AB AB" 36.
        {"AB AB AB", 40.0f, {"AB AB", "AB"}},
        {"AB AB AB", 16.0f, {"AB", "AB", "AB"}},
        {"AB AB AB", 100.0f, {"AB AB AB"}},
        // A word wider than the box is cut where it stops fitting.
        {"AAAAA", 25.0f, {"AA", "AA", "A"}},
        // Line breaks stay, empty lines too.
        {"AB\n\nAB", 100.0f, {"AB", "", "AB"}},
        {"", 100.0f, {""}},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(myFont->WrapText(test.myText, test.myWidth), test.myLines)
            << test.myText << " in " << test.myWidth;
    }
}

TEST_F(hgeFontTest, WrappingEndsWhateverTheBoxAndTheSpaces)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each case runs in a child that an alarm ends if the wrapping does not: boxes narrower than
    // any letter, of no width or a negative one, and empty words between two spaces.
    struct Case
    {
        const char* myText;
        float myWidth;
    };
    const Case cases[] = {{"AB  AB", -5.0f}, {"  ", -1.0f},  {" A ", -5.0f},    {"AB  AB", 0.0f},
                          {"AAAA", 1.0f},    {"A  B", 0.0f}, {"AB AB", -100.0f}};
    for (const Case& test : cases)
    {
        EXPECT_EXIT(
            {
                alarm(5);
                const std::vector<std::string> lines = myFont->WrapText(test.myText, test.myWidth);
                std::exit(lines.empty() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "")
            << "[" << test.myText << "] in " << test.myWidth;
    }
    // Every letter still comes out, one at least on each line.
    EXPECT_EQ(myFont->WrapText("AB  AB", -5.0f), (std::vector<std::string>{"A", "B", "A", "B"}));
}

TEST_F(hgeFontTest, BoxedTextIsPlacedAsTheAlignmentSays)
{
    struct Case
    {
        const char* myName;
        int myAlignment;
        float myFirstX; // of the first line's first glyph
        float myFirstY;
    };
    // Box (100, 50) 40 x 100; two lines "AB AB" (36) and "AB" (16), 32 high.
    const Case cases[] = {
        {"left top", HGETEXT_LEFT | HGETEXT_TOP, 101.0f, 52.0f},
        {"right bottom", HGETEXT_RIGHT | HGETEXT_BOTTOM, 105.0f, 120.0f},
        {"centre middle", HGETEXT_CENTER | HGETEXT_MIDDLE, 103.0f, 86.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myName);
        const auto quads = Drawn([&] { myFont->printfb(100, 50, 40, 100, test.myAlignment, "AB AB AB"); });
        ASSERT_EQ(quads.size(), 6u);
        EXPECT_EQ(Corners(quads[0]).myX1, test.myFirstX);
        EXPECT_EQ(Corners(quads[0]).myY1, test.myFirstY);
        EXPECT_EQ(Corners(quads[4]).myY1, test.myFirstY + 16.0f);
    }
    // Percent signs in a box are text too.
    EXPECT_EQ(Drawn([&] { myFont->printfb(0, 0, 200, 100, HGETEXT_CENTER, "%d %d"); }).size(), 4u);
}

TEST_F(hgeFontTest, BrokenFontFilesGiveAFontThatDrawsNothing)
{
    WriteFile("fonts/nocommon.fnt", "page id=0 file=\"test_0.dds\"\nchar id=65 x=0 y=0 width=8 height=10\n");
    WriteFile("fonts/nopage.fnt", "common lineHeight=16 base=12\nchar id=65 x=0 y=0 width=8 height=10\n");
    WriteFile("fonts/missingpage.fnt", "common lineHeight=16 base=12\npage id=0 file=\"gone.dds\"\n");
    WriteFile("fonts/badpage.fnt", "common lineHeight=16 base=12\npage id=999 file=\"test_0.dds\"\n");
    WriteFile("fonts/garbage.fnt", std::string("\x00\x01\x02 = = \"\n\n char id=", 17));
    for (const char* path : {"fonts/missing.fnt", "fonts/nocommon.fnt", "fonts/nopage.fnt",
                             "fonts/missingpage.fnt", "fonts/badpage.fnt", "fonts/garbage.fnt"})
    {
        SCOPED_TRACE(path);
        hgeFont font(path);
        EXPECT_FALSE(font.IsLoaded());
        EXPECT_TRUE(Drawn(
                        [&]
                        {
                            font.Render(0, 0, HGETEXT_LEFT, "AB");
                            font.printfb(0, 0, 100, 100, HGETEXT_LEFT, "AB");
                        })
                        .empty());
    }
    // A glyph on a page that does not exist is dropped, the rest of the font works.
    WriteFile("fonts/strayglyph.fnt",
              std::string(FONT_TEXT) + "char id=67 x=0 y=0 width=4 height=4 page=3\n");
    hgeFont stray("fonts/strayglyph.fnt");
    EXPECT_TRUE(stray.IsLoaded());
    EXPECT_EQ(Drawn([&] { stray.Render(0, 0, HGETEXT_LEFT, "ACB"); }).size(), 2u);
}

TEST_F(hgeFontTest, PagesAreFreedWithTheFont)
{
    const int before = myHge->GetLiveTextureCount();
    {
        hgeFont second("fonts/test.fnt");
        EXPECT_EQ(myHge->GetLiveTextureCount(), before + 1);
    }
    EXPECT_EQ(myHge->GetLiveTextureCount(), before);
}

TEST_F(hgeFontTest, TheDefaultFontHoldsAsciiAndLatin1Letters)
{
    hgeFont font((std::string(GAME_DIR) + "\\Data\\Gui\\Font\\pixelFont.fnt").c_str());
    ASSERT_TRUE(font.IsLoaded());
    EXPECT_GT(font.GetHeight(), 10.0f);
    for (int c = 33; c <= 126; ++c)
    {
        const char text[2] = {char(c), 0};
        EXPECT_EQ(Drawn([&] { font.Render(0, 0, HGETEXT_LEFT, text); }).size(), 1u) << c;
    }
    for (const char* letter : {"å", "ä", "ö", "Å", "Ä", "Ö", "é", "ü", "ß"})
    {
        EXPECT_EQ(Drawn([&] { font.Render(0, 0, HGETEXT_LEFT, letter); }).size(), 1u) << letter;
    }
    EXPECT_GT(font.GetStringWidth(" "), 0.0f);
}

// The same small letters in the two text formats the reader takes, told apart by the first line.
TEST_F(hgeFontTest, ReadsBothTextFormats)
{
    const std::string fonts = std::string(TEST_FIXTURES_DIR) + "/fonts/";
    hgeFont bmFont((fonts + "tiny_bm.fnt").c_str());
    ASSERT_TRUE(bmFont.IsLoaded()) << bmFont.GetError();
    hgeFont hgeFormat((fonts + "tiny_hge.fnt").c_str());
    ASSERT_TRUE(hgeFormat.IsLoaded()) << hgeFormat.GetError();

    // BMFont: offsets and advances as written.
    auto quads = Drawn([&] { bmFont.Render(100, 50, HGETEXT_LEFT, "A\""); });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(Corners(quads[0]).myX1, 101.0f);
    EXPECT_EQ(Corners(quads[0]).myY1, 51.0f);
    EXPECT_EQ(Corners(quads[1]).myX1, 108.0f);
    EXPECT_EQ(bmFont.GetStringWidth("A "), 11.0f);
    EXPECT_EQ(bmFont.GetHeight(), 10.0f);

    // The engine's format: the spacing before a letter is its offset, the advance is the spacing
    // before, the width and the spacing after; a quoted quote and letters in hexadecimal.
    quads = Drawn([&] { hgeFormat.Render(100, 50, HGETEXT_LEFT, "A\" \xc3\xa5"); });
    ASSERT_EQ(quads.size(), 4u);
    const Rect a = Corners(quads[0]);
    EXPECT_EQ(a.myX1, 101.0f);
    EXPECT_EQ(a.myY1, 50.0f);
    EXPECT_EQ(a.myX2, 107.0f);
    EXPECT_EQ(a.myY2, 58.0f);
    EXPECT_EQ(quads[0].v[2].tx, 6.0f / 32.0f);
    EXPECT_EQ(quads[0].v[2].ty, 8.0f / 16.0f);
    EXPECT_EQ(Corners(quads[1]).myX1, 109.0f); // 100 + 1 + 6 + 2
    EXPECT_EQ(quads[1].v[0].tx, 8.0f / 32.0f);
    EXPECT_EQ(Corners(quads[2]).myX1, 113.0f); // + 0 + 3 + 1, the space (hex 20)
    EXPECT_EQ(Corners(quads[3]).myX1, 117.0f); // + 3, then the offset of 'å' (hex e5)
    EXPECT_EQ(hgeFormat.GetStringWidth("A\""), 13.0f);
    EXPECT_EQ(hgeFormat.GetHeight(), 9.0f);
}

// A number that no font can use is refused where it is read, naming the line and the field; a
// page named twice is refused rather than losing its first texture.
TEST_F(hgeFontTest, UnusableNumbersAndRepeatedPagesAreRefused)
{
    const std::string common = "common lineHeight=16 base=12\npage id=0 file=\"test_0.dds\"\n";
    struct Case
    {
        const char* myName;
        std::string myText;
        const char* myError;
    };
    const Case cases[] = {
        {"infinite page", common + "char id=65 x=0 y=0 width=8 height=10 page=inf\n",
         "line 3: bad value [inf] of [page]"},
        {"negative page", common + "char id=65 x=0 y=0 width=8 height=10 page=-1\n",
         "bad value [-1] of [page]"},
        {"huge advance", common + "char id=65 x=0 y=0 width=8 height=10 xadvance=1e30\n", "of [xadvance]"},
        {"negative width", common + "char id=65 x=0 y=0 width=-8 height=10\n", "of [width]"},
        {"not a number", common + "char id=6x5 x=0 y=0 width=8 height=10\n", "bad value [6x5] of [id]"},
        {"negative kerning", common + "kerning first=-1 second=66 amount=2\n", "of [first]"},
        {"infinite kerning", common + "kerning first=65 second=66 amount=nan\n", "of [amount]"},
        {"page id past 255", "common lineHeight=16\npage id=1e20 file=\"test_0.dds\"\n", "of [id]"},
        {"line height", "common lineHeight=1e40\npage id=0 file=\"test_0.dds\"\n", "line 1: bad value"},
        {"page twice", common + "page id=0 file=\"test_0.dds\"\n", "line 3: page [0] named twice"},
        {"missing image", "common lineHeight=16\npage id=0 file=\"gone.dds\"\n",
         "[fonts\\gone.dds] cannot be loaded"},
        {"engine format without letters", "[HGEFONT]\nBitmap=test_0.dds\n", "no letter"},
        {"engine format, bad letter", "[HGEFONT]\nBitmap=test_0.dds\nChar=41,0,0,-4,8,0,0\n",
         "line 3: bad value [-4] of [Char]"},
        {"engine format, short letter", "[HGEFONT]\nBitmap=test_0.dds\nChar=\"A\",0,0\n",
         "line 3: a [Char] needs"},
    };
    const int before = myHge->GetLiveTextureCount();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myName);
        WriteFile("fonts/bad.fnt", test.myText);
        {
            hgeFont font("fonts\\bad.fnt");
            EXPECT_FALSE(font.IsLoaded());
            EXPECT_NE(font.GetError().find(test.myError), std::string::npos) << font.GetError();
        }
        EXPECT_EQ(myHge->GetLiveTextureCount(), before);
    }
}
