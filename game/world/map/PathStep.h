#pragma once
// One step of a path found by TileMap::FindPath. A path is a GrowingArray<PathStep> stored goal
// first: entry 0 is the goal, the last entry the first step after the start, which is not in
// the path, so walkers take their next step from the end. The cost is what the step takes in
// tenths of an action point: 10 straight, 15 diagonal. A plain value, main thread.
#include "containers/Vector2.h"

struct PathStep
{
    // What a step records as its cost. The search weighs a diagonal step by the map's diagonal
    // cost (14); the path records it as 15.
    static constexpr float STRAIGHT_COST = 10.0f;
    static constexpr float DIAGONAL_COST = 15.0f;

    PathStep() : myPosition(), myTileIndex(0), myCost(0.0f), myTileType(0) {}

    Vector2<float> myPosition; // world position of the step's tile
    int myTileIndex;
    float myCost;
    int myTileType; // the tile's type when the path was found
};
