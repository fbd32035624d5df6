#pragma once
// Small DDS images made at test time: uncompressed 32-bit ARGB files (the layout the game's
// own tools write for exact colours), so that tests can give the texture loader, the sprite
// cache and the frame animations real files without keeping binary fixtures. Pixels are
// 0xAARRGGBB, rows from the top.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{
std::vector<uint8_t> EncodeTestDds(const std::vector<uint32_t>& aPixels, int aWidth, int aHeight);
// Writes the file, making its folders; fails the running test when it cannot.
void WriteTestDds(const std::string& aPath, const std::vector<uint32_t>& aPixels, int aWidth, int aHeight);
// An image of one colour.
void WriteSolidDds(const std::string& aPath, int aWidth, int aHeight, uint32_t aColour);
// A file of aText that carries the .dds name but is no image.
void WriteBrokenDds(const std::string& aPath, const std::string& aText = "not an image");
} // namespace testsupport
