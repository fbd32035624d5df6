/*
 * Builds the text from the innermost name outwards, leaving out an empty attribute or parent and
 * an unknown line. NamedBy brings its own line break, so its result can be appended to a message
 * unconditionally.
 */
#include "DataOrigin.h"

namespace platform
{
std::string DataOrigin::Describe() const
{
    if (!IsKnown())
    {
        return std::string();
    }
    std::string text = myAttribute.empty() ? std::string() : "attribute [" + myAttribute + "] of ";
    text += "[" + myElement + "] in ";
    if (!myParent.empty())
    {
        text += "[" + myParent + "] in ";
    }
    text += "[" + myFile + "]";
    if (myLine > 0)
    {
        text += ", line " + std::to_string(myLine);
    }
    return text;
}

std::string DataOrigin::NamedBy() const
{
    if (!IsKnown())
    {
        return std::string();
    }
    return myElement.empty() ? "\nNamed in [" + myFile + "]" : "\nNamed by " + Describe();
}
} // namespace platform
