#pragma once
// Reading a captured frame in tests that draw through the real engine: a pixel by position,
// colours compared per channel within a tolerance, and the box of the lit pixels of a region
// (anti-aliased text and filtered edges are found by a brightness threshold).
#include "HGE.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport
{
struct PixelBox
{
    // Inclusive; empty while myRight < myLeft.
    int myLeft = 1 << 30;
    int myTop = 1 << 30;
    int myRight = -1;
    int myBottom = -1;

    bool IsEmpty() const { return myRight < myLeft; }
    float CentreX() const { return (myLeft + myRight + 1) * 0.5f; }
    int Height() const { return myBottom - myTop + 1; }
};

inline std::ostream& operator<<(std::ostream& aStream, const PixelBox& aBox)
{
    return aStream << "[" << aBox.myLeft << ", " << aBox.myTop << "] - [" << aBox.myRight << ", "
                   << aBox.myBottom << "]";
}

inline ::testing::AssertionResult ColourNear(DWORD aActual, DWORD aExpected, int aTolerance = 2)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int actual = int((aActual >> shift) & 0xFF);
        const int expected = int((aExpected >> shift) & 0xFF);
        if (std::abs(actual - expected) > aTolerance)
        {
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << aActual << " is not near 0x" << aExpected;
        }
    }
    return ::testing::AssertionSuccess();
}

class CapturedFrame
{
public:
    CapturedFrame(std::vector<DWORD> aPixels, int aWidth, int aHeight)
        : myPixels(std::move(aPixels)), myWidth(aWidth), myHeight(aHeight)
    {
    }

    bool IsComplete() const { return myPixels.size() == size_t(myWidth) * size_t(myHeight); }

    DWORD At(int aX, int aY) const
    {
        if (aX < 0 || aY < 0 || aX >= myWidth || aY >= myHeight || !IsComplete())
        {
            ADD_FAILURE() << "pixel (" << aX << ", " << aY << ") is outside the frame";
            return 0;
        }
        return myPixels[size_t(aY) * size_t(myWidth) + size_t(aX)];
    }

    // The pixels of the region whose red, green or blue is above aThreshold.
    PixelBox Lit(int aLeft, int aTop, int aRight, int aBottom, int aThreshold = 0x40) const
    {
        PixelBox box;
        for (int y = std::max(aTop, 0); y <= std::min(aBottom, myHeight - 1); ++y)
        {
            for (int x = std::max(aLeft, 0); x <= std::min(aRight, myWidth - 1); ++x)
            {
                const DWORD pixel = At(x, y);
                const int brightest = int(std::max({GETR(pixel), GETG(pixel), GETB(pixel)}));
                if (brightest > aThreshold)
                {
                    box.myLeft = std::min(box.myLeft, x);
                    box.myRight = std::max(box.myRight, x);
                    box.myTop = std::min(box.myTop, y);
                    box.myBottom = std::max(box.myBottom, y);
                }
            }
        }
        return box;
    }

private:
    std::vector<DWORD> myPixels;
    int myWidth;
    int myHeight;
};
} // namespace testsupport
