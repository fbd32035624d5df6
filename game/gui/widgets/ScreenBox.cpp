/*
 * Computes tests, sizes and shifted copies of a rectangle straight from its two corners; corners
 * given in the wrong order are not swapped.
 */
#include "widgets/ScreenBox.h"

ScreenBox::ScreenBox() : myTopLeft(0.0f, 0.0f), myBottomRight(0.0f, 0.0f) {}

ScreenBox::ScreenBox(const Vector2<float>& aTopLeft, const Vector2<float>& aBottomRight)
    : myTopLeft(aTopLeft), myBottomRight(aBottomRight)
{
}

ScreenBox ScreenBox::Around(const Vector2<float>& aCentre, const Vector2<float>& aSize)
{
    const Vector2<float> half(aSize.x * 0.5f, aSize.y * 0.5f);
    return ScreenBox(aCentre - half, aCentre + half);
}

bool ScreenBox::Contains(const Vector2<float>& aPoint) const
{
    // A box from 0 to 10 contains x 0 but not x 10, so of two boxes side by side only one contains
    // a point on the shared edge.
    return myTopLeft.x <= aPoint.x && aPoint.x < myBottomRight.x && myTopLeft.y <= aPoint.y &&
           aPoint.y < myBottomRight.y;
}

bool ScreenBox::Overlaps(const ScreenBox& aOther) const
{
    // Strict comparisons keep touching boxes apart: for spans 0 to 10 and 10 to 20 the test 10 <
    // 10 fails.
    return myTopLeft.x < aOther.myBottomRight.x && aOther.myTopLeft.x < myBottomRight.x &&
           myTopLeft.y < aOther.myBottomRight.y && aOther.myTopLeft.y < myBottomRight.y;
}

ScreenBox ScreenBox::Moved(const Vector2<float>& aShift) const
{
    return ScreenBox(myTopLeft + aShift, myBottomRight + aShift);
}

float ScreenBox::Width() const
{
    return myBottomRight.x - myTopLeft.x;
}

float ScreenBox::Height() const
{
    return myBottomRight.y - myTopLeft.y;
}
