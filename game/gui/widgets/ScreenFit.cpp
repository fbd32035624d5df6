/*
 * Finds a shift in two stages. Each axis is first brought into the window on its own; then, if
 * that moved the box or it lies on an area it must never cover, the places beside the covered
 * areas are tried and the shortest clear step is added. The result depends on the arguments alone.
 */
#include "widgets/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace
{
bool IsClear(const ScreenBox& aBox, const Vector2<float>& aWindow, const std::vector<ScreenBox>& aKeepOff)
{
    // A box may end exactly on the window's far edge, because its bottom-right corner is
    // exclusive.
    if (aBox.myTopLeft.x < 0.0f || aBox.myTopLeft.y < 0.0f || aBox.myBottomRight.x > aWindow.x ||
        aBox.myBottomRight.y > aWindow.y)
    {
        return false;
    }
    for (const ScreenBox& area : aKeepOff)
    {
        if (aBox.Overlaps(area))
        {
            return false;
        }
    }
    return true;
}
} // namespace

float ScreenFit::ShiftInto(float aStart, float aEnd, float aLimit)
{
    float shift = 0.0f;
    if (aEnd > aLimit)
    {
        shift = aLimit - aEnd;
    }
    // Tested last so that the near edge wins: a span from 50 to 250 with limit 100 first gets
    // -150, which would start it at -100, so the shift becomes -50 and it starts at 0.
    if (aStart + shift < 0.0f)
    {
        shift = -aStart;
    }
    return shift;
}

Vector2<float> ScreenFit::Shift(const ScreenBox& aBox, const Vector2<float>& aWindow,
                                const std::vector<ScreenBox>& aKeepOff,
                                const std::vector<ScreenBox>& aAlwaysKeepOff)
{
    const Vector2<float> inside(ShiftInto(aBox.myTopLeft.x, aBox.myBottomRight.x, aWindow.x),
                                ShiftInto(aBox.myTopLeft.y, aBox.myBottomRight.y, aWindow.y));
    const ScreenBox moved = aBox.Moved(inside);
    const bool onAlways = std::any_of(aAlwaysKeepOff.begin(), aAlwaysKeepOff.end(),
                                      [&moved](const ScreenBox& aArea) { return moved.Overlaps(aArea); });
    if (inside.x == 0.0f && inside.y == 0.0f && !onAlways)
    {
        return inside;
    }
    // Moved in, or lying on what it must never cover, it may have come to lie on the HUD: of the
    // places just past a side of what it covers, the nearest one that is inside the window and
    // clear of all of it.
    std::vector<ScreenBox> areas = aKeepOff;
    areas.insert(areas.end(), aAlwaysKeepOff.begin(), aAlwaysKeepOff.end());
    Vector2<float> best = inside;
    // Negative means that no clear place has been found yet; best then remains the plain move into
    // the window.
    float bestDistance = -1.0f;
    for (const ScreenBox& area : areas)
    {
        if (!moved.Overlaps(area))
        {
            continue;
        }
        // Up, down, left, right, each ending flush with a side of the area, which Overlaps does
        // not count. For an area from y 500 to 600 and a box from 480 to 520, up is -20 and down
        // is 120.
        const Vector2<float> steps[] = {Vector2<float>(0.0f, area.myTopLeft.y - moved.myBottomRight.y),
                                        Vector2<float>(0.0f, area.myBottomRight.y - moved.myTopLeft.y),
                                        Vector2<float>(area.myTopLeft.x - moved.myBottomRight.x, 0.0f),
                                        Vector2<float>(area.myBottomRight.x - moved.myTopLeft.x, 0.0f)};
        for (const Vector2<float>& step : steps)
        {
            const float distance = std::fabs(step.x) + std::fabs(step.y);
            // Every candidate is checked against all areas, since stepping off one may land on
            // another. On equal distances the one found first is kept.
            if ((bestDistance < 0.0f || distance < bestDistance) &&
                IsClear(moved.Moved(step), aWindow, areas))
            {
                // The step is measured from the moved-in box, so the first shift is added to make
                // the result relative to aBox.
                best = inside + step;
                bestDistance = distance;
            }
        }
    }
    return best;
}

bool ScreenFit::IsWhollyOutside(const ScreenBox& aBox, const Vector2<float>& aWindow)
{
    return aBox.myBottomRight.x <= 0.0f || aBox.myBottomRight.y <= 0.0f || aBox.myTopLeft.x >= aWindow.x ||
           aBox.myTopLeft.y >= aWindow.y;
}
