/*
 * Reads numbers from the cursor's child and holds them to inclusive limits. The fatal and the
 * quiet readers fetch an attribute twice, once as text and once as a number, and pass both to
 * CheckInRange, which returns silently or stops through FatalErrorAt. Errors and warnings take the
 * parent's name and the line from the document's cursor at the moment of reporting, so the cursor
 * must still be where the value was read.
 */
#include "XmlRangeReaders.h"

#include "FatalError.h"
#include "Warning.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"

#include <tinyxml.h>

#include <cmath>
#include <sstream>

namespace
{
// Whole limits in full (1000000, not 1e+06); the others as the float they were given as.
std::string NumberText(double aValue)
{
    std::ostringstream stream;
    // The size test keeps the cast inside the range of long long; an infinite limit fails it and
    // is left to the stream.
    if (std::fabs(aValue) < 1e15 && aValue == std::floor(aValue))
    {
        stream << static_cast<long long>(aValue);
    }
    else
    {
        // Seven digits hide the noise of widening a float to double: 0.1f arrives as about
        // 0.10000000149 and prints as 0.1.
        stream.precision(7);
        stream << aValue;
    }
    return stream.str();
}

// Falls back to the cursor when the child is missing, so that a message can still point at a
// nearby line; null only when there is no cursor.
const TiXmlNode* ChildNode(XmlDocument& aDocument, const std::string& aChildName)
{
    const TiXmlNode* cursor = aDocument.GetCurrentNode();
    if (cursor == nullptr)
    {
        return nullptr;
    }
    const TiXmlElement* child = cursor->FirstChildElement(aChildName.c_str());
    return child != nullptr ? child : cursor;
}

template <typename Type>
bool TryReadInRange(XmlDocument& aDocument, const std::string& aChildName, Type& aOutValue,
                    const std::string& aAttributeName, Type aLowest, Type aHighest)
{
    std::string text;
    Type value = Type();
    if (!TryReadAttribute<std::string>(aDocument, aChildName, text, aAttributeName) ||
        !TryReadAttribute<Type>(aDocument, aChildName, value, aAttributeName))
    {
        return false;
    }
    // Checked before the assignment, so the caller's variable never receives a value outside the
    // limits.
    CheckInRange(aDocument, aChildName, aAttributeName, text, value, aLowest, aHighest);
    aOutValue = value;
    return true;
}
} // namespace

// An int or a float widens to double exactly, so a value equal to a limit passes. With limits 1
// and 100, a value of 0 ends in "it must be a number from 1 to 100".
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
    FatalErrorAt("Bad value [" + aText + "] of " + attribute + "[" + aChildName + "] in [" + cursorName +
                     "] in [" + aDocument.GetFileName() + "]: it must be a number from " +
                     NumberText(aLowest) + " to " + NumberText(aHighest),
                 aDocument.GetFileName(), ChildNode(aDocument, aChildName));
}

int ReadIntInRange(XmlDocument& aDocument, const std::string& aChildName, const std::string& aAttributeName,
                   int aLowest, int aHighest)
{
    // The text is kept for the message, since the converted number no longer shows how the file
    // spelled it.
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

bool TryReadIntInRange(XmlDocument& aDocument, const std::string& aChildName, int& aOutValue,
                       const std::string& aAttributeName, int aLowest, int aHighest)
{
    return TryReadInRange<int>(aDocument, aChildName, aOutValue, aAttributeName, aLowest, aHighest);
}

bool TryReadFloatInRange(XmlDocument& aDocument, const std::string& aChildName, float& aOutValue,
                         const std::string& aAttributeName, float aLowest, float aHighest)
{
    return TryReadInRange<float>(aDocument, aChildName, aOutValue, aAttributeName, aLowest, aHighest);
}

void WarnOddValue(XmlDocument& aDocument, const std::string& aTopic, const std::string& aChildName,
                  const std::string& aAttributeName, const std::string& aWhy)
{
    std::string text;
    // The result is ignored on purpose: the warning goes out even when the attribute cannot be
    // read.
    TryReadAttribute<std::string>(aDocument, aChildName, text, aAttributeName);
    const TiXmlNode* cursor = aDocument.GetCurrentNode();
    const std::string cursorName = cursor != nullptr && cursor->Value() != nullptr ? cursor->Value() : "";
    const std::string attribute = aAttributeName.empty() ? "" : "attribute [" + aAttributeName + "] of ";
    platform::Warning(aTopic, "Odd value [" + text + "] of " + attribute + "[" + aChildName + "] in [" +
                                  cursorName + "] in [" + aDocument.GetFileName() + "]: " + aWhy + ". " +
                                  ChildLocation(aDocument, aChildName));
}

std::string ChildLocation(XmlDocument& aDocument, const std::string& aChildName)
{
    return DataLocation(aDocument.GetFileName(), ChildRow(aDocument, aChildName));
}

// Also 0 when the document has no cursor, as after a sibling walk ran off the end.
int ChildRow(XmlDocument& aDocument, const std::string& aChildName)
{
    const TiXmlNode* node = ChildNode(aDocument, aChildName);
    return node != nullptr ? node->Row() : 0;
}
