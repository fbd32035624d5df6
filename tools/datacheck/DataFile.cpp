/*
 * Parses one XML file in the constructor and answers everything else from that tree. The walk
 * hands out elements, which callers pass back to get a value or the wording of its place.
 */
#include "DataFile.h"

#include "XmlDocument.h"

namespace
{
void Visit(const TiXmlElement& aElement, const std::function<void(const TiXmlElement&)>& aVisit)
{
    // Visiting the parent before its children gives document order; the recursion goes as deep as
    // the elements nest.
    aVisit(aElement);
    for (const TiXmlElement* child = aElement.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        Visit(*child, aVisit);
    }
}
} // namespace

DataFile::DataFile(const std::string& aGamePath) : myName(aGamePath)
{
    std::string error;
    // The result and error text are dropped, so a failure shows only through IsRead().
    XmlDocument::TryParse(aGamePath, myDocument, error);
}

void DataFile::ForEachElement(const std::function<void(const TiXmlElement&)>& aVisit) const
{
    if (IsRead())
    {
        Visit(*myDocument.RootElement(), aVisit);
    }
}

std::string DataFile::Where(const TiXmlElement& aElement, const std::string& aAttribute) const
{
    std::string text = aAttribute.empty() ? std::string() : "attribute [" + aAttribute + "] of ";
    text += "[" + std::string(aElement.Value()) + "] in ";
    const TiXmlNode* parent = aElement.Parent();
    // The root's parent is the document, not an element, so a root gets no second "in [...]".
    if (parent != nullptr && parent->ToElement() != nullptr)
    {
        text += "[" + std::string(parent->Value()) + "] in ";
    }
    return text + "[" + myName + "], line " + std::to_string(aElement.Row());
}

const char* DataFile::ChildValue(const TiXmlElement& aElement, const char* aChild,
                                 const TiXmlElement** aChildElement)
{
    const TiXmlElement* child = aElement.FirstChildElement(aChild);
    if (aChildElement != nullptr)
    {
        *aChildElement = child;
    }
    // Null means either no such child or a child without attributes; aChildElement tells the two
    // apart.
    return child != nullptr && child->FirstAttribute() != nullptr ? child->FirstAttribute()->Value()
                                                                  : nullptr;
}

std::string DataFile::FirstAttributeName(const TiXmlElement& aElement)
{
    return aElement.FirstAttribute() != nullptr ? aElement.FirstAttribute()->Name() : std::string();
}
