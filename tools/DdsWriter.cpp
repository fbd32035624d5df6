/*
 * Turns rows of 0xAARRGGBB pixels into the bytes of a DDS file and hands them to
 * WriteFileIfChanged. EncodeDds builds the 128-byte header first, then appends either the raw
 * pixels or one compressed block for each 4 x 4 square of texels. A DXT5 block is an alpha half
 * followed by a colour half, while DXT1 has the colour half alone and marks its transparent texels
 * there. Both block encoders choose two endpoints, rebuild the palette a decoder would derive from
 * them, and store for each texel the index of its nearest entry. The helpers keep no state between
 * calls.
 */
#include "DdsWriter.h"

#include "Generators.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace assetgen
{
namespace
{
// Writes the value lowest byte first whatever the host's byte order, so a pixel 0xAARRGGBB lands
// as B, G, R, A. The vector must already reach aOffset + 4, as nothing here grows it.
void Put32(std::vector<uint8_t>& aBytes, size_t aOffset, uint32_t aValue)
{
    for (int i = 0; i < 4; ++i)
    {
        aBytes[aOffset + size_t(i)] = uint8_t(aValue >> (8 * i));
    }
}

// aDataSize counts only for the compressed formats. ARGB32 stores the bytes of one row instead, so
// its caller passes 0.
std::vector<uint8_t> Header(int aWidth, int aHeight, DdsFormat aFormat, size_t aDataSize)
{
    // Four bytes of magic and the 124-byte header; fields not set below stay zero.
    std::vector<uint8_t> bytes(128, 0);
    std::memcpy(bytes.data(), "DDS ", 4);
    const bool compressed = aFormat != DdsFormat::ARGB32;
    // caps, height, width, pixel format; then pitch or linear size
    Put32(bytes, 4, 124);
    Put32(bytes, 8, 0x1007 | (compressed ? 0x80000u : 0x8u));
    Put32(bytes, 12, uint32_t(aHeight));
    Put32(bytes, 16, uint32_t(aWidth));
    Put32(bytes, 20, compressed ? uint32_t(aDataSize) : uint32_t(aWidth) * 4);
    Put32(bytes, 76, 32);
    if (compressed)
    {
        Put32(bytes, 80, 0x4); // FourCC
        std::memcpy(&bytes[84], aFormat == DdsFormat::DXT1 ? "DXT1" : "DXT5", 4);
    }
    else
    {
        Put32(bytes, 80, 0x41); // RGB with alpha
        Put32(bytes, 88, 32);
        Put32(bytes, 92, 0x00FF0000);
        Put32(bytes, 96, 0x0000FF00);
        Put32(bytes, 100, 0x000000FF);
        Put32(bytes, 104, 0xFF000000);
    }
    Put32(bytes, 108, 0x1000); // a texture
    return bytes;
}

int Channel(uint32_t aColour, int aShift)
{
    return int((aColour >> aShift) & 0xFF);
}

// Adding 127 before the division rounds to the nearest step instead of down: red 128 gives (3968 +
// 127) / 255 = 16, where plain division would give 15.
uint16_t To565(int aRed, int aGreen, int aBlue)
{
    const int r = (aRed * 31 + 127) / 255;
    const int g = (aGreen * 63 + 127) / 255;
    const int b = (aBlue * 31 + 127) / 255;
    return uint16_t((r << 11) | (g << 5) | b);
}

// The colour the decoder makes of a 565 value (bits repeated), as 0x00RRGGBB.
uint32_t From565(uint16_t aColour)
{
    const uint32_t r = (aColour >> 11) & 0x1F;
    const uint32_t g = (aColour >> 5) & 0x3F;
    const uint32_t b = aColour & 0x1F;
    return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}

// Blends the three colour channels separately, rounding down. The weights must add up to
// aDenominator, or a channel could spill into its neighbour: 255 and 0 weighted 2 and 1 over 3
// give 170.
uint32_t Mean(uint32_t aColour0, uint32_t aColour1, uint32_t aWeight0, uint32_t aWeight1,
              uint32_t aDenominator)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        result |= ((((aColour0 >> shift) & 0xFF) * aWeight0 + ((aColour1 >> shift) & 0xFF) * aWeight1) /
                   aDenominator)
                  << shift;
    }
    return result;
}

// Squared distance over red, green and blue; alpha is left out, so it never sways the choice of
// colours.
int Distance(uint32_t aColour0, uint32_t aColour1)
{
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int d = Channel(aColour0, shift) - Channel(aColour1, shift);
        sum += d * d;
    }
    return sum;
}

// Endpoints: the two texels farthest apart (exact for blocks of one or two colours, and the
// ends of the line a smooth block runs along); indices by nearest palette entry. aTransparent
// marks texels that must come out transparent (DXT1's three-colour mode, which the caller asks for).
void EncodeColourBlock(const uint32_t aTexels[16], const bool aTransparent[16], bool aThreeColour,
                       uint8_t aOut[8])
{
    uint32_t first = 0;
    uint32_t second = 0;
    // Starting below zero lets a texel paired with itself (j starts at i) set the endpoints, so a
    // block of one colour still gets that colour. If all texels are transparent, both endpoints
    // stay black.
    int farthest = -1;
    for (int i = 0; i < 16; ++i)
    {
        for (int j = i; j < 16; ++j)
        {
            if (aTransparent[i] || aTransparent[j])
            {
                continue;
            }
            const int distance = Distance(aTexels[i], aTexels[j]);
            if (distance > farthest)
            {
                farthest = distance;
                first = aTexels[i];
                second = aTexels[j];
            }
        }
    }
    uint16_t c0 = To565(Channel(first, 16), Channel(first, 8), Channel(first, 0));
    uint16_t c1 = To565(Channel(second, 16), Channel(second, 8), Channel(second, 0));
    // Four-colour blocks need c0 > c1, three-colour ones c0 <= c1.
    if (aThreeColour ? c0 > c1 : c0 < c1)
    {
        // Swapping is harmless here because the palette and the indices are worked out afterwards
        // from the final order.
        std::swap(c0, c1);
    }
    uint32_t palette[4];
    palette[0] = From565(c0);
    palette[1] = From565(c1);
    int entries = 4;
    if (aThreeColour)
    {
        palette[2] = Mean(palette[0], palette[1], 1, 1, 2);
        entries = 3;
    }
    else if (c0 == c1)
    {
        entries = 1; // c0 == c1 reads as three-colour mode: index 3 would be transparent
    }
    else
    {
        palette[2] = Mean(palette[0], palette[1], 2, 1, 3);
        palette[3] = Mean(palette[0], palette[1], 1, 2, 3);
    }
    uint32_t indices = 0;
    for (int i = 0; i < 16; ++i)
    {
        int best = 0;
        if (aTransparent[i])
        {
            // In three-colour mode index 3 decodes as transparent black.
            best = 3;
        }
        else
        {
            int bestDistance = Distance(aTexels[i], palette[0]);
            for (int p = 1; p < entries; ++p)
            {
                const int distance = Distance(aTexels[i], palette[p]);
                if (distance < bestDistance)
                {
                    bestDistance = distance;
                    best = p;
                }
            }
        }
        // Two bits a texel, the first texel lowest, so sixteen of them fill the 32 bits.
        indices |= uint32_t(best) << (2 * i);
    }
    aOut[0] = uint8_t(c0);
    aOut[1] = uint8_t(c0 >> 8);
    aOut[2] = uint8_t(c1);
    aOut[3] = uint8_t(c1 >> 8);
    for (int i = 0; i < 4; ++i)
    {
        aOut[4 + i] = uint8_t(indices >> (8 * i));
    }
}

void EncodeAlphaBlock(const uint32_t aTexels[16], uint8_t aOut[8])
{
    int low = 255;
    int high = 0;
    for (int i = 0; i < 16; ++i)
    {
        low = std::min(low, Channel(aTexels[i], 24));
        high = std::max(high, Channel(aTexels[i], 24));
    }
    int palette[8] = {high, low, 0, 0, 0, 0, 0, 0};
    // With a single alpha value, index 0 is exact for every texel, so the other entries are never
    // tried.
    int entries = 1;
    if (high > low)
    {
        for (int i = 1; i <= 6; ++i)
        {
            // Six steps between the ends, stored from high towards low: for 255 and 0 the first is
            // 6 * 255 / 7 = 218. The decoder uses this spacing only when the first endpoint is the
            // larger.
            palette[i + 1] = ((7 - i) * high + i * low) / 7;
        }
        entries = 8;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 16; ++i)
    {
        const int alpha = Channel(aTexels[i], 24);
        int best = 0;
        for (int p = 1; p < entries; ++p)
        {
            if (std::abs(palette[p] - alpha) < std::abs(palette[best] - alpha))
            {
                best = p;
            }
        }
        // Sixteen 3-bit indices make 48 bits, the six bytes written after the endpoints.
        bits |= uint64_t(best) << (3 * i);
    }
    aOut[0] = uint8_t(high);
    aOut[1] = uint8_t(low);
    for (int i = 0; i < 6; ++i)
    {
        aOut[2 + i] = uint8_t(bits >> (8 * i));
    }
}
} // namespace

std::vector<uint8_t> EncodeDds(const std::vector<uint32_t>& aPixels, int aWidth, int aHeight,
                               DdsFormat aFormat)
{
    if (aWidth <= 0 || aHeight <= 0 || aPixels.size() < size_t(aWidth) * size_t(aHeight))
    {
        // An empty result means failure; a valid image has at least its header. Surplus pixels are
        // ignored.
        return {};
    }
    if (aFormat == DdsFormat::ARGB32)
    {
        std::vector<uint8_t> bytes = Header(aWidth, aHeight, aFormat, 0);
        const size_t start = bytes.size();
        bytes.resize(start + size_t(aWidth) * size_t(aHeight) * 4);
        for (size_t i = 0; i < size_t(aWidth) * size_t(aHeight); ++i)
        {
            Put32(bytes, start + i * 4, aPixels[i]);
        }
        return bytes;
    }
    // Rounds up, so a width of 5 takes two blocks.
    const int blocksX = (aWidth + 3) / 4;
    const int blocksY = (aHeight + 3) / 4;
    const size_t blockSize = aFormat == DdsFormat::DXT1 ? 8 : 16;
    const size_t dataSize = size_t(blocksX) * size_t(blocksY) * blockSize;
    std::vector<uint8_t> bytes = Header(aWidth, aHeight, aFormat, dataSize);
    size_t at = bytes.size();
    bytes.resize(at + dataSize);
    for (int by = 0; by < blocksY; ++by)
    {
        for (int bx = 0; bx < blocksX; ++bx)
        {
            uint32_t texels[16];
            bool transparent[16];
            bool anyTransparent = false;
            for (int i = 0; i < 16; ++i)
            {
                // Texels past the image's edge repeat the edge.
                const int x = std::min(bx * 4 + i % 4, aWidth - 1);
                const int y = std::min(by * 4 + i / 4, aHeight - 1);
                texels[i] = aPixels[size_t(y) * size_t(aWidth) + size_t(x)];
                // Only DXT1 marks texels: alpha 127 is transparent, 128 opaque. DXT5 therefore
                // never asks for three-colour mode.
                transparent[i] = aFormat == DdsFormat::DXT1 && Channel(texels[i], 24) < 128;
                anyTransparent = anyTransparent || transparent[i];
            }
            if (aFormat == DdsFormat::DXT5)
            {
                EncodeAlphaBlock(texels, &bytes[at]);
                at += 8;
            }
            // One transparent texel puts the whole block in three-colour mode, while fully opaque
            // blocks keep the finer four-colour palette.
            EncodeColourBlock(texels, transparent, anyTransparent, &bytes[at]);
            at += 8;
        }
    }
    return bytes;
}

bool WriteDds(const std::string& aPath, const std::vector<uint32_t>& aPixels, int aWidth, int aHeight,
              DdsFormat aFormat)
{
    const std::vector<uint8_t> bytes = EncodeDds(aPixels, aWidth, aHeight, aFormat);
    if (bytes.empty())
    {
        std::fprintf(stderr, "assetgen: no pixels to write to %s\n", aPath.c_str());
        return false;
    }
    return WriteFileIfChanged(aPath, bytes.data(), bytes.size());
}
} // namespace assetgen
