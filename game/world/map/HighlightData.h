#pragma once
// The record of a HIGHLIGHT_DATA message: what the highlight handler is to colour, and how. The
// abilities, the player-character handler and the tooltip handler fill one and post it under
// "Highlight-Data"; the handler copies it out. A plain value, any thread that builds a message.
#include "HGE.h"

struct HighlightData
{
    static constexpr int MODE_TILES = 0;
    static constexpr int MODE_CHARACTER = 2;

    HighlightData()
        : myColour(0xFFFFFFFF), myRange(1), myIsEnabled(false), myReserved1(0), myReserved2(0), myMode(0)
    {
    }
    HighlightData(DWORD aColour, int aRange, bool aIsEnabled, int aMode)
        : myColour(aColour), myRange(aRange), myIsEnabled(aIsEnabled), myReserved1(0), myReserved2(0),
          myMode(aMode)
    {
    }

    DWORD myColour;
    // The reach of the area around the tile under the mouse (mode 0 without a tile list).
    int myRange;
    bool myIsEnabled;
    int myReserved1;
    int myReserved2;
    // MODE_TILES or MODE_CHARACTER; any other value is kept and draws nothing.
    int myMode;
};
