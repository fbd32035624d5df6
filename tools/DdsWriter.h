#pragma once
// Writes the DDS images of the generated game data: uncompressed 32-bit ARGB (exact; what the
// mouse map, fonts and anything with pure colours need) and DXT1 / DXT5 block compression (for
// large pictures where exact colours do not matter). Pixels are 0xAARRGGBB, rows from the top.
// Used by every asset generator in tools/; single-threaded.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen
{
enum class DdsFormat
{
    ARGB32, // uncompressed, A8R8G8B8
    DXT1,   // 4 bits a pixel; alpha is 1 bit (texels under alpha 128 become transparent black)
    DXT5    // 8 bits a pixel; interpolated alpha
};

// The bytes of a DDS file (no mipmaps) of aWidth x aHeight pixels.
std::vector<uint8_t> EncodeDds(const std::vector<uint32_t>& aPixels, int aWidth, int aHeight,
                               DdsFormat aFormat = DdsFormat::ARGB32);
// EncodeDds written to aPath (its folders made), only rewritten when the bytes changed.
// False, after saying why on stderr, when it could not be written.
bool WriteDds(const std::string& aPath, const std::vector<uint32_t>& aPixels, int aWidth, int aHeight,
              DdsFormat aFormat = DdsFormat::ARGB32);
} // namespace assetgen
