#pragma once
// Whether two segments, each given by its two end points, cross. The line of sight uses it with
// a wall edge as the first segment and the sight line as the second. Parallel segments count as
// crossing when their x ranges overlap (touching included) unless both are vertical; the test
// does not ask whether they lie on one line. A pure function.
#include "containers/Vector2.h"

bool SegmentsIntersect(const Vector2<float>& aStart1, const Vector2<float>& aEnd1,
                       const Vector2<float>& aStart2, const Vector2<float>& aEnd2);
