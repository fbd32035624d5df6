#pragma once
// The rectangle of tiles that the "alive_charactes_in_zone" condition tests: the scene file gives
// its first column and row and its size east and south. Owned by the Scene, set by the loader.
struct SceneZone
{
    SceneZone() : myFirstColumn(0), myFirstRow(0), myColumnCount(0), myRowCount(0) {}

    bool Contains(int aColumn, int aRow) const
    {
        // In long long: the file may give any four ints, and their sums must not wrap.
        return aColumn >= myFirstColumn && aColumn < static_cast<long long>(myFirstColumn) + myColumnCount &&
               aRow >= myFirstRow && aRow < static_cast<long long>(myFirstRow) + myRowCount;
    }

    int myFirstColumn;
    int myFirstRow;
    int myColumnCount; // "size-east"
    int myRowCount;    // "size-south"
};
