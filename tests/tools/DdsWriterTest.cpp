// The asset generator's DDS writer, read back through the game's own decoder: uncompressed
// files hold every pixel exactly; the block formats hold pure colours, two-colour blocks and
// cut-outs exactly and smooth pictures closely.
#include "DdsWriter.h"

#include "Dds.h"

#include <gtest/gtest.h>

#include <fstream>

#include <random>

using assetgen::DdsFormat;
using assetgen::EncodeDds;

namespace
{
// Encodes and decodes in memory, without a file. The checks are EXPECT because gtest's ASSERT
// macros return from the function without a value, which a function returning an image cannot do;
// after a failed decode the image is returned all the same and the caller compares it.
platform::DdsImage RoundTrip(const std::vector<uint32_t>& aPixels, int aWidth, int aHeight, DdsFormat aFormat)
{
    const std::vector<uint8_t> bytes = EncodeDds(aPixels, aWidth, aHeight, aFormat);
    platform::DdsImage image;
    EXPECT_EQ(platform::DecodeDds(bytes.data(), bytes.size(), image), platform::DdsResult::OK);
    EXPECT_EQ(image.myWidth, aWidth);
    EXPECT_EQ(image.myHeight, aHeight);
    return image;
}

// Takes the greatest difference between two pixels in any of the 8-bit channels compared.
// Largest(0xFF102030, 0xFF0C2038) is 8: red differs by 4, blue by 8. The channels become int
// before the subtraction, as unsigned values would wrap below zero.
int Largest(uint32_t aA, uint32_t aB, int aFirstShift = 0)
{
    int largest = 0;
    for (int shift = aFirstShift; shift < 32; shift += 8)
    {
        largest = std::max(largest, std::abs(int((aA >> shift) & 0xFF) - int((aB >> shift) & 0xFF)));
    }
    return largest;
}

// Each channel is 0 or 255, which the 5- and 6-bit endpoints of a DXT block hold without loss, so
// the tests can ask for equality.
const uint32_t PURE[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
                         0xFFFFFFFF, 0xFF000000, 0xFF00FFFF, 0xFFFF00FF};
} // namespace

TEST(DdsWriter, UncompressedHoldsEveryPixel)
{
    std::mt19937 random(42);
    for (const auto& [width, height] : {std::make_pair(16, 16), std::make_pair(7, 3), std::make_pair(1, 1)})
    {
        std::vector<uint32_t> pixels(size_t(width * height));
        for (uint32_t& pixel : pixels)
        {
            pixel = uint32_t(random());
        }
        EXPECT_EQ(RoundTrip(pixels, width, height, DdsFormat::ARGB32).myPixels, pixels)
            << width << "x" << height;
    }
}

TEST(DdsWriter, BlockFormatsKeepPureColoursTwoColourBlocksAndCutOuts)
{
    // 12 x 10 (not whole blocks): one pure colour a block, a second in a checkerboard in odd
    // blocks, and transparent texels in every third block.
    const int width = 12;
    const int height = 10;
    std::vector<uint32_t> opaque(size_t(width * height));
    std::vector<uint32_t> cutout(opaque.size());
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Three blocks lie across the 12 pixels. The pixel x = 9, y = 5 is in block 1 * 3 + 2
            // = 5, which is odd; 9 + 5 is even, so it takes the second colour, PURE[(5 + 3) % 8],
            // that is PURE[0].
            const int block = (y / 4) * 3 + x / 4;
            const bool second = block % 2 == 1 && (x + y) % 2 == 0;
            const uint32_t colour = PURE[(block + (second ? 3 : 0)) % 8];
            opaque[size_t(y * width + x)] = colour;
            // Transparent texels are zero in colour too, since the comparison covers all 32 bits.
            cutout[size_t(y * width + x)] = block % 3 == 0 && x % 2 == 0 ? 0x00000000 : PURE[block % 8];
        }
    }
    for (DdsFormat format : {DdsFormat::DXT1, DdsFormat::DXT5})
    {
        EXPECT_EQ(RoundTrip(opaque, width, height, format).myPixels, opaque) << int(format);
        EXPECT_EQ(RoundTrip(cutout, width, height, format).myPixels, cutout) << int(format);
    }
}

TEST(DdsWriter, BlockFormatsApproximateSmoothPictures)
{
    const int size = 32;
    std::vector<uint32_t> pixels(size_t(size * size));
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            pixels[size_t(y * size + x)] = (uint32_t(255 - y * 4) << 24) | (uint32_t(x * 8) << 16) |
                                           (uint32_t(y * 8) << 8) | uint32_t(128);
        }
    }
    const platform::DdsImage dxt1 = RoundTrip(pixels, size, size, DdsFormat::DXT1);
    const platform::DdsImage dxt5 = RoundTrip(pixels, size, size, DdsFormat::DXT5);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        // A block of a two-way gradient lies off the one line its palette runs along; DXT1 alpha is 1 bit.
        const uint32_t alpha = pixels[i] >> 24;
        if (alpha >= 128)
        {
            // The alpha is masked out here because DXT1 does not keep its steps; the next line
            // checks it.
            ASSERT_LE(Largest(dxt1.myPixels[i] & 0x00FFFFFF, pixels[i] & 0x00FFFFFF), 20) << i;
            ASSERT_EQ(dxt1.myPixels[i] >> 24, 0xFFu) << i;
        }
        else
        {
            ASSERT_EQ(dxt1.myPixels[i], 0u) << i;
        }
        ASSERT_LE(Largest(dxt5.myPixels[i], pixels[i]), 20) << i;
    }
}

TEST(DdsWriter, NothingToWriteIsRefused)
{
    EXPECT_TRUE(EncodeDds({}, 0, 0).empty());
    // Three pixels cannot fill 2 x 2: the count has to match the size.
    EXPECT_TRUE(EncodeDds({1, 2, 3}, 2, 2).empty());
    EXPECT_FALSE(assetgen::WriteDds("nothing.dds", {}, 4, 4));
    // The test makes none of these folders; the writer has to.
    EXPECT_TRUE(assetgen::WriteDds("out/some/where/one.dds", {0xFF123456}, 1, 1));
    std::ifstream written("out/some/where/one.dds", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(written)),
                                     std::istreambuf_iterator<char>());
    platform::DdsImage image;
    // ASSERT, since the next line reads the first pixel of the decoded image.
    ASSERT_EQ(platform::DecodeDds(bytes.data(), bytes.size(), image), platform::DdsResult::OK);
    EXPECT_EQ(image.myPixels[0], 0xFF123456u);
}
