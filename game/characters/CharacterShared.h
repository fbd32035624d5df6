#pragma once
// What more than one of the files of Character's source, and of its player-controlled kind's,
// needs: the offset of a tile's centre and a path's cost in action points. Only those files
// include it.
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"
#include "map/PathStep.h"

const Vector2<float> CENTRE_OFFSET(64.0f, 32.0f);
// Distances and path costs: a path step costs ten times its action points.
const float COST_PER_ACTION_POINT = 10.0f;

inline float PathCost(const GrowingArray<PathStep>& aPath)
{
    float cost = 0.0f;
    for (int i = 0; i < aPath.Count(); ++i)
    {
        cost += aPath[i].myCost;
    }
    return cost;
}
