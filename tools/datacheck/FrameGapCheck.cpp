#include "FrameGapCheck.h"

#include "Paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

namespace
{
namespace fs = std::filesystem;

std::string Lower(std::string aText)
{
    std::transform(aText.begin(), aText.end(), aText.begin(),
                   [](unsigned char aChar) { return static_cast<char>(std::tolower(aChar)); });
    return aText;
}

// The file name the game makes for frame aNumber of aPrefix.
std::string FrameName(const std::string& aPrefix, int aNumber)
{
    return aPrefix + (aNumber < 10 ? "0" : "") + std::to_string(aNumber) + ".dds";
}

// The number of a frame file as the game would name it ("x_07.dds", "x_12.dds"), or 0.
int FrameNumber(const std::string& aStem, std::string& aPrefix)
{
    size_t digits = aStem.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(aStem[digits - 1])))
    {
        --digits;
    }
    const std::string number = aStem.substr(digits);
    if (number.size() < 2 || number.size() > 6)
    {
        return 0;
    }
    const int value = std::stoi(number);
    aPrefix = aStem.substr(0, digits);
    return value > 0 && FrameName("", value) == number + ".dds" ? value : 0;
}
} // namespace

std::vector<std::string> FrameGapCheck::Run() const
{
    // Series by folder and prefix, in the game's spelling of the folder.
    std::map<std::string, std::set<int>> series;
    std::error_code error;
    const fs::path data = platform::ResolvePath("Data");
    // The folders of a game folder may be links (a test's, a designer's own art beside the game's).
    for (fs::recursive_directory_iterator it(data, fs::directory_options::follow_directory_symlink, error),
         end;
         !error && it != end; it.increment(error))
    {
        // A folder in a frame's place is a frame to the game, which reports what it finds there.
        if (!(it->is_regular_file(error) || it->is_directory(error)) ||
            Lower(it->path().extension().string()) != ".dds")
        {
            continue;
        }
        std::string prefix;
        const int number = FrameNumber(it->path().stem().string(), prefix);
        if (number == 0)
        {
            continue;
        }
        std::string folder = "Data";
        for (const fs::path& part : it->path().parent_path().lexically_relative(data))
        {
            if (part != ".")
            {
                folder += "\\" + part.string();
            }
        }
        series[folder + "\\" + prefix].insert(number);
    }
    std::vector<std::string> faults;
    for (const auto& entry : series)
    {
        const std::set<int>& numbers = entry.second;
        if (numbers.count(1) == 0)
        {
            continue;
        }
        int missing = 1;
        while (numbers.count(missing) > 0)
        {
            ++missing;
        }
        const auto after = numbers.upper_bound(missing);
        if (after != numbers.end())
        {
            faults.push_back("The frames [" + FrameName(entry.first, 1) + "] and on miss [" +
                             FrameName(entry.first, missing) + "], so an animation of them stops at frame " +
                             std::to_string(missing - 1) + " and never shows [" +
                             FrameName(entry.first, *after) + "] or the frames after it");
        }
    }
    return faults;
}
