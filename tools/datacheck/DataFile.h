#pragma once
// One data file of a scene folder, parsed for the checks that look at the data itself rather than
// at what the game built of it: they need the lines of the elements, which the game keeps nowhere.
// A file that is not there or does not parse is empty here: the game's own read reports it.
//
// Single-threaded; the document lives as long as the object.
#include <tinyxml.h>

#include <functional>
#include <string>

class DataFile
{
public:
    // aGamePath as the game names it ("Data\Scenes\x\events.xml").
    explicit DataFile(const std::string& aGamePath);

    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool IsRead() const { return myDocument.RootElement() != nullptr; }
    const std::string& GetName() const { return myName; }
    // Every element of the file in document order, the root first; nothing when it was not read.
    void ForEachElement(const std::function<void(const TiXmlElement&)>& aVisit) const;
    // Where a value stood, as the game's errors name it: "attribute [id] of [event-id] in
    // [sprite-toggler] in [Data\Scenes\x\events.xml], line 12".
    std::string Where(const TiXmlElement& aElement, const std::string& aAttribute) const;

    // The value of aElement's child aChild as the game's readers take it (its first attribute,
    // whatever its name), or null when there is none; aChildElement is set to the child.
    static const char* ChildValue(const TiXmlElement& aElement, const char* aChild,
                                  const TiXmlElement** aChildElement = nullptr);
    // The name of the first attribute of aElement, or "".
    static std::string FirstAttributeName(const TiXmlElement& aElement);

private:
    std::string myName;
    TiXmlDocument myDocument;
};
