#include "ObjectiveTextCheck.h"

#include "DataFile.h"
#include "Paths.h"
#include "Warning.h"
#include "hud/ColourCode.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

namespace
{
namespace fs = std::filesystem;

// The game reads each text from the element's first attribute, whatever its name; the name given
// here is the one the bundled files use, for an element that has none.
struct TextElement
{
    const char* myElement;
    const char* myParent; // the element it must stand in, or null for any
    const char* myAttribute;
    bool myIsFollowed; // the game appends to it (a counter's count)
};

const TextElement TEXTS[] = {
    {"objective-output", nullptr, "value", false},
    {"objective-won-output", nullptr, "value", false},
    {"objective-lost-output", nullptr, "value", false},
    {"objective-text", "change-objective-text", "text", false},
    {"text-to-change-to", "tentacle-event-counter", "text", true},
};

std::string Lower(std::string aText)
{
    std::transform(aText.begin(), aText.end(), aText.begin(),
                   [](unsigned char aChar) { return static_cast<char>(std::tolower(aChar)); });
    return aText;
}

// Whether anything is left to draw once the text is cut at its codes: every piece after a '%'
// loses its first character, the code letter.
bool DrawsSomething(const std::string& aText)
{
    size_t code = aText.find('%');
    while (code != std::string::npos)
    {
        const size_t next = aText.find('%', code + 1);
        const size_t end = next == std::string::npos ? aText.size() : next;
        if (end > code + 2)
        {
            return true;
        }
        code = next;
    }
    return false;
}

// The first '%' that starts no colour: one before a letter the panel has no colour for, one before
// another '%' or a space, or one at the end. Empty when every code is known.
std::string BadCode(const std::string& aText)
{
    for (size_t code = aText.find('%'); code != std::string::npos; code = aText.find('%', code + 1))
    {
        int index = 0;
        const char letter = code + 1 < aText.size() ? aText[code + 1] : '\0';
        if (std::isalpha(static_cast<unsigned char>(letter)) != 0 && !ColourCode::Find(letter, index))
        {
            return "has the colour code [%" + std::string(1, letter) +
                   "], which the objectives panel has no colour for (w, s, r, g, b, y, f and a)";
        }
        if (std::isalpha(static_cast<unsigned char>(letter)) == 0)
        {
            return "has a '%' at character " + std::to_string(code + 1) +
                   " that starts no colour code: the objectives panel takes the character after it as "
                   "its code and drops it";
        }
    }
    return std::string();
}
} // namespace

ObjectiveTextCheck::ObjectiveTextCheck(const std::string& aSceneFolder) : myFolder(aSceneFolder) {}

std::vector<std::string> ObjectiveTextCheck::Run() const
{
    std::vector<std::string> faults;
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(platform::ResolvePath(myFolder), error))
    {
        if (entry.is_regular_file(error) && Lower(entry.path().extension().string()) == ".xml")
        {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        // A file that does not parse is the tree check's to report.
        const std::string name = myFolder + file.filename().string();
        const DataFile document(name);
        document.ForEachElement(
            [&](const TiXmlElement& aElement)
            {
                for (const TextElement& kind : TEXTS)
                {
                    const TiXmlNode* parent = aElement.Parent();
                    if (std::string(aElement.Value()) != kind.myElement ||
                        (kind.myParent != nullptr &&
                         (parent == nullptr || std::string(parent->Value()) != kind.myParent)))
                    {
                        continue;
                    }
                    const TiXmlAttribute* first = aElement.FirstAttribute();
                    const std::string text = first != nullptr ? first->Value() : "";
                    const std::string where = "[" + name + "], line " + std::to_string(aElement.Row()) +
                                              ", <" + std::string(kind.myElement) + " " +
                                              (first != nullptr ? first->Name() : kind.myAttribute) + ">: ";
                    if (text.find('%') == std::string::npos)
                    {
                        faults.push_back(where + "the objective text \"" + text +
                                         "\" has no '%' colour code, so the objectives panel draws "
                                         "nothing of it");
                    }
                    else if (!kind.myIsFollowed && !DrawsSomething(text))
                    {
                        faults.push_back(where + "the objective text \"" + text +
                                         "\" has no letter after its colour codes, so the objectives "
                                         "panel draws nothing of it");
                    }
                    else if (!BadCode(text).empty())
                    {
                        faults.push_back(where + "the objective text \"" + text + "\" " + BadCode(text));
                    }
                }
            });
    }
    return faults;
}

void ObjectiveTextCheck::Warn() const
{
    for (const std::string& text : Run())
    {
        platform::Warning("objectives", text);
    }
}
