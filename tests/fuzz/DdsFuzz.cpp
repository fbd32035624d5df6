// The DDS decoder on any bytes: it refuses what it cannot read and never reads past the input.
#include "Dds.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    platform::DdsImage image;
    if (platform::DecodeDds(aData, aSize, image) == platform::DdsResult::OK)
    {
        // Every pixel the image claims is there.
        volatile uint32_t sum = 0;
        for (uint32_t pixel : image.myPixels)
        {
            sum = sum + pixel;
        }
        if (image.myPixels.size() != static_cast<size_t>(image.myWidth) * static_cast<size_t>(image.myHeight))
        {
            __builtin_trap();
        }
    }
    return 0;
}
