#include "SegmentsIntersect.h"

#include <algorithm>
#include <cmath>

namespace
{
const float COLLINEAR_TOLERANCE = 0.01f;
}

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
        // Parallel: they meet only on one line. Taking any two parallel segments whose x ranges
        // overlap as crossing would let a wall edge parallel to a line of sight, but far off it,
        // block that sight. Distances below a hundredth of a pixel count as on the line, so that
        // float rounding in a lengthened edge does not part collinear segments.
        const float length1 = std::hypot(x2 - x1, y2 - y1);
        const float length2 = std::hypot(x4 - x3, y4 - y3);
        const bool firstIsLonger = length1 >= length2;
        const float dx = firstIsLonger ? x2 - x1 : x4 - x3;
        const float dy = firstIsLonger ? y2 - y1 : y4 - y3;
        const float length = firstIsLonger ? length1 : length2;
        if (length == 0.0f)
        {
            return x1 == x3 && y1 == y3;
        }
        const float offsetX = firstIsLonger ? x3 - x1 : x1 - x3;
        const float offsetY = firstIsLonger ? y3 - y1 : y1 - y3;
        if (std::fabs(offsetX * dy - offsetY * dx) / length > COLLINEAR_TOLERANCE)
        {
            return false;
        }
        // On one line: the ranges along it overlap, touching included.
        const bool useX = std::fabs(dx) >= std::fabs(dy);
        const float a1 = useX ? x1 : y1;
        const float a2 = useX ? x2 : y2;
        const float b1 = useX ? x3 : y3;
        const float b2 = useX ? x4 : y4;
        return std::max(std::min(a1, a2), std::min(b1, b2)) <= std::min(std::max(a1, a2), std::max(b1, b2));
    }
    const float ua = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / den;
    const float ub = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / den;
    return ua >= 0.0f && ua <= 1.0f && ub >= 0.0f && ub <= 1.0f;
}
