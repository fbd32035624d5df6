/*
 * Builds DDS files in memory and writes them to disk. EncodeTestDds lays out a 128-byte header
 * followed by the pixels, so a 2 by 1 image takes 136 bytes. The writers all end in WriteBytes,
 * which makes the folders and reports a failure to the running test; WriteBrokenDds goes there
 * directly, so its text gets no header.
 */
#include "TestDds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace testsupport
{
namespace
{
// Lowest byte first, whatever the host's byte order: 0x00FF0000 becomes 00 00 FF 00.
void Put32(std::vector<uint8_t>& aBytes, uint32_t aValue)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        aBytes.push_back(static_cast<uint8_t>(aValue >> shift));
    }
}

void WriteBytes(const std::string& aPath, const std::vector<uint8_t>& aBytes)
{
    const std::filesystem::path path(aPath);
    if (path.has_parent_path())
    {
        std::filesystem::create_directories(path.parent_path());
    }
    std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(aBytes.data()), static_cast<std::streamsize>(aBytes.size()));
    // A stream that could not be opened stays failed through the write, so this one check covers
    // both. The failure is not fatal, and the test runs on.
    if (!out)
    {
        ADD_FAILURE() << "could not write " << aPath;
    }
}
} // namespace

// aPixels must hold aWidth times aHeight values, since its size is not checked against the header.
std::vector<uint8_t> EncodeTestDds(const std::vector<uint32_t>& aPixels, int aWidth, int aHeight)
{
    const uint32_t CAPS = 0x1, HEIGHT = 0x2, WIDTH = 0x4, PITCH = 0x8, PIXELFORMAT = 0x1000;
    const uint32_t ALPHAPIXELS = 0x1, RGB = 0x40, TEXTURE = 0x1000;
    std::vector<uint8_t> bytes = {'D', 'D', 'S', ' '};
    // The header's own size, which leaves out the four magic bytes before it.
    Put32(bytes, 124);
    Put32(bytes, CAPS | HEIGHT | WIDTH | PITCH | PIXELFORMAT);
    Put32(bytes, static_cast<uint32_t>(aHeight));
    Put32(bytes, static_cast<uint32_t>(aWidth));
    Put32(bytes, static_cast<uint32_t>(aWidth) * 4); // pitch
    Put32(bytes, 0);                                 // depth
    Put32(bytes, 0);                                 // mipmaps
    for (int i = 0; i < 11; ++i)
    {
        Put32(bytes, 0);
    }
    Put32(bytes, 32); // pixel format size
    Put32(bytes, RGB | ALPHAPIXELS);
    Put32(bytes, 0);  // no FourCC
    Put32(bytes, 32); // bits a pixel
    // The channel masks, in the order red, green, blue, alpha.
    Put32(bytes, 0x00FF0000);
    Put32(bytes, 0x0000FF00);
    Put32(bytes, 0x000000FF);
    Put32(bytes, 0xFF000000);
    Put32(bytes, TEXTURE);
    for (int i = 0; i < 4; ++i)
    {
        Put32(bytes, 0); // caps 2 to 4, reserved
    }
    for (uint32_t pixel : aPixels)
    {
        Put32(bytes, pixel); // little-endian ARGB is B, G, R, A in the file
    }
    return bytes;
}

void WriteTestDds(const std::string& aPath, const std::vector<uint32_t>& aPixels, int aWidth, int aHeight)
{
    WriteBytes(aPath, EncodeTestDds(aPixels, aWidth, aHeight));
}

void WriteSolidDds(const std::string& aPath, int aWidth, int aHeight, uint32_t aColour)
{
    WriteTestDds(aPath, std::vector<uint32_t>(static_cast<size_t>(aWidth * aHeight), aColour), aWidth,
                 aHeight);
}

void WriteBrokenDds(const std::string& aPath, const std::string& aText)
{
    WriteBytes(aPath, std::vector<uint8_t>(aText.begin(), aText.end()));
}
} // namespace testsupport
