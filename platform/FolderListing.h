#pragma once
// One read of a folder's entries, to ask of many names in it whether each exists, as the file
// system finds it through ResolvePath (Paths.h): the exact name, else the first entry in name
// order that matches it without regard to letter case; a link counts as what it points at, so one
// to nothing does not exist. A numbered series of hundreds of pictures is then one read of its
// folder rather than a look-up of every path, component by component, and a case-blind search of
// the folder for the first number that is not there. What changes in the folder afterwards is
// not seen. Any thread; one object per thread.
#include <string>
#include <unordered_map>

namespace platform
{
class FolderListing
{
public:
    // aFolder as the game names it ("Data\Tiles\", "" for the working directory). A folder that
    // does not resolve or cannot be read has no entries.
    explicit FolderListing(const std::string& aFolder);

    // aName: one component, no separator.
    bool Exists(const std::string& aName) const;

private:
    struct Entry
    {
        std::string myName;
        // As the folder's read gave it: a link, or a type it did not know, is asked of again.
        unsigned char myType;
    };

    std::string myFolder;
    std::unordered_map<std::string, Entry> myExact;
    // Lower-case name -> the entry first in name order among those that fold to it.
    std::unordered_map<std::string, Entry> myFolded;
};
} // namespace platform
