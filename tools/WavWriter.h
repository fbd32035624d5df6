#pragma once
// Builds a RIFF/WAVE file image from 16-bit PCM. Used by the sound generator for the game's
// effects, and by the sound tests to make the small files they play.
#include <cstdint>
#include <vector>

namespace assetgen
{
inline void AppendLittleEndian(std::vector<uint8_t>& aOut, uint32_t aValue, int aBytes)
{
    for (int i = 0; i < aBytes; ++i)
    {
        aOut.push_back(static_cast<uint8_t>((aValue >> (8 * i)) & 0xFF));
    }
}

// aSamples are interleaved when aChannels is 2.
inline std::vector<uint8_t> MakeWav(const std::vector<int16_t>& aSamples, uint32_t aSampleRate,
                                    uint16_t aChannels)
{
    const uint32_t dataBytes = static_cast<uint32_t>(aSamples.size() * 2);
    std::vector<uint8_t> file;
    file.reserve(44 + dataBytes);
    file.insert(file.end(), {'R', 'I', 'F', 'F'});
    AppendLittleEndian(file, 36 + dataBytes, 4);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    AppendLittleEndian(file, 16, 4); // format chunk size
    AppendLittleEndian(file, 1, 2);  // PCM
    AppendLittleEndian(file, aChannels, 2);
    AppendLittleEndian(file, aSampleRate, 4);
    AppendLittleEndian(file, aSampleRate * aChannels * 2, 4); // bytes per second
    AppendLittleEndian(file, aChannels * 2u, 2);              // block align
    AppendLittleEndian(file, 16, 2);                          // bits per sample
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    AppendLittleEndian(file, dataBytes, 4);
    for (int16_t sample : aSamples)
    {
        AppendLittleEndian(file, static_cast<uint16_t>(sample), 2);
    }
    return file;
}
} // namespace assetgen
