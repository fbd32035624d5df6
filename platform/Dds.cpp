/*
 * Turns a DDS file held in memory into 0xAARRGGBB pixels. DecodeDds first has ReadDdsHeader check
 * the file and name its layout, then takes one of three paths: ARGB words are read as they stand,
 * DXT blocks go through DecodeDdsBlocks in bands of four rows, and everything else goes to
 * DecodeUncompressed, which makes its own mask, pitch and length checks. DecodeDdsBlocks checks
 * nothing itself, so its input must already be known to hold DdsBlockBytes bytes. No state is kept
 * between calls.
 */
#include "Dds.h"

#include <cstring>
#include <memory>

namespace platform
{
namespace
{
constexpr uint32_t DDS_MAGIC = 0x20534444; // "DDS "
constexpr size_t HEADER_SIZE = 128;        // magic + 124-byte header
// These are bits of two different words: DDSD_ belongs to the header's flags at header + 4, DDPF_
// to the pixel format's flags at format + 4.
constexpr uint32_t DDSD_PITCH = 0x8;
constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
constexpr uint32_t DDPF_FOURCC = 0x4;
constexpr uint32_t DDPF_RGB = 0x40;

// The first letter goes into the lowest byte, so the result equals what Read32 gives for the same
// four letters in file order. The cast through uint8_t keeps a negative char from spreading its
// sign bit over the other letters.
constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | (uint32_t(uint8_t(b)) << 8) | (uint32_t(uint8_t(c)) << 16) |
           (uint32_t(uint8_t(d)) << 24);
}

// Built byte by byte, so aData needs no alignment; the caller makes sure that four bytes are
// there.
uint32_t Read32(const uint8_t* aData)
{
    return uint32_t(aData[0]) | (uint32_t(aData[1]) << 8) | (uint32_t(aData[2]) << 16) |
           (uint32_t(aData[3]) << 24);
}

uint16_t Read16(const uint8_t* aData)
{
    return uint16_t(aData[0] | (aData[1] << 8));
}

// One channel of an uncompressed pixel under aMask, widened to 8 bits by bit repetition.
struct Channel
{
    uint32_t myMask = 0;
    int myShift = 0;
    int myBits = 0;

    explicit Channel(uint32_t aMask) : myMask(aMask)
    {
        if (aMask == 0)
        {
            return;
        }
        // Ends only because a zero mask has returned above. The green mask 0x07E0 gives shift 5
        // and then 6 bits.
        while (((aMask >> myShift) & 1u) == 0)
        {
            ++myShift;
        }
        // The bound is tested first because a shift by 32 is undefined: 0xFF000000 stops at 24 +
        // 8.
        while (myShift + myBits < 32 && ((aMask >> (myShift + myBits)) & 1u) != 0)
        {
            ++myBits;
        }
    }

    uint32_t Extract(uint32_t aPixel, uint32_t aMissing) const
    {
        if (myBits == 0)
        {
            return aMissing;
        }
        uint32_t value = (aPixel & myMask) >> myShift;
        // Wide channels keep their top 8 bits: 1023 in 10 bits becomes 255.
        if (myBits >= 8)
        {
            return value >> (myBits - 8);
        }
        // Repeat the bits until 8 are filled: 5 bits abcde -> abcdeabc.
        uint32_t result = 0;
        int filled = 0;
        // The last round may overshoot 8 bits, and the final shift drops the surplus from the low
        // end. Five bits holding 16 become 1000010000 after two rounds, then 10000100, which is
        // 132. A single bit takes eight rounds and gives 0 or 255.
        while (filled < 8)
        {
            result = (result << myBits) | value;
            filled += myBits;
        }
        return result >> (filled - 8);
    }
};

// The same widening as Channel::Extract with the shifts written out: red 31 gives 248 | 7 = 255,
// green 63 gives 252 | 3 = 255.
uint32_t Expand565(uint16_t aColour)
{
    const uint32_t r = (aColour >> 11) & 0x1F;
    const uint32_t g = (aColour >> 5) & 0x3F;
    const uint32_t b = aColour & 0x1F;
    return (0xFFu << 24) | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) |
           ((b << 3) | (b >> 2));
}

// The weighted mean of two colours, channel by channel, truncated; alpha opaque.
uint32_t Blend(uint32_t aColour0, uint32_t aColour1, uint32_t aWeight0, uint32_t aWeight1,
               uint32_t aDenominator)
{
    uint32_t result = 0xFF000000;
    // Stops before bit 24, so the opaque alpha stays. The weights must add up to aDenominator, or
    // a channel could pass 255 and spill into its neighbour; 255 and 0 weighted 2 and 1 over 3
    // give 170.
    for (int shift = 0; shift < 24; shift += 8)
    {
        const uint32_t c0 = (aColour0 >> shift) & 0xFF;
        const uint32_t c1 = (aColour1 >> shift) & 0xFF;
        result |= ((c0 * aWeight0 + c1 * aWeight1) / aDenominator) << shift;
    }
    return result;
}

// The four colours of a colour block. aAllowTransparent: DXT1, whose c0 <= c1 blocks have three
// colours and transparent black.
void BlockPalette(const uint8_t* aBlock, bool aAllowTransparent, uint32_t aPalette[4])
{
    const uint16_t c0 = Read16(aBlock);
    const uint16_t c1 = Read16(aBlock + 2);
    aPalette[0] = Expand565(c0);
    aPalette[1] = Expand565(c1);
    // The order of the two raw 16-bit values is itself the mode switch, so they are compared
    // before widening. DXT3 and DXT5 blocks carry their alpha separately and have four colours
    // whatever the order.
    if (c0 > c1 || !aAllowTransparent)
    {
        aPalette[2] = Blend(aPalette[0], aPalette[1], 2, 1, 3);
        aPalette[3] = Blend(aPalette[0], aPalette[1], 1, 2, 3);
    }
    else
    {
        aPalette[2] = Blend(aPalette[0], aPalette[1], 1, 1, 2);
        aPalette[3] = 0x00000000;
    }
}

void DecodeColourBlock(const uint8_t* aBlock, bool aAllowTransparent, uint32_t aOut[16])
{
    uint32_t palette[4];
    BlockPalette(aBlock, aAllowTransparent, palette);
    const uint32_t indices = Read32(aBlock + 4);
    for (int i = 0; i < 16; ++i)
    {
        // Two bits for each texel, row by row from the lowest bits: texel 5, the second in the
        // second row, uses bits 10 and 11.
        aOut[i] = palette[(indices >> (2 * i)) & 3];
    }
}

// Replaces only the alpha byte, so the colours must already be in aOut.
void DecodeExplicitAlpha(const uint8_t* aBlock, uint32_t aOut[16])
{
    for (int i = 0; i < 16; ++i)
    {
        // Two texels share a byte, the even one in the low half. Multiplying by 17 repeats the
        // nibble: 8 becomes 136 and 15 becomes 255.
        const uint32_t nibble = (aBlock[i / 2] >> ((i & 1) * 4)) & 0xF;
        aOut[i] = (aOut[i] & 0x00FFFFFF) | ((nibble * 17) << 24);
    }
}

void DecodeInterpolatedAlpha(const uint8_t* aBlock, uint32_t aOut[16])
{
    uint32_t alpha[8];
    alpha[0] = aBlock[0];
    alpha[1] = aBlock[1];
    // The order of the end points picks the table. 255 then 0 gives six steps between them, the
    // first 6 * 255 / 7 = 218. 0 then 255 gives four, the first 51, and leaves two entries for
    // exact 0 and 255. Equal end points take the second form.
    if (alpha[0] > alpha[1])
    {
        for (uint32_t i = 1; i <= 6; ++i)
        {
            alpha[i + 1] = ((7 - i) * alpha[0] + i * alpha[1]) / 7;
        }
    }
    else
    {
        for (uint32_t i = 1; i <= 4; ++i)
        {
            alpha[i + 1] = ((5 - i) * alpha[0] + i * alpha[1]) / 5;
        }
        alpha[6] = 0;
        alpha[7] = 255;
    }
    // The sixteen 3-bit indices fill 48 bits and may straddle bytes (texel 2 uses bits 6 to 8), so
    // all six bytes are joined in one 64-bit word first.
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
    {
        bits |= uint64_t(aBlock[2 + i]) << (8 * i);
    }
    for (int i = 0; i < 16; ++i)
    {
        aOut[i] = (aOut[i] & 0x00FFFFFF) | (alpha[(bits >> (3 * i)) & 7] << 24);
    }
}

void DecodeBlock(const uint8_t* aBlock, DdsLayout aLayout, uint32_t aTexels[16])
{
    switch (aLayout)
    {
    case DdsLayout::DXT1:
        DecodeColourBlock(aBlock, true, aTexels);
        break;
    case DdsLayout::DXT3:
        // The alpha half comes first in the block and the colours 8 bytes in. Colours are decoded
        // first all the same, because that step writes whole texels with opaque alpha and would
        // wipe out an alpha decoded earlier.
        DecodeColourBlock(aBlock + 8, false, aTexels);
        DecodeExplicitAlpha(aBlock, aTexels);
        break;
    // Every layout but DXT1 and DXT3 is read as DXT5 here, so callers must not pass ARGB or OTHER.
    default:
        DecodeColourBlock(aBlock + 8, false, aTexels);
        DecodeInterpolatedAlpha(aBlock, aTexels);
        break;
    }
}

size_t BlockSize(DdsLayout aLayout)
{
    return aLayout == DdsLayout::DXT1 ? 8 : 16;
}

// Each mask one run of bits inside the pixel, no bit in two masks: anything else has no one
// reading, and decoding it anyway gives wrong colours.
bool MasksHoldTogether(const uint32_t aMasks[4], uint32_t aBitCount)
{
    const uint64_t pixelBits = aBitCount >= 32 ? 0xFFFFFFFFull : (1ull << aBitCount) - 1;
    uint32_t seen = 0;
    for (int i = 0; i < 4; ++i)
    {
        const uint32_t mask = aMasks[i];
        if ((uint64_t(mask) & ~pixelBits) != 0 || (mask & seen) != 0)
        {
            return false;
        }
        // One run: adding the lowest set bit carries through the whole run and leaves no bit of it.
        const uint64_t lowest = uint64_t(mask) & (~uint64_t(mask) + 1);
        // For 0x07E0 the sum is 0x0800, which shares no bit with the mask. For the split mask 0x5
        // the sum is 0x6, bit 2 remains, and the mask is refused. A zero mask passes as an absent
        // channel.
        if (mask != 0 && ((uint64_t(mask) + lowest) & mask) != 0)
        {
            return false;
        }
        seen |= mask;
    }
    return true;
}

// Words of 0xAARRGGBB as little-endian memory holds them.
bool IsArgb(uint32_t aBitCount, const uint32_t aMasks[4])
{
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel words are read as the file stores them");
    return aBitCount == 32 && aMasks[0] == 0x00FF0000 && aMasks[1] == 0x0000FF00 && aMasks[2] == 0x000000FF &&
           aMasks[3] == 0xFF000000;
}

// aImage comes in with its width and height set and non-zero; aData and aSize cover the bytes
// after the header. Pixels are allocated only once every check has passed.
DdsResult DecodeUncompressed(const uint8_t* aData, size_t aSize, uint32_t aBitCount, const uint8_t* aHeader,
                             const uint8_t* aFormat, DdsImage& aImage)
{
    if (aBitCount != 16 && aBitCount != 24 && aBitCount != 32)
    {
        return DdsResult::UNSUPPORTED_FORMAT;
    }
    const uint32_t flags = Read32(aFormat + 4);
    // Without the alpha flag the fourth mask is ignored, whatever the field holds, and the pixels
    // come out opaque.
    const uint32_t masks[4] = {Read32(aFormat + 16), Read32(aFormat + 20), Read32(aFormat + 24),
                               (flags & DDPF_ALPHAPIXELS) != 0 ? Read32(aFormat + 28) : 0};
    if (!MasksHoldTogether(masks, aBitCount))
    {
        return DdsResult::BAD_MASKS;
    }
    const Channel red(masks[0]);
    const Channel green(masks[1]);
    const Channel blue(masks[2]);
    const Channel alpha(masks[3]);
    if (red.myBits == 0 && green.myBits == 0 && blue.myBits == 0)
    {
        return DdsResult::UNSUPPORTED_FORMAT;
    }
    const uint64_t bytesPerPixel = aBitCount / 8;
    const uint64_t rowBytes = uint64_t(aImage.myWidth) * bytesPerPixel;
    // Rows are packed unless the header gives a pitch (rows padded to an alignment); a pitch
    // too short for a row cannot be right.
    uint64_t pitch = rowBytes;
    const uint32_t givenPitch = Read32(aHeader + 16);
    if ((Read32(aHeader + 4) & DDSD_PITCH) != 0 && givenPitch != 0)
    {
        if (givenPitch < rowBytes)
        {
            return DdsResult::BAD_HEADER;
        }
        pitch = givenPitch;
    }
    // The last row needs no padding after it: 3 pixels of 24 bits at pitch 12 in 2 rows need 12 +
    // 9 = 21 bytes, not 24. The 64-bit arithmetic holds even the largest 32-bit pitch times the
    // height.
    if (aSize < pitch * uint64_t(aImage.myHeight - 1) + rowBytes)
    {
        return DdsResult::TRUNCATED;
    }
    aImage.myPixels.resize(size_t(aImage.myWidth) * size_t(aImage.myHeight));
    // DecodeDds sends packed files of this layout down its own path, so those arriving here have
    // padded rows.
    if (IsArgb(aBitCount, masks))
    {
        // The layout held in memory: a straight copy, row by row for a padded pitch.
        for (int y = 0; y < aImage.myHeight; ++y)
        {
            std::memcpy(&aImage.myPixels[size_t(y) * size_t(aImage.myWidth)], aData + uint64_t(y) * pitch,
                        size_t(rowBytes));
        }
        return DdsResult::OK;
    }
    for (int y = 0; y < aImage.myHeight; ++y)
    {
        const uint8_t* row = aData + uint64_t(y) * pitch;
        for (int x = 0; x < aImage.myWidth; ++x)
        {
            const uint8_t* p = row + uint64_t(x) * bytesPerPixel;
            uint32_t value = 0;
            // Joined from bytes, lowest first, so one loop serves 2, 3 and 4 bytes and never reads
            // past a 24-bit pixel.
            for (uint64_t i = 0; i < bytesPerPixel; ++i)
            {
                value |= uint32_t(p[i]) << (8 * i);
            }
            aImage.myPixels[size_t(y) * size_t(aImage.myWidth) + size_t(x)] =
                (alpha.Extract(value, 0xFF) << 24) | (red.Extract(value, 0) << 16) |
                (green.Extract(value, 0) << 8) | blue.Extract(value, 0);
        }
    }
    return DdsResult::OK;
}
} // namespace

namespace
{
// The checks every file passes, and the dimensions; the format's own checks follow.
DdsResult ReadDimensions(const uint8_t* aData, size_t aSize, int& aWidth, int& aHeight)
{
    // Has to come first: every fixed header offset read later lies within these 128 bytes.
    if (aData == nullptr || aSize < HEADER_SIZE)
    {
        return DdsResult::TOO_SHORT;
    }
    if (Read32(aData) != DDS_MAGIC)
    {
        return DdsResult::BAD_MAGIC;
    }
    const uint8_t* header = aData + 4;
    const uint8_t* format = header + 72;
    const uint32_t height = Read32(header + 8);
    const uint32_t width = Read32(header + 12);
    // The dimensions are compared while still unsigned, so 0xFFFFFFFF is refused here instead of
    // turning into -1 below. The upper limit also bounds a decoded image to 1 GiB.
    if (Read32(header) != 124 || Read32(format) != 32 || width == 0 || height == 0 ||
        width > DDS_MAX_DIMENSION || height > DDS_MAX_DIMENSION)
    {
        return DdsResult::BAD_HEADER;
    }
    aWidth = int(width);
    aHeight = int(height);
    return DdsResult::OK;
}

// OTHER means either no FourCC at all or one that is not decoded; the caller looks at the flag
// again to tell them apart.
DdsLayout FourCCLayout(const uint8_t* aFormat)
{
    if ((Read32(aFormat + 4) & DDPF_FOURCC) == 0)
    {
        return DdsLayout::OTHER;
    }
    const uint32_t fourCC = Read32(aFormat + 8);
    if (fourCC == FourCC('D', 'X', 'T', '1'))
    {
        return DdsLayout::DXT1;
    }
    if (fourCC == FourCC('D', 'X', 'T', '3'))
    {
        return DdsLayout::DXT3;
    }
    if (fourCC == FourCC('D', 'X', 'T', '5'))
    {
        return DdsLayout::DXT5;
    }
    return DdsLayout::OTHER;
}
} // namespace

// Partial blocks are stored whole, so both sides round up: 5 x 5 pixels in DXT1 take 2 * 2 * 8 =
// 32 bytes.
size_t DdsBlockBytes(DdsLayout aLayout, int aWidth, int aHeight)
{
    return ((size_t(aWidth) + 3) / 4) * ((size_t(aHeight) + 3) / 4) * BlockSize(aLayout);
}

void DecodeDdsBlocks(const uint8_t* aBlocks, DdsLayout aLayout, int aWidth, int aHeight, uint32_t* aPixels)
{
    const size_t width = size_t(aWidth);
    const int blocksX = (aWidth + 3) / 4;
    const int blocksY = (aHeight + 3) / 4;
    const size_t blockSize = BlockSize(aLayout);
    uint32_t texels[16];
    for (int by = 0; by < blocksY; ++by)
    {
        // The bottom and right blocks may reach past the image. At height 6 the second row of
        // blocks gives only 2 rows, and the surplus texels are dropped so that nothing is written
        // outside aPixels.
        const int rows = aHeight - by * 4 < 4 ? aHeight - by * 4 : 4;
        for (int bx = 0; bx < blocksX; ++bx)
        {
            DecodeBlock(aBlocks + (size_t(by) * size_t(blocksX) + size_t(bx)) * blockSize, aLayout, texels);
            const int columns = aWidth - bx * 4 < 4 ? aWidth - bx * 4 : 4;
            uint32_t* to = aPixels + size_t(by) * 4 * width + size_t(bx) * 4;
            for (int y = 0; y < rows; ++y)
            {
                std::memcpy(to + size_t(y) * width, &texels[y * 4], size_t(columns) * sizeof(uint32_t));
            }
        }
    }
}

DdsResult ReadDdsHeader(const uint8_t* aData, size_t aSize, DdsHeader& aHeader)
{
    // Reset first, so a refused file leaves the default header and not that of an earlier one.
    aHeader = DdsHeader();
    int width = 0;
    int height = 0;
    const DdsResult result = ReadDimensions(aData, aSize, width, height);
    if (result != DdsResult::OK)
    {
        return result;
    }
    const uint8_t* header = aData + 4;
    const uint8_t* format = header + 72;
    const size_t pixelBytes = aSize - HEADER_SIZE;
    const DdsLayout blocks = FourCCLayout(format);
    if (blocks != DdsLayout::OTHER)
    {
        const size_t size = DdsBlockBytes(blocks, width, height);
        // Longer data is accepted; whatever follows the top image, such as smaller mip levels,
        // stays outside myDataSize.
        if (pixelBytes < size)
        {
            return DdsResult::TRUNCATED;
        }
        aHeader = {width, height, blocks, HEADER_SIZE, size};
        return DdsResult::OK;
    }
    const uint32_t flags = Read32(format + 4);
    // A FourCC still flagged here is an unknown one, and is refused even if the RGB bit is set as
    // well.
    if ((flags & DDPF_FOURCC) != 0 || (flags & DDPF_RGB) == 0)
    {
        return DdsResult::UNSUPPORTED_FORMAT;
    }
    const uint32_t bitCount = Read32(format + 12);
    const uint32_t masks[4] = {Read32(format + 16), Read32(format + 20), Read32(format + 24),
                               (flags & DDPF_ALPHAPIXELS) != 0 ? Read32(format + 28) : 0};
    const size_t rowBytes = size_t(width) * 4;
    // A pitch that is absent, zero or equal to the row size means no padding: 400 at width 100.
    // Any other value makes the file OTHER, since its rows cannot be taken as one run of bytes.
    const bool packed =
        (Read32(header + 4) & DDSD_PITCH) == 0 || Read32(header + 16) == 0 || Read32(header + 16) == rowBytes;
    if (IsArgb(bitCount, masks) && packed)
    {
        const size_t size = rowBytes * size_t(height);
        if (pixelBytes < size)
        {
            return DdsResult::TRUNCATED;
        }
        aHeader = {width, height, DdsLayout::ARGB, HEADER_SIZE, size};
        return DdsResult::OK;
    }
    // Any other layout: its own checks are the decoder's.
    aHeader = {width, height, DdsLayout::OTHER, 0, 0};
    return DdsResult::OK;
}

DdsResult DecodeDds(const uint8_t* aData, size_t aSize, DdsImage& aImage)
{
    aImage = DdsImage();
    // The layout and its size are the header reader's to check, so that what loads as the file's
    // own bytes and what is decoded here can never disagree about a file.
    DdsHeader layout;
    const DdsResult checked = ReadDdsHeader(aData, aSize, layout);
    if (checked != DdsResult::OK)
    {
        return checked;
    }
    const int width = layout.myWidth;
    const int height = layout.myHeight;
    DdsImage image;
    image.myWidth = width;
    image.myHeight = height;
    DdsResult result = DdsResult::OK;
    if (layout.myLayout == DdsLayout::ARGB)
    {
        const uint8_t* pixels = aData + layout.myDataOffset;
        image.myPixels.resize(size_t(width) * size_t(height));
        for (size_t i = 0; i < image.myPixels.size(); ++i)
        {
            image.myPixels[i] = Read32(pixels + i * 4);
        }
    }
    else if (layout.myLayout != DdsLayout::OTHER)
    {
        // A row of blocks at a time into a scratch band that stays in the cache, appended to the
        // image: its storage is never cleared only to be overwritten.
        const uint8_t* blocks = aData + layout.myDataOffset;
        // File bytes in one row of blocks, used to find each band: y = 8 starts at row of blocks
        // 2.
        const size_t rowBlocks = ((size_t(width) + 3) / 4) * BlockSize(layout.myLayout);
        std::unique_ptr<uint32_t[]> band(new uint32_t[size_t(width) * 4]);
        image.myPixels.reserve(size_t(width) * size_t(height));
        for (int y = 0; y < height; y += 4)
        {
            // Height 10 gives bands of 4, 4 and 2 rows. Only the decoded rows are appended, as the
            // rest of the band is stale or never written.
            const int rows = height - y < 4 ? height - y : 4;
            DecodeDdsBlocks(blocks + size_t(y / 4) * rowBlocks, layout.myLayout, width, rows, band.get());
            image.myPixels.insert(image.myPixels.end(), band.get(),
                                  band.get() + size_t(width) * size_t(rows));
        }
    }
    else
    {
        const uint8_t* header = aData + 4;
        const uint8_t* format = header + 72;
        result = DecodeUncompressed(aData + HEADER_SIZE, aSize - HEADER_SIZE, Read32(format + 12), header,
                                    format, image);
    }
    // The work is done in a local image, so a failure in DecodeUncompressed leaves aImage empty.
    if (result == DdsResult::OK)
    {
        aImage = std::move(image);
    }
    return result;
}

const char* DdsResultText(DdsResult aResult)
{
    switch (aResult)
    {
    case DdsResult::OK:
        return "ok";
    case DdsResult::TOO_SHORT:
        return "file shorter than a DDS header";
    case DdsResult::BAD_MAGIC:
        return "not a DDS file";
    case DdsResult::BAD_HEADER:
        return "broken DDS header";
    case DdsResult::UNSUPPORTED_FORMAT:
        return "unsupported DDS pixel format";
    case DdsResult::TRUNCATED:
        return "DDS pixel data shorter than the image";
    case DdsResult::BAD_MASKS:
        return "DDS channel masks split, overlapping or wider than the pixel";
    }
    // Reached only by a value outside the enum.
    return "unknown DDS error";
}
} // namespace platform
