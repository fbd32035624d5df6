#pragma once
// What a widget's tooltip box shows while the mouse rests on the widget: the box size, the text in
// the colour-code markup, a colour entry and a z value. Each Plate holds one by value; the tooltip
// widget keeps one of its own. A width or height of -1 means nobody filled it in. Main thread.
#include <string>

class TooltipData
{
public:
    TooltipData();
    virtual ~TooltipData();

    float myWidth;
    float myHeight;
    std::string myText;
    int myColour;
    int myZValue;
};
