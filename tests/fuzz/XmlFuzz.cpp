// Any file through the XML document and the typed readers: every element is visited with the
// navigation calls, and the attributes of each element are read as text, int, float and bool by
// the loud readers, and again by the quiet ones.
#include "FuzzSupport.h"

#include "XmlAttributes.h"
#include "XmlDocument.h"

#include <tinyxml.h>

#include <string>

namespace
{
const char* const PATH = "Data\\fuzz.xml";

// Reads every attribute of every child of the cursor, then walks into each child.
void ReadChildren(XmlDocument& aDocument, int aDepth)
{
    TiXmlElement* cursor = aDocument.GetCurrentElement();
    if (cursor == nullptr || aDepth > 32)
    {
        return;
    }
    for (TiXmlElement* child = cursor->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const std::string name = child->Value() != nullptr ? child->Value() : "";
        std::string text;
        int number = 0;
        float real = 0.0f;
        TryReadAttribute<std::string>(aDocument, name, text, "");
        TryReadAttribute<int>(aDocument, name, number, "");
        TryReadAttribute<float>(aDocument, name, real, "");
        for (const TiXmlAttribute* attribute = child->FirstAttribute(); attribute != nullptr;
             attribute = attribute->Next())
        {
            const std::string attributeName = attribute->Name();
            fuzzsupport::RunLoader([&] { ReadAttribute<std::string>(aDocument, name, attributeName); });
            fuzzsupport::RunLoader([&] { ReadAttribute<int>(aDocument, name, attributeName); });
            fuzzsupport::RunLoader([&] { ReadAttribute<float>(aDocument, name, attributeName); });
            fuzzsupport::RunLoader([&] { ReadAttribute<bool>(aDocument, name, attributeName); });
        }
    }
    if (aDocument.TryChildElement(
            cursor->FirstChildElement() != nullptr ? cursor->FirstChildElement()->Value() : ""))
    {
        do
        {
            ReadChildren(aDocument, aDepth + 1);
        } while (aDocument.NextSiblingElement());
        fuzzsupport::RunLoader([&] { aDocument.GoToParentElement(); });
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::Setup(PATH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    fuzzsupport::WriteInput(PATH, aData, aSize);
    fuzzsupport::RunLoader(
        [&]
        {
            XmlDocument document(PATH);
            // Where the game's loaders start, under "Global".
            for (const char* first : {"Settings", "settings", "size", "defaults", "tiles", "sound-groups",
                                      "Details", "AnimationSpeed", "object-types"})
            {
                fuzzsupport::RunLoader(
                    [&]
                    {
                        document.GoToElement(first);
                        ReadChildren(document, 0);
                    });
            }
            fuzzsupport::RunLoader([&] { document.GoToElement("Settings", "Resolution", "x"); });
        });
    return 0;
}
