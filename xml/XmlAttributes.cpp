#include "XmlAttributes.h"

#include "XmlDocument.h"

#include "Warning.h"

#include <tinyxml.h>

#include <mutex>
#include <set>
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
                     std::string& aOutText, const TiXmlNode** aOutNode = nullptr,
                     std::string* aOutName = nullptr)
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
        if (aOutName != nullptr)
        {
            *aOutName = first->Name();
        }
        return Lookup::FOUND;
    }
    const char* value = child->Attribute(aAttributeName.c_str());
    if (value == nullptr)
    {
        return Lookup::NO_NAMED_ATTRIBUTE;
    }
    aOutText = value;
    if (aOutName != nullptr)
    {
        *aOutName = aAttributeName;
    }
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

const char* KindName(int)
{
    return "a whole number";
}
const char* KindName(float)
{
    return "a number";
}
const char* KindName(bool)
{
    return "a flag (0 or 1)";
}

template <typename Type> std::string Format(const Type& aValue)
{
    std::ostringstream stream;
    stream << aValue;
    return stream.str();
}

// Whether aKey is told for the first time in this run; any type of reader tells of a value once.
bool IsFirstWarning(const std::string& aKey)
{
    // Loading threads read files while the main thread reads its own.
    static std::mutex guard;
    static std::set<std::string> warned;
    const std::lock_guard<std::mutex> lock(guard);
    return warned.insert(aKey).second;
}

// "6,5" reads as 6 and "1e9" as a whole number as 1, as the data files were always read; but the
// designer most likely meant something else, so it is said, once for each value in its place: a
// menu reads its file each time it is entered, and some files are read again and again.
template <typename Type>
void WarnOfTextAfterNumber(XmlDocument& aDocument, const std::string& aChild, const std::string& aText,
                           const std::string& aAttribute, const TiXmlNode* aNode, const Type& aValue)
{
    const int row = aNode != nullptr ? aNode->Row() : 0;
    const std::string cursorName =
        aDocument.GetCurrentNode() != nullptr ? aDocument.GetCurrentNode()->Value() : std::string();
    const std::string where = "attribute [" + aAttribute + "] of [" + aChild + "] in [" + cursorName +
                              "] in [" + aDocument.GetFileName() + "]";
    if (!IsFirstWarning(where + "\n" + std::to_string(row) + "\n" + aText))
    {
        return;
    }
    platform::Warning("data", "The value [" + aText + "] of " + where +
                                  " has text after its number: it is read as " + Format(aValue) + ". " +
                                  DataLocation(aDocument.GetFileName(), row));
}

// Stream extraction as the data files were always read ("12px" is 12, "1.5" as an int is 1). Text
// that does not convert at all ("", "x", "inf", a number past the type's range, "true" for a
// flag) has no value to give: it stops the program, naming where it was read, rather than
// reading as 0 (a camera speed of 0 never arrives).
template <typename Type>
Type Convert(XmlDocument& aDocument, const std::string& aChild, const std::string& aText,
             const std::string& aAttribute, const TiXmlNode* aNode)
{
    Type value = Type();
    // One stream per thread, emptied and refilled for each text: building a stream (its locale
    // and buffers) cost more than the conversion, and a scene's map converts thousands.
    static thread_local std::istringstream stream;
    stream.clear();
    stream.str(aText);
    stream >> value;
    if (!stream.fail())
    {
        stream >> std::ws;
        if (!stream.eof())
        {
            WarnOfTextAfterNumber(aDocument, aChild, aText, aAttribute, aNode, value);
        }
    }
    else
    {
        const std::string cursorName =
            aDocument.GetCurrentNode() != nullptr ? aDocument.GetCurrentNode()->Value() : std::string();
        FatalErrorAt("Could not convert [" + aText + "] to " + KindName(Type()) + ": attribute [" +
                         aAttribute + "] of [" + aChild + "] in [" + cursorName + "] in [" +
                         aDocument.GetFileName() + "]",
                     aDocument.GetFileName(), aNode);
    }
    return value;
}

// The attribute read and converted; false when anything is missing (the quiet readers' answer).
template <typename Type>
bool FindAndConvert(XmlDocument& aDocument, const std::string& aChild, const std::string& aName, Type& aOut)
{
    std::string text;
    std::string attribute;
    const TiXmlNode* node = nullptr;
    if (FindAttribute(aDocument, aChild, aName, text, &node, &attribute) != Lookup::FOUND)
    {
        return false;
    }
    aOut = Convert<Type>(aDocument, aChild, text, attribute, node);
    return true;
}

template <typename Type>
Type ReadNumber(XmlDocument& aDocument, const std::string& aChild, const std::string& aName)
{
    Type value = Type();
    if (!FindAndConvert(aDocument, aChild, aName, value))
    {
        ReadText(aDocument, aChild, aName); // stops with the missing part's message
    }
    return value;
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
    return ReadNumber<int>(aDocument, aChild, aName);
}

template <>
float ReadAttribute<float>(XmlDocument& aDocument, const std::string& aChild, const std::string& aName)
{
    return ReadNumber<float>(aDocument, aChild, aName);
}

template <>
bool ReadAttribute<bool>(XmlDocument& aDocument, const std::string& aChild, const std::string& aName)
{
    return ReadNumber<bool>(aDocument, aChild, aName);
}

template <>
bool TryReadAttribute<int>(XmlDocument& aDocument, const std::string& aChild, int& aOut,
                           const std::string& aName)
{
    return FindAndConvert(aDocument, aChild, aName, aOut);
}

template <>
bool TryReadAttribute<float>(XmlDocument& aDocument, const std::string& aChild, float& aOut,
                             const std::string& aName)
{
    return FindAndConvert(aDocument, aChild, aName, aOut);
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
