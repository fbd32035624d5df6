#pragma once
// Whether two segments, each given by its two end points, cross; touching counts. The line of
// sight uses it with a wall edge as the first segment and the sight line as the second. Parallel
// segments cross only when they lie on one line and overlap: a sight line that runs beside a wall
// edge, parallel to it, passes the wall. A pure function.
#include "containers/Vector2.h"

bool SegmentsIntersect(const Vector2<float>& aStart1, const Vector2<float>& aEnd1,
                       const Vector2<float>& aStart2, const Vector2<float>& aEnd2);
