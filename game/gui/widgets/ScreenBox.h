#pragma once
// A rectangle on the screen, in pixels with y downward: from its top-left corner up to, not
// including, its bottom-right one. What the HUD covers, and what a text or tooltip box would cover.
#include "containers/Vector2.h"

struct ScreenBox
{
    ScreenBox();
    ScreenBox(const Vector2<float>& aTopLeft, const Vector2<float>& aBottomRight);
    // The box of aSize centred on aCentre.
    static ScreenBox Around(const Vector2<float>& aCentre, const Vector2<float>& aSize);

    bool Contains(const Vector2<float>& aPoint) const;
    // Whether the two share any pixel; boxes that only touch do not.
    bool Overlaps(const ScreenBox& aOther) const;
    ScreenBox Moved(const Vector2<float>& aShift) const;
    float Width() const;
    float Height() const;

    Vector2<float> myTopLeft;
    Vector2<float> myBottomRight;
};
