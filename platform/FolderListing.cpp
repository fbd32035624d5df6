/*
 * Reads a folder once, in the constructor, into a map by exact name and a map by lower-case name,
 * and answers Exists from them. Only a link or an entry of unknown type costs a file system call
 * when it is asked for.
 */
#include "FolderListing.h"

#include "Paths.h"

#include <dirent.h>
#include <sys/stat.h>

namespace platform
{
namespace
{
// Letter case as strcasecmp folds it in the C locale, which ResolvePath's search uses.
std::string Folded(const std::string& aName)
{
    std::string folded = aName;
    for (char& c : folded)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}
} // namespace

FolderListing::FolderListing(const std::string& aFolder) : myFolder(ResolvePath(aFolder))
{
    // An empty path stands for the working directory, which opendir knows as ".".
    DIR* dir = ::opendir(myFolder.empty() ? "." : myFolder.c_str());
    if (dir == nullptr)
    {
        return;
    }
    while (dirent* entry = ::readdir(dir))
    {
        const Entry found{entry->d_name, entry->d_type};
        myExact.emplace(found.myName, found);
        auto folded = myFolded.emplace(Folded(found.myName), found);
        // readdir promises no order, so the lesser name replaces the greater: of "Tile.bmp" and
        // "tile.bmp" the first is kept, whichever was read first, since 'T' sorts before 't'.
        if (!folded.second && found.myName < folded.first->second.myName)
        {
            folded.first->second = found;
        }
    }
    ::closedir(dir);
}

bool FolderListing::Exists(const std::string& aName) const
{
    auto found = myExact.find(aName);
    if (found == myExact.end())
    {
        found = myFolded.find(Folded(aName));
        if (found == myFolded.end())
        {
            return false;
        }
    }
    const Entry& entry = found->second;
    if (entry.myType != DT_LNK && entry.myType != DT_UNKNOWN)
    {
        return true;
    }
    struct stat info;
    const std::string path = (myFolder.empty() ? std::string() : myFolder + "/") + entry.myName;
    // stat follows links, so a link to nothing fails here.
    return ::stat(path.c_str(), &info) == 0;
}
} // namespace platform
