/*
 * Turns file names written with backslashes and loose letter case into names that open on a
 * case-sensitive disk. A path gets its slashes converted, then a quick test whether it exists as
 * spelled, and failing that a walk from the first folder down, looking up each misspelled
 * component in its parent's listing. Writing puts a check of the text alone in front of the same
 * lookup.
 */
#include "Paths.h"

#include "Fatal.h"
#include "XmlFileAndPathOverlay.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace platform
{
namespace
{
std::string ToSlashes(const std::string& aPath)
{
    std::string result = aPath;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

// Empty components vanish, so "/a//b/" gives "a" and "b"; the caller must remember for itself that
// the path was absolute.
std::vector<std::string> SplitComponents(const std::string& aPath)
{
    std::vector<std::string> components;
    std::string current;
    for (char c : aPath)
    {
        if (c == '/')
        {
            if (!current.empty())
            {
                components.push_back(current);
            }
            current.clear();
        }
        else
        {
            current += c;
        }
    }
    if (!current.empty())
    {
        components.push_back(current);
    }
    return components;
}

// lstat looks at a link itself, so a link whose target is gone still counts as existing and keeps
// its spelling.
bool Exists(const std::string& aPath)
{
    struct stat info;
    return ::lstat(aPath.c_str(), &info) == 0;
}

// The entry of aFolder whose name equals aName without regard to case; empty when none does.
std::string FindCaseInsensitive(const std::string& aFolder, const std::string& aName)
{
    // An empty folder means the start of a relative path, and opendir fails on an empty name.
    DIR* dir = ::opendir(aFolder.empty() ? "." : aFolder.c_str());
    if (dir == nullptr)
    {
        return std::string();
    }
    std::vector<std::string> matches;
    while (dirent* entry = ::readdir(dir))
    {
        if (::strcasecmp(entry->d_name, aName.c_str()) == 0)
        {
            matches.push_back(entry->d_name);
        }
    }
    ::closedir(dir);
    if (matches.empty())
    {
        return std::string();
    }
    // readdir promises no order, so sorting keeps the choice the same on every run.
    std::sort(matches.begin(), matches.end());
    return matches.front();
}
} // namespace

namespace
{
std::string ResolveOnDisk(const std::string& aPath)
{
    const std::string slashed = ToSlashes(aPath);
    if (slashed.empty() || Exists(slashed))
    {
        return slashed;
    }
    const bool absolute = slashed[0] == '/';
    std::string resolved = absolute ? "/" : "";
    // Once a component matches nothing, the rest is appended as written without listing more
    // folders.
    bool missing = false;
    for (const std::string& component : SplitComponents(slashed))
    {
        std::string candidate =
            resolved.empty() || resolved == "/" ? resolved + component : resolved + "/" + component;
        if (!missing && component != "." && component != ".." && !Exists(candidate))
        {
            const std::string match = FindCaseInsensitive(resolved, component);
            if (match.empty())
            {
                missing = true;
            }
            else
            {
                candidate = resolved.empty() || resolved == "/" ? resolved + match : resolved + "/" + match;
            }
        }
        resolved = candidate;
    }
    return resolved;
}
} // namespace

std::string ResolvePath(const std::string& aPath)
{
    // An overlay, when present, decides the result and is handed the disk lookup to call.
    if (XmlFileAndPathOverlay* overlay = GetXmlFileAndPathOverlay())
    {
        return overlay->Resolve(aPath, ResolveOnDisk);
    }
    return ResolveOnDisk(aPath);
}

bool IsSafeWritePath(const std::string& aPath)
{
    const std::string slashed = ToSlashes(aPath);
    // The slashes are converted first, so "\x" is refused like "/x"; the colon test catches drive
    // names such as "C:\x".
    if (slashed.empty() || slashed[0] == '/' || (slashed.size() > 1 && slashed[1] == ':'))
    {
        return false;
    }
    for (const std::string& component : SplitComponents(slashed))
    {
        // Whole components are compared: "a..b" passes, while "a/../b" is refused although it
        // stays inside.
        if (component == "..")
        {
            return false;
        }
    }
    return true;
}

std::string ResolveWritePath(const std::string& aPath)
{
    if (!IsSafeWritePath(aPath))
    {
        Fatal("Error", "Refused to write outside the game folder: [" + aPath + "]");
    }
    return ResolvePath(aPath);
}
} // namespace platform
