#include "XmlAttributes.h"

#include "XmlDocument.h"

#include <tinyxml.h>

#include <sstream>

namespace
{
enum class Lookup
{
    FOUND,
    NO_CURSOR,
    NO_CHILD,
    NO_ATTRIBUTES,
    NO_NAMED_ATTRIBUTE
};

// aOutNode: the deepest element the lookup reached, for the error's line.
Lookup FindAttribute(XmlDocument& aDocument, const std::string& aChildName, const std::string& aAttributeName,
                     std::string& aOutText, const TiXmlNode** aOutNode = nullptr)
{
    TiXmlNode* cursor = aDocument.GetCurrentNode();
    if (cursor == nullptr)
    {
        return Lookup::NO_CURSOR;
    }
    if (aOutNode != nullptr)
    {
        *aOutNode = cursor;
    }
    TiXmlElement* child = cursor->FirstChildElement(aChildName.c_str());
    if (child == nullptr)
    {
        return Lookup::NO_CHILD;
    }
    if (aOutNode != nullptr)
    {
        *aOutNode = child;
    }
    const TiXmlAttribute* first = child->FirstAttribute();
    if (first == nullptr)
    {
        return Lookup::NO_ATTRIBUTES;
    }
    if (aAttributeName.empty())
    {
        aOutText = first->Value();
        return Lookup::FOUND;
    }
    const char* value = child->Attribute(aAttributeName.c_str());
    if (value == nullptr)
    {
        return Lookup::NO_NAMED_ATTRIBUTE;
    }
    aOutText = value;
    return Lookup::FOUND;
}

std::string ReadText(XmlDocument& aDocument, const std::string& aChildName, const std::string& aAttributeName)
{
    std::string text;
    const TiXmlNode* reached = nullptr;
    const Lookup result = FindAttribute(aDocument, aChildName, aAttributeName, text, &reached);
    if (result == Lookup::FOUND)
    {
        return text;
    }
    const std::string cursorName =
        aDocument.GetCurrentNode() != nullptr ? aDocument.GetCurrentNode()->Value() : std::string();
    const std::string where = "] in [" + cursorName + "] in [" + aDocument.GetFileName() + "]";
    const std::string& file = aDocument.GetFileName();
    switch (result)
    {
    case Lookup::NO_CURSOR:
        FatalErrorAt("No Element. [" + aChildName + "]", file, nullptr);
    case Lookup::NO_CHILD:
        FatalErrorAt("Could not find attribute [" + aChildName + where, file, reached);
    case Lookup::NO_ATTRIBUTES:
        FatalErrorAt("Could not make attribute [" + aChildName + where, file, reached);
    default:
        FatalErrorAt("Could not find name [" + aAttributeName + "] in [" + aChildName + where, file, reached);
    }
}

// Stream extraction as the data files were always read ("12px" is 12, "1.5" as an int is 1),
// except that text which does not convert gives 0 rather than whatever the variable held.
template <typename Type> Type Convert(const std::string& aText)
{
    Type value = Type();
    std::istringstream stream(aText);
    stream >> value;
    if (stream.fail())
    {
        return Type();
    }
    return value;
}

template <typename Type> std::string Format(const Type& aValue)
{
    std::ostringstream stream;
    stream << aValue;
    return stream.str();
}
} // namespace

template <>
std::string ReadAttribute<std::string>(XmlDocument& aDocument, const std::string& aChild,
                                       const std::string& aName)
{
    return ReadText(aDocument, aChild, aName);
}

template <>
int ReadAttribute<int>(XmlDocument& aDocument, const std::string& aChild, const std::string& aName)
{
    return Convert<int>(ReadText(aDocument, aChild, aName));
}

template <>
float ReadAttribute<float>(XmlDocument& aDocument, const std::string& aChild, const std::string& aName)
{
    return Convert<float>(ReadText(aDocument, aChild, aName));
}

template <>
bool ReadAttribute<bool>(XmlDocument& aDocument, const std::string& aChild, const std::string& aName)
{
    return Convert<bool>(ReadText(aDocument, aChild, aName));
}

template <>
bool TryReadAttribute<int>(XmlDocument& aDocument, const std::string& aChild, int& aOut,
                           const std::string& aName)
{
    std::string text;
    if (FindAttribute(aDocument, aChild, aName, text) != Lookup::FOUND)
    {
        return false;
    }
    aOut = Convert<int>(text);
    return true;
}

template <>
bool TryReadAttribute<float>(XmlDocument& aDocument, const std::string& aChild, float& aOut,
                             const std::string& aName)
{
    std::string text;
    if (FindAttribute(aDocument, aChild, aName, text) != Lookup::FOUND)
    {
        return false;
    }
    aOut = Convert<float>(text);
    return true;
}

template <>
bool TryReadAttribute<std::string>(XmlDocument& aDocument, const std::string& aChild, std::string& aOut,
                                   const std::string& aName)
{
    std::string text;
    if (FindAttribute(aDocument, aChild, aName, text) != Lookup::FOUND)
    {
        return false;
    }
    aOut = text;
    return true;
}

template <>
void WriteAttribute<std::string>(TiXmlElement* aElement, const std::string& aName, const std::string& aValue)
{
    // TinyXML's SetAttribute finds or appends, so an existing attribute keeps its place.
    aElement->SetAttribute(aName.c_str(), aValue.c_str());
}

template <> void WriteAttribute<int>(TiXmlElement* aElement, const std::string& aName, const int& aValue)
{
    WriteAttribute<std::string>(aElement, aName, Format(aValue));
}

template <> void WriteAttribute<float>(TiXmlElement* aElement, const std::string& aName, const float& aValue)
{
    WriteAttribute<std::string>(aElement, aName, Format(aValue));
}
