#include "characters/SegmentsIntersect.h"

#include <algorithm>

bool SegmentsIntersect(const Vector2<float>& aStart1, const Vector2<float>& aEnd1,
                       const Vector2<float>& aStart2, const Vector2<float>& aEnd2)
{
    const float x1 = aStart1.x;
    const float y1 = aStart1.y;
    const float x2 = aEnd1.x;
    const float y2 = aEnd1.y;
    const float x3 = aStart2.x;
    const float y3 = aStart2.y;
    const float x4 = aEnd2.x;
    const float y4 = aEnd2.y;

    const float den = (x2 - x1) * (y4 - y3) - (x4 - x3) * (y2 - y1);
    if (den == 0.0f)
    {
        if (x1 == x2 && x3 == x4)
        {
            return false;
        }
        return std::max(std::min(x1, x2), std::min(x3, x4)) <= std::min(std::max(x1, x2), std::max(x3, x4));
    }
    const float ua = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / den;
    const float ub = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / den;
    return ua >= 0.0f && ua <= 1.0f && ub >= 0.0f && ub <= 1.0f;
}
