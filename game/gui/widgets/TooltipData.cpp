/*
 * Starts a tooltip as unfilled: sizes, colour and z at -1, text empty.
 */
#include "widgets/TooltipData.h"

TooltipData::TooltipData() : myWidth(-1.0f), myHeight(-1.0f), myColour(-1), myZValue(-1) {}

TooltipData::~TooltipData() {}
