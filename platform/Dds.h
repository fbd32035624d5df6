#pragma once
// Our DDS decoder: every texture of the game is a DDS file. It reads the top image of
// uncompressed 32-, 24- and 16-bit files (by their channel masks, rows at the header's pitch when
// it gives one) and of DXT1 (with its 1-bit alpha), DXT3 and DXT5 files, into exact 8-bit
// 0xAARRGGBB pixels: 5- and 6-bit channels are widened by repeating their top bits (31 -> 255,
// 63 -> 255), so pure colours stay pure, which the tile mouse map depends on. Any file that is
// shorter than its header says, or whose header does not hold together, is refused before a byte
// past its end is read. Pure functions, any thread.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform
{
enum class DdsResult
{
    OK,
    TOO_SHORT,          // smaller than a DDS header
    BAD_MAGIC,          // does not start with "DDS "
    BAD_HEADER,         // header or pixel-format sizes wrong, zero or huge dimensions
    UNSUPPORTED_FORMAT, // a FourCC or bit layout we do not read (DX10 headers, DXT2/4, palettes...)
    TRUNCATED,          // the pixel data is shorter than the dimensions need
    BAD_MASKS           // uncompressed channel masks that are split, overlap or exceed the bit count
};

struct DdsImage
{
    int myWidth = 0;
    int myHeight = 0;
    std::vector<uint32_t> myPixels; // 0xAARRGGBB, rows from the top, stride myWidth
};

// Largest width or height accepted.
constexpr int DDS_MAX_DIMENSION = 16384;

// How a file's pixel data is laid out. ARGB: 32-bit words 0xAARRGGBB, rows packed from the top,
// exactly as the game holds pixels in memory (the A8R8G8B8 layout of most of the game's files);
// DXT1/3/5: 4 x 4 blocks of 8, 16 and 16 bytes, rows of blocks from the top. Any other
// uncompressed layout has to be decoded (DecodeDds).
enum class DdsLayout
{
    OTHER,
    ARGB,
    DXT1,
    DXT3,
    DXT5
};

struct DdsHeader
{
    int myWidth = 0;
    int myHeight = 0;
    DdsLayout myLayout = DdsLayout::OTHER;
    // Where the top image's data starts in the file, and its size (ARGB and DXT layouts).
    size_t myDataOffset = 0;
    size_t myDataSize = 0;
};

// Reads and checks the header. For the ARGB and DXT layouts, OK means the file decodes and its
// myDataSize bytes from myDataOffset are inside it; for OTHER, DecodeDds has the last word.
DdsResult ReadDdsHeader(const uint8_t* aData, size_t aSize, DdsHeader& aHeader);
// The bytes of aWidth x aHeight pixels in a DXT layout.
size_t DdsBlockBytes(DdsLayout aLayout, int aWidth, int aHeight);
// Decodes aWidth x aHeight pixels of DXT blocks (DdsBlockBytes of them) into aPixels, rows of
// aWidth words; every pixel is written.
void DecodeDdsBlocks(const uint8_t* aBlocks, DdsLayout aLayout, int aWidth, int aHeight, uint32_t* aPixels);

// On anything but OK, aImage is left empty.
DdsResult DecodeDds(const uint8_t* aData, size_t aSize, DdsImage& aImage);
const char* DdsResultText(DdsResult aResult);
} // namespace platform
