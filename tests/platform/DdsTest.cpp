// The DDS decoder against files written by standard tools (tests/fixtures/dds, made by
// make_fixtures.sh from the raw sources there): each decodes to exactly what ImageMagick decodes,
// and to exactly its source where the format can hold the source; hand-built blocks pin the
// 565 widening and the interpolation; broken files are refused without reading past their end.
#include "Dds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using platform::DdsImage;
using platform::DdsResult;
using platform::DecodeDds;

namespace
{
// Ends in a slash because the tests append bare file names to it.
const std::string FIXTURES = std::string(TEST_FIXTURES_DIR) + "/dds/";

// A file that cannot be opened is reported with its path but does not stop the test; the caller
// then gets an empty vector, which the decoder refuses as TOO_SHORT.
std::vector<uint8_t> ReadBytes(const std::string& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    EXPECT_TRUE(in.good()) << aPath;
    // Stream buffer iterators hand over the bytes as they are, whereas formatted reading would
    // skip those that look like white space.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Raw RGBA bytes (ImageMagick's RGBA: format, and our sources) as 0xAARRGGBB.
std::vector<uint32_t> ReadRgba(const std::string& aPath)
{
    const std::vector<uint8_t> bytes = ReadBytes(aPath);
    std::vector<uint32_t> pixels(bytes.size() / 4);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        // Bytes 1, 2, 3, 4 become 0x04010203. The casts come before the shifts because a byte
        // would otherwise be promoted to int, where 0xFF << 24 does not fit.
        pixels[i] = (uint32_t(bytes[i * 4 + 3]) << 24) | (uint32_t(bytes[i * 4]) << 16) |
                    (uint32_t(bytes[i * 4 + 1]) << 8) | bytes[i * 4 + 2];
    }
    return pixels;
}

DdsImage DecodeFile(const std::string& aName)
{
    const std::vector<uint8_t> bytes = ReadBytes(FIXTURES + aName + ".dds");
    DdsImage image;
    // Not fatal, so the image is returned even after a failure; callers then compare whatever it
    // holds.
    EXPECT_EQ(DecodeDds(bytes.data(), bytes.size(), image), DdsResult::OK) << aName;
    return image;
}

// First differing pixel, for a readable failure.
::testing::AssertionResult SamePixels(const std::vector<uint32_t>& aActual,
                                      const std::vector<uint32_t>& aExpected, uint32_t aMask = 0xFFFFFFFF)
{
    // Checked first, so that the loop can index both vectors with the same counter.
    if (aActual.size() != aExpected.size())
    {
        return ::testing::AssertionFailure() << "size " << aActual.size() << " != " << aExpected.size();
    }
    for (size_t i = 0; i < aActual.size(); ++i)
    {
        // The mask drops channels that the format cannot keep, but the failure message prints the
        // full values of both pixels.
        if ((aActual[i] & aMask) != (aExpected[i] & aMask))
        {
            return ::testing::AssertionFailure()
                   << "pixel " << i << ": " << std::hex << aActual[i] << " != " << aExpected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// A DDS header for hand-built data: aFourCC, or an uncompressed layout with masks.
std::vector<uint8_t> Header(uint32_t aWidth, uint32_t aHeight, const char* aFourCC, uint32_t aBits = 0,
                            uint32_t aRed = 0, uint32_t aGreen = 0, uint32_t aBlue = 0, uint32_t aAlpha = 0)
{
    // Four bytes of magic and a header of 124 bytes. Fields not written below stay zero, among
    // them the pitch at offset 20.
    std::vector<uint8_t> bytes(128, 0);
    // Copies the value in the byte order of the machine, so these helpers count on a little-endian
    // host, as DDS fields are little-endian.
    auto put = [&bytes](size_t aOffset, uint32_t aValue) { std::memcpy(&bytes[aOffset], &aValue, 4); };
    std::memcpy(bytes.data(), "DDS ", 4);
    put(4, 124);
    // The flags for caps, height, width and pixel format. The pitch flag 0x8 is left out; the
    // pitch test adds it itself.
    put(8, 0x1007);
    // The file stores the height before the width, the reverse of the parameter order.
    put(12, aHeight);
    put(16, aWidth);
    put(76, 32);
    if (aFourCC != nullptr)
    {
        put(80, 0x4);
        // Copies the four letters without the terminating zero, so aFourCC needs at least four
        // characters.
        std::memcpy(&bytes[84], aFourCC, 4);
    }
    else
    {
        // 0x40 says that the colour masks are valid and 0x1 that there is an alpha mask; the
        // latter is set only for a mask other than zero.
        put(80, 0x40 | (aAlpha != 0 ? 0x1 : 0));
        put(88, aBits);
        put(92, aRed);
        put(96, aGreen);
        put(100, aBlue);
        put(104, aAlpha);
    }
    return bytes;
}

// Takes the header by value and appends to that copy, so a caller can use the same header again.
std::vector<uint8_t> WithData(std::vector<uint8_t> aHeader, const std::vector<uint8_t>& aData)
{
    aHeader.insert(aHeader.end(), aData.begin(), aData.end());
    return aHeader;
}

// For data that must decode. Data meant to be refused is passed to DecodeDds directly, so that the
// result can be compared.
DdsImage Decode(const std::vector<uint8_t>& aBytes)
{
    DdsImage image;
    EXPECT_EQ(DecodeDds(aBytes.data(), aBytes.size(), image), DdsResult::OK);
    return image;
}
} // namespace

TEST(Dds, DecodesEveryFixtureExactlyAsImageMagickDoes)
{
    // Each name stands for two files, the .dds to decode and the .im.rgba with ImageMagick's
    // pixels. A new fixture needs both.
    const char* const names[] = {"pure.argb32",      "pure.dxt1",
                                 "pure.dxt3",        "pure.dxt5",
                                 "twocolour.argb32", "twocolour.dxt1",
                                 "twocolour.dxt3",   "twocolour.dxt5",
                                 "cutout.argb32",    "cutout.dxt1",
                                 "cutout.dxt1a",     "cutout.dxt3",
                                 "cutout.dxt5",      "alphasteps.argb32",
                                 "alphasteps.dxt1",  "alphasteps.dxt3",
                                 "alphasteps.dxt5",  "gradient.argb32",
                                 "gradient.dxt1",    "gradient.dxt3",
                                 "gradient.dxt5",    "odd.argb32",
                                 "odd.dxt1",         "odd.dxt3",
                                 "odd.dxt5",         "rgb24"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        const DdsImage image = DecodeFile(name);
        EXPECT_TRUE(SamePixels(image.myPixels, ReadRgba(FIXTURES + name + ".im.rgba")));
    }
}

TEST(Dds, DecodesToTheSourceWhereTheFormatHoldsIt)
{
    struct Case
    {
        const char* myFile;
        const char* mySource;
        int myWidth;
        int myHeight;
        uint32_t myMask; // the channels the format keeps
    };
    // The gradient appears only in uncompressed form, since two endpoints a block cannot reproduce
    // it. Its DXT versions are covered by the comparison with ImageMagick instead.
    const Case cases[] = {
        // One pure colour a block: every format, pure colours stay pure.
        {"pure.argb32", "pure", 16, 16, 0xFFFFFFFF},
        {"pure.dxt1", "pure", 16, 16, 0xFFFFFFFF},
        {"pure.dxt3", "pure", 16, 16, 0xFFFFFFFF},
        {"pure.dxt5", "pure", 16, 16, 0xFFFFFFFF},
        // Two colours a block sit on the endpoints.
        {"twocolour.dxt1", "twocolour", 16, 16, 0xFFFFFFFF},
        {"twocolour.dxt5", "twocolour", 16, 16, 0xFFFFFFFF},
        // Transparent blocks: DXT1's 1-bit alpha, DXT3's explicit and DXT5's interpolated alpha.
        {"cutout.dxt1a", "cutout", 16, 16, 0xFFFFFFFF},
        {"cutout.dxt3", "cutout", 16, 16, 0xFFFFFFFF},
        {"cutout.dxt5", "cutout", 16, 16, 0xFFFFFFFF},
        {"alphasteps.dxt3", "alphasteps", 16, 16, 0xFFFFFFFF},
        // Uncompressed holds anything; 24-bit holds the colour, alpha opaque.
        {"gradient.argb32", "gradient", 16, 16, 0xFFFFFFFF},
        {"alphasteps.argb32", "alphasteps", 16, 16, 0xFFFFFFFF},
        {"odd.argb32", "odd", 10, 6, 0xFFFFFFFF},
        {"rgb24", "gradient", 16, 16, 0x00FFFFFF},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myFile);
        const DdsImage image = DecodeFile(test.myFile);
        EXPECT_EQ(image.myWidth, test.myWidth);
        EXPECT_EQ(image.myHeight, test.myHeight);
        EXPECT_TRUE(SamePixels(image.myPixels, ReadRgba(FIXTURES + test.mySource + ".rgba"), test.myMask));
    }
    // The mask for rgb24 leaves alpha out of the comparison above, so the opaque alpha is checked
    // here on its own.
    for (uint32_t pixel : DecodeFile("rgb24").myPixels)
    {
        // ASSERT stops at the first wrong pixel instead of reporting the same fault for all 256.
        ASSERT_EQ(pixel >> 24, 0xFFu);
    }
}

TEST(Dds, BlockSizeNotAMultipleOfFourKeepsTheImageSize)
{
    for (const char* name : {"odd.dxt1", "odd.dxt3", "odd.dxt5"})
    {
        const DdsImage image = DecodeFile(name);
        EXPECT_EQ(image.myWidth, 10) << name;
        EXPECT_EQ(image.myHeight, 6) << name;
        // The 10 by 6 image is stored as 3 by 2 blocks, which cover 12 by 8 = 96 texels. The 36
        // outside the image must be dropped.
        EXPECT_EQ(image.myPixels.size(), 60u) << name;
    }
}

TEST(Dds, ColourBlocksWidenAndInterpolateByTheStandardFormula)
{
    struct Case
    {
        const char* myName;
        uint16_t myColour0;
        uint16_t myColour1;
        uint32_t myExpected[4]; // indices 0..3
    };
    // Index 2 is (2 * c0 + c1) / 3 in the four-colour mode, worked out on the widened channels. In
    // the widening case red gives (2 * 132 + 8) / 3 = 90, or 0x5A, and index 3 gives (132 + 2 * 8)
    // / 3 = 49, or 0x31. The three-colour middle is 255 / 2 = 127, or 0x7F.
    const Case cases[] = {
        // c0 > c1: four colours, thirds truncated. Red 0xF800 and blue 0x001F.
        {"four colours", 0xF800, 0x001F, {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA}},
        // c0 <= c1: three colours and transparent black; the middle truncated.
        {"three colours", 0x001F, 0xF800, {0xFF0000FF, 0xFFFF0000, 0xFF7F007F, 0x00000000}},
        // 5 and 6 bits widen by repeating their top bits: 16 -> 132, 32 -> 130, 1 -> 8, 1 -> 4.
        {"widening", 0x8410, 0x0821, {0xFF848284, 0xFF080408, 0xFF5A585A, 0xFF312E31}},
        {"all ones stay 255", 0xFFFF, 0x0000, {0xFFFFFFFF, 0xFF000000, 0xFFAAAAAA, 0xFF555555}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.myName);
        // Pixels 0..3 of the first row use indices 0, 1, 2, 3; the rest index 0.
        const std::vector<uint8_t> block = {uint8_t(test.myColour0),
                                            uint8_t(test.myColour0 >> 8),
                                            uint8_t(test.myColour1),
                                            uint8_t(test.myColour1 >> 8),
                                            0xE4,
                                            0,
                                            0,
                                            0};
        // The endpoints are stored low byte first. The index byte 0xE4 is 11 10 01 00 in binary,
        // and the lowest pair belongs to pixel 0, which gives the indices 0, 1, 2, 3 from left to
        // right.
        const DdsImage image = Decode(WithData(Header(4, 4, "DXT1"), block));
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(image.myPixels[size_t(i)], test.myExpected[i]) << "index " << i;
        }
    }
}

TEST(Dds, DxtColourBlocksOfDxt3AndDxt5AlwaysHaveFourColours)
{
    // The same c0 <= c1 colours that make DXT1 three-coloured.
    const std::vector<uint8_t> colour = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};
    // Both formats put eight bytes of alpha before the colour block. All ones make every DXT3
    // texel opaque, so a transparent result could come only from the colour block.
    std::vector<uint8_t> dxt3(8, 0xFF);
    dxt3.insert(dxt3.end(), colour.begin(), colour.end());
    // Both alpha endpoints are 255 and the indices are all 0, so every texel takes the first
    // endpoint and is opaque.
    std::vector<uint8_t> dxt5 = {255, 255, 0, 0, 0, 0, 0, 0};
    dxt5.insert(dxt5.end(), colour.begin(), colour.end());
    for (const auto& [name, data] : {std::make_pair("DXT3", dxt3), std::make_pair("DXT5", dxt5)})
    {
        const DdsImage image = Decode(WithData(Header(4, 4, name), data));
        // Blue is c0 and red is c1, so index 2 is two thirds blue and one third red: 170 (0xAA)
        // and 85 (0x55). In DXT1 the same words give 0xFF7F007F here and transparent black at
        // index 3.
        EXPECT_EQ(image.myPixels[2], 0xFF5500AAu) << name;
        EXPECT_EQ(image.myPixels[3], 0xFFAA0055u) << name;
    }
}

TEST(Dds, AlphaBlocks)
{
    // DXT5, eight levels (a0 > a1): 255, 0, then sevenths truncated. Pixels 0..7 take indices 0..7.
    {
        // Three bits a texel, with pixel 0 in the lowest bits: pixel i takes index i at bit 3 * i.
        // Pixels 8 to 15 are left at index 0.
        const uint64_t indices =
            0 | (1 << 3) | (2 << 6) | (3 << 9) | (4 << 12) | (5 << 15) | (6 << 18) | (7 << 21);
        std::vector<uint8_t> block = {255, 0};
        for (int i = 0; i < 6; ++i)
        {
            // The 48 index bits follow the two endpoints as six bytes, lowest first.
            block.push_back(uint8_t(indices >> (8 * i)));
        }
        // Both colour endpoints are white, so alpha is the only thing that varies.
        block.insert(block.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
        const DdsImage image = Decode(WithData(Header(4, 4, "DXT5"), block));
        // Index 2 is (6 * 255 + 0) / 7 = 218 after truncation, and the weight of a0 drops by one
        // with each index down to 255 / 7 = 36.
        const uint32_t expected[8] = {255, 0, 218, 182, 145, 109, 72, 36};
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_EQ(image.myPixels[size_t(i)] >> 24, expected[i]) << "index " << i;
        }
    }
    // DXT5, six levels (a0 <= a1): fifths, then 0 and 255.
    {
        const uint64_t indices =
            0 | (1 << 3) | (2 << 6) | (3 << 9) | (4 << 12) | (5 << 15) | (6 << 18) | (7 << 21);
        // With a0 not above a1 the block has four steps between the endpoints instead of six, and
        // indices 6 and 7 become the constants 0 and 255.
        std::vector<uint8_t> block = {50, 100};
        for (int i = 0; i < 6; ++i)
        {
            block.push_back(uint8_t(indices >> (8 * i)));
        }
        block.insert(block.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
        const DdsImage image = Decode(WithData(Header(4, 4, "DXT5"), block));
        // Index 2 is (4 * 50 + 100) / 5 = 60, index 3 is (3 * 50 + 2 * 100) / 5 = 70, and so on up
        // to 90.
        const uint32_t expected[8] = {50, 100, 60, 70, 80, 90, 0, 255};
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_EQ(image.myPixels[size_t(i)] >> 24, expected[i]) << "index " << i;
        }
    }
    // DXT3: four bits a texel, low nibble first, times 17.
    {
        // Byte 0x10 holds 0 for pixel 0 and 1 for pixel 1; byte 0xF8 holds 8 and 15 for pixels 2
        // and 3. Times 17 that makes 0, 17, 136 and 255.
        std::vector<uint8_t> block = {0x10, 0xF8, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
        const DdsImage image = Decode(WithData(Header(4, 4, "DXT3"), block));
        EXPECT_EQ(image.myPixels[0] >> 24, 0u);
        EXPECT_EQ(image.myPixels[1] >> 24, 17u);
        EXPECT_EQ(image.myPixels[2] >> 24, 136u);
        EXPECT_EQ(image.myPixels[3] >> 24, 255u);
    }
}

TEST(Dds, UncompressedLayoutsReadByTheirMasks)
{
    // 16-bit 565 without alpha, and 4444 with it: little-endian words.
    const DdsImage rgb565 =
        Decode(WithData(Header(2, 1, nullptr, 16, 0xF800, 0x07E0, 0x001F), {0xFF, 0xFF, 0x10, 0x84}));
    EXPECT_EQ(rgb565.myPixels[0], 0xFFFFFFFFu);
    // The bytes 0x10, 0x84 form the word 0x8410, which widens to 132, 130, 132 just as it does as
    // a block endpoint.
    EXPECT_EQ(rgb565.myPixels[1], 0xFF848284u);
    const DdsImage argb4444 =
        Decode(WithData(Header(1, 1, nullptr, 16, 0x0F00, 0x00F0, 0x000F, 0xF000), {0x5A, 0x3F}));
    // The word is 0x3F5A: alpha 3, red F, green 5 and blue A. Each nibble is repeated to fill its
    // byte.
    EXPECT_EQ(argb4444.myPixels[0], 0x33FF55AAu);
    // 32-bit with the channels in another order (ABGR in memory as RGBA bytes).
    const DdsImage abgr = Decode(
        WithData(Header(1, 1, nullptr, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000), {1, 2, 3, 4}));
    EXPECT_EQ(abgr.myPixels[0], 0x04010203u);
    // Without the alpha-pixels flag the alpha mask is ignored: opaque.
    std::vector<uint8_t> header = Header(1, 1, nullptr, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    // Overwrites 0x41, clearing the alpha flag but leaving the alpha mask in the header. The data
    // has 0 in the alpha byte, so a decoder that used the mask would give a transparent pixel.
    header[80] = 0x40;
    EXPECT_EQ(Decode(WithData(header, {1, 2, 3, 0})).myPixels[0], 0xFF030201u);
}

TEST(Dds, RefusesBrokenFiles)
{
    const std::vector<uint8_t> good = ReadBytes(FIXTURES + "pure.dxt1.dds");
    // Changes four bytes in a copy of a file that decodes, so that the changed field is the sole
    // reason for the refusal.
    auto with = [&good](size_t aOffset, uint32_t aValue)
    {
        std::vector<uint8_t> bytes = good;
        std::memcpy(&bytes[aOffset], &aValue, 4);
        return bytes;
    };
    // The first aLength bytes of the same file; aLength must not exceed its size.
    auto cut = [&good](size_t aLength)
    { return std::vector<uint8_t>(good.begin(), good.begin() + long(aLength)); };
    std::vector<uint8_t> magic = good;
    magic[0] = 'X';
    struct Case
    {
        const char* myName;
        std::vector<uint8_t> myBytes;
        DdsResult myResult;
    };
    // The size cases separate two checks. A width of 100000 is refused from the header alone,
    // while 16384 is an acceptable width whose 4096 by 4 blocks of 8 bytes would need 131072 bytes
    // of data, so it fails as TRUNCATED.
    const std::vector<Case> cases = {
        {"empty", {}, DdsResult::TOO_SHORT},
        {"magic only", cut(4), DdsResult::TOO_SHORT},
        {"header cut short", cut(127), DdsResult::TOO_SHORT},
        {"garbage magic", magic, DdsResult::BAD_MAGIC},
        {"header size wrong", with(4, 100), DdsResult::BAD_HEADER},
        {"pixel format size wrong", with(76, 16), DdsResult::BAD_HEADER},
        {"zero width", with(16, 0), DdsResult::BAD_HEADER},
        {"zero height", with(12, 0), DdsResult::BAD_HEADER},
        {"huge width", with(16, 100000), DdsResult::BAD_HEADER},
        {"huge height", with(12, 0xFFFFFFFF), DdsResult::BAD_HEADER},
        {"no pixel data", cut(128), DdsResult::TRUNCATED},
        {"one byte short", cut(good.size() - 1), DdsResult::TRUNCATED},
        {"header claims more blocks", with(16, 16384), DdsResult::TRUNCATED},
        {"unknown FourCC", with(84, 0x30315844 /* DX10 */), DdsResult::UNSUPPORTED_FORMAT},
        {"DXT2", with(84, 0x32545844), DdsResult::UNSUPPORTED_FORMAT},
        {"neither FourCC nor RGB", with(80, 0x20000), DdsResult::UNSUPPORTED_FORMAT},
    };
    for (const Case& test : cases)
    {
        DdsImage image;
        // A leftover value, to show that a refused file resets the image instead of leaving the
        // old size in it.
        image.myWidth = 7;
        EXPECT_EQ(DecodeDds(test.myBytes.data(), test.myBytes.size(), image), test.myResult) << test.myName;
        EXPECT_EQ(image.myWidth, 0) << test.myName;
        EXPECT_TRUE(image.myPixels.empty()) << test.myName;
    }
    // A null pointer with length 0 has to be refused by the length before anything is read.
    EXPECT_EQ(DecodeDds(nullptr, 0, *std::make_unique<DdsImage>()), DdsResult::TOO_SHORT);
}

TEST(Dds, RefusesUncompressedFilesThatLieAboutTheirSize)
{
    const std::vector<uint8_t> good = ReadBytes(FIXTURES + "gradient.argb32.dds");
    // No pixel at all, exactly one 32-bit pixel, and all but the last byte: a partly filled image
    // must be refused as a whole.
    for (size_t keep : {size_t(128), size_t(128 + 4), good.size() - 1})
    {
        const std::vector<uint8_t> bytes(good.begin(), good.begin() + long(keep));
        DdsImage image;
        EXPECT_EQ(DecodeDds(bytes.data(), bytes.size(), image), DdsResult::TRUNCATED) << keep;
    }
    // Bit depths we do not read.
    for (uint32_t bits : {0u, 8u, 48u, 64u})
    {
        std::vector<uint8_t> bytes = good;
        // Offset 88 is the bit count of the pixel format; the rest of the header and the data stay
        // valid.
        std::memcpy(&bytes[88], &bits, 4);
        DdsImage image;
        EXPECT_EQ(DecodeDds(bytes.data(), bytes.size(), image), DdsResult::UNSUPPORTED_FORMAT) << bits;
    }
    // Masks that name no colour.
    std::vector<uint8_t> bytes = Header(1, 1, nullptr, 32, 0, 0, 0, 0xFF000000);
    // 128 bytes of header and one 32-bit pixel: the data is complete, so the refusal must come
    // from the masks.
    bytes.resize(132, 0);
    DdsImage image;
    EXPECT_EQ(DecodeDds(bytes.data(), bytes.size(), image), DdsResult::UNSUPPORTED_FORMAT);
}

// Masks that are split, overlap or reach past the pixel have no one reading: refused, not
// decoded into wrong colours.
TEST(Dds, RefusesMasksThatDoNotHoldTogether)
{
    struct Case
    {
        const char* myName;
        uint32_t myBits, myRed, myGreen, myBlue, myAlpha;
    };
    // The split red mask has a gap between bits 12 to 15 and 20 to 23. The overlapping pairs share
    // bits, such as 0x00FF0000 in both red and green, and the last two masks start at the first
    // bit beyond the pixel.
    const Case cases[] = {
        {"split red", 32, 0x00F0F000, 0x0000000F, 0x00000F00, 0},
        {"red and green overlap", 32, 0x00FF0000, 0x00FFFF00, 0x000000FF, 0},
        {"alpha overlaps blue", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0x0F0000FF},
        {"red past 16 bits", 16, 0x00FF0000, 0x000007E0, 0x0000001F, 0},
        {"alpha past 24 bits", 24, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
    };
    for (const Case& test : cases)
    {
        std::vector<uint8_t> bytes =
            Header(2, 2, nullptr, test.myBits, test.myRed, test.myGreen, test.myBlue, test.myAlpha);
        // Sixteen bytes are enough for 2 by 2 pixels at 32 bits, and so for the smaller depths
        // too, which rules out TRUNCATED as the answer.
        bytes.resize(bytes.size() + 16, 0x5A);
        DdsImage image;
        EXPECT_EQ(DecodeDds(bytes.data(), bytes.size(), image), DdsResult::BAD_MASKS) << test.myName;
        EXPECT_TRUE(image.myPixels.empty()) << test.myName;
    }
    EXPECT_NE(std::string(DdsResultText(DdsResult::BAD_MASKS)).find("masks"), std::string::npos);
}

// Rows padded to the pitch the header gives are read at that pitch; a pitch shorter than a row
// cannot be, and a file must hold its last row.
TEST(Dds, HonoursTheRowPitchWhereTheHeaderGivesOne)
{
    auto withPitch = [](uint32_t aPitch)
    {
        std::vector<uint8_t> bytes = Header(2, 2, nullptr, 24, 0xFF0000, 0x00FF00, 0x0000FF);
        // The pitch at offset 20 counts only together with flag 0x8, which Header does not set.
        const uint32_t flags = 0x1007 | 0x8;
        std::memcpy(&bytes[8], &flags, 4);
        std::memcpy(&bytes[20], &aPitch, 4);
        return bytes;
    };
    // Two 24-bit pixels a row, padded to 8 bytes: the padding is not a pixel.
    const std::vector<uint8_t> rows = {1, 2, 3, 4, 5, 6, 0xEE, 0xEE, 7, 8, 9, 10, 11, 12};
    const DdsImage padded = Decode(WithData(withPitch(8), rows));
    // The bytes of a pixel are blue, green, red, so 1, 2, 3 becomes 0xFF030201. The third pixel
    // starts at byte 8, behind the 0xEE padding.
    EXPECT_EQ(padded.myPixels, (std::vector<uint32_t>{0xFF030201u, 0xFF060504u, 0xFF090807u, 0xFF0C0B0Au}));
    // A pitch of 0 with the flag: packed rows.
    const DdsImage packed = Decode(WithData(withPitch(0), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Without padding the second row starts at byte 6, so its first pixel is 7, 8, 9.
    EXPECT_EQ(packed.myPixels[2], 0xFF090807u);
    DdsImage image;
    // A row needs 2 * 3 = 6 bytes, one more than this pitch.
    const std::vector<uint8_t> shortPitch = WithData(withPitch(5), rows);
    EXPECT_EQ(DecodeDds(shortPitch.data(), shortPitch.size(), image), DdsResult::BAD_HEADER);
    // Thirteen bytes: the last pixel lacks its third byte.
    const std::vector<uint8_t> cut =
        WithData(withPitch(8), std::vector<uint8_t>(rows.begin(), rows.end() - 1));
    EXPECT_EQ(DecodeDds(cut.data(), cut.size(), image), DdsResult::TRUNCATED);
}
