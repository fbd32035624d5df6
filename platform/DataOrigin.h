#pragma once
// Where the data named a file that the platform loads for it (a picture, a sound): the data file,
// the element, the attribute and its line. A file that does not load is told by the file that
// asked for it, not only by its own path, which many files may name. Made by the xml layer's
// readers and handed down with the request by reference (the platform reads it during the call only)
// or by value where the load goes on later or on another thread.
#include <string>

namespace platform
{
struct DataOrigin
{
    // As the game names it ("Data\Scenes\x\scene.xml").
    std::string myFile;
    std::string myElement;
    // The element that holds it, as the readers' errors name it; "" when not known.
    std::string myParent;
    // "" for the element's first attribute, whatever it is called.
    std::string myAttribute;
    // 0 when the parser did not know it.
    int myLine = 0;

    bool IsKnown() const { return !myFile.empty(); }
    // "attribute [path] of [sprite] in [tile] in [Data\x.xml], line 12"; "" when not known.
    std::string Describe() const;
    // The line every message about a file that did not load ends with: "\nNamed by " and
    // Describe(), "\nNamed in [file]" when only the file is known, "" when nothing is.
    std::string NamedBy() const;
};
} // namespace platform
