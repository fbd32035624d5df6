#include "FatalError.h"

#include "Fatal.h"

#include <tinyxml.h>

void FatalError(const std::string& aMessage)
{
    // The original box had no caption of its own; "Error" is what the system showed in its place.
    platform::Fatal("Error", aMessage);
}

std::string DataLocation(const std::string& aFile, int aRow)
{
    std::string text = "At [" + aFile + "]";
    if (aRow > 0)
    {
        text += ", line " + std::to_string(aRow);
    }
    return text;
}

void FatalErrorAt(const std::string& aMessage, const std::string& aFile, const TiXmlBase* aNode)
{
    FatalError(aMessage + "\n" + DataLocation(aFile, aNode != nullptr ? aNode->Row() : 0));
}
