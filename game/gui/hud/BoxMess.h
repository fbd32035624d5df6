#pragma once
// One text entry of the tooltip box: the tooltip's text in the colour-code markup. Owned by the
// MouseTooltip. Main thread.
#include <string>

class BoxMess
{
public:
    explicit BoxMess(const std::string& aText);
    virtual ~BoxMess();

    std::string myText;
};
