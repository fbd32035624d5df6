/*
 * Gathers where a file-naming value stands in the data, starting with what the caller and the
 * document already know and returning early when there is no child to add a line from.
 */
#include "XmlOrigin.h"

#include "XmlDocument.h"

#include <tinyxml.h>

platform::DataOrigin XmlOrigin(XmlDocument& aDocument, const std::string& aChildName,
                               const std::string& aAttributeName)
{
    platform::DataOrigin origin;
    origin.myFile = aDocument.GetFileName();
    origin.myElement = aChildName;
    origin.myAttribute = aAttributeName;
    TiXmlNode* cursor = aDocument.GetCurrentNode();
    // The cursor may be a comment, whose Value is its text and not a name.
    if (cursor != nullptr && cursor->ToElement() != nullptr)
    {
        origin.myParent = cursor->Value();
    }
    const TiXmlElement* child = cursor != nullptr ? cursor->FirstChildElement(aChildName.c_str()) : nullptr;
    if (child == nullptr)
    {
        return origin;
    }
    origin.myLine = child->Row();
    // An element without attributes leaves the name empty.
    if (aAttributeName.empty() && child->FirstAttribute() != nullptr)
    {
        origin.myAttribute = child->FirstAttribute()->Name();
    }
    return origin;
}
