#pragma once
// The typed attribute readers and writers of the data files. A reader reads one attribute of the
// first child element of that name under the document's cursor; an empty attribute name reads
// the child's first attribute, whatever it is called (single values are stored that way:
// <Fullscreen value="0" />). The plain readers stop the program when anything is missing; the
// Try readers answer false and leave the out value untouched. Numbers convert as stream
// extraction does ("12px" is 12, with a warning naming where, once for each such value); text that does not
// convert at all stops the program with the file, the element, the attribute and the text, in the plain and
// in the Try readers alike (a missing optional value keeps its default, a broken one is an error).
#include <string>

class XmlDocument;
class TiXmlElement;

template <typename Type>
Type ReadAttribute(XmlDocument& aDocument, const std::string& aChildName,
                   const std::string& aAttributeName = "");

template <typename Type>
bool TryReadAttribute(XmlDocument& aDocument, const std::string& aChildName, Type& aOutValue,
                      const std::string& aAttributeName = "");

template <typename Type>
void WriteAttribute(TiXmlElement* aElement, const std::string& aAttributeName, const Type& aValue);

template <> std::string ReadAttribute<std::string>(XmlDocument&, const std::string&, const std::string&);
template <> int ReadAttribute<int>(XmlDocument&, const std::string&, const std::string&);
template <> float ReadAttribute<float>(XmlDocument&, const std::string&, const std::string&);
template <> bool ReadAttribute<bool>(XmlDocument&, const std::string&, const std::string&);

template <> bool TryReadAttribute<int>(XmlDocument&, const std::string&, int&, const std::string&);
template <> bool TryReadAttribute<float>(XmlDocument&, const std::string&, float&, const std::string&);
template <>
bool TryReadAttribute<std::string>(XmlDocument&, const std::string&, std::string&, const std::string&);

template <> void WriteAttribute<std::string>(TiXmlElement*, const std::string&, const std::string&);
template <> void WriteAttribute<int>(TiXmlElement*, const std::string&, const int&);
template <> void WriteAttribute<float>(TiXmlElement*, const std::string&, const float&);
