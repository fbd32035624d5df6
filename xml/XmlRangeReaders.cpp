#include "XmlRangeReaders.h"

#include "FatalError.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"

#include <tinyxml.h>

#include <cmath>
#include <sstream>

namespace
{
std::string NumberText(double aValue)
{
    std::ostringstream stream;
    stream << aValue;
    return stream.str();
}
} // namespace

void CheckInRange(XmlDocument& aDocument, const std::string& aChildName, const std::string& aAttributeName,
                  const std::string& aText, double aValue, double aLowest, double aHighest)
{
    // Written so that a NaN fails as well.
    if (aValue >= aLowest && aValue <= aHighest)
    {
        return;
    }
    const TiXmlNode* cursor = aDocument.GetCurrentNode();
    const std::string cursorName = cursor != nullptr && cursor->Value() != nullptr ? cursor->Value() : "";
    const std::string attribute = aAttributeName.empty() ? "" : "attribute [" + aAttributeName + "] of ";
    FatalError("Bad value [" + aText + "] of " + attribute + "[" + aChildName + "] in [" + cursorName +
               "] in [" + aDocument.GetFileName() + "]: it must be a number from " + NumberText(aLowest) +
               " to " + NumberText(aHighest));
}

int ReadIntInRange(XmlDocument& aDocument, const std::string& aChildName, const std::string& aAttributeName,
                   int aLowest, int aHighest)
{
    const std::string text = ReadAttribute<std::string>(aDocument, aChildName, aAttributeName);
    const int value = ReadAttribute<int>(aDocument, aChildName, aAttributeName);
    CheckInRange(aDocument, aChildName, aAttributeName, text, value, aLowest, aHighest);
    return value;
}

float ReadFloatInRange(XmlDocument& aDocument, const std::string& aChildName,
                       const std::string& aAttributeName, float aLowest, float aHighest)
{
    const std::string text = ReadAttribute<std::string>(aDocument, aChildName, aAttributeName);
    const float value = ReadAttribute<float>(aDocument, aChildName, aAttributeName);
    CheckInRange(aDocument, aChildName, aAttributeName, text, value, aLowest, aHighest);
    return value;
}
