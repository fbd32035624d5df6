#pragma once
// The one rule by which a tooltip box and a floating text near an edge of the window are drawn
// moved in, so that they can be read whole: moved as far as needed and no further. A box that had
// to be moved in must then not land on the HUD in front of the map either (the bottom bar, the
// open objectives panel, the menu button): it goes past the nearest side of what it would cover.
// A box that lies inside the window as it is stays where it is, unless it lies on what it must
// never cover (a tooltip on the objectives panel's lines): it then goes past it in the same way.
// Main thread.
#include "containers/Vector2.h"
#include "widgets/ScreenBox.h"

#include <vector>

class ScreenFit
{
public:
    // How far the span from aStart to aEnd must move to lie within 0 to aLimit. Past the far edge
    // it comes back in; past the near edge (also when it is longer than the window) it starts at
    // the edge, so that its beginning can be read.
    static float ShiftInto(float aStart, float aEnd, float aLimit);
    // How far aBox must move to lie inside a window of aWindow's size and off every box of
    // aAlwaysKeepOff, and, when it had to move at all, off every box of aKeepOff too. When no place
    // near it is clear of them all, it is only moved in.
    static Vector2<float> Shift(const ScreenBox& aBox, const Vector2<float>& aWindow,
                                const std::vector<ScreenBox>& aKeepOff,
                                const std::vector<ScreenBox>& aAlwaysKeepOff = std::vector<ScreenBox>());
    // Whether no pixel of aBox lies inside the window.
    static bool IsWhollyOutside(const ScreenBox& aBox, const Vector2<float>& aWindow);
};
