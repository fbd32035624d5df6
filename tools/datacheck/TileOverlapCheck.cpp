#include "TileOverlapCheck.h"

#include "DataFile.h"

#include <cstring>
#include <map>
#include <utility>

namespace
{
enum class Kind
{
    OBJECT,
    CHARACTER,
    ENEMY
};

struct Placed
{
    Kind myKind;
    std::string myWhere;
};

const char* KindName(Kind aKind)
{
    switch (aKind)
    {
    case Kind::OBJECT:
        return "an object";
    case Kind::CHARACTER:
        return "a player character";
    default:
        return "an enemy";
    }
}

// Objects may not share with objects, characters with characters or enemies.
bool Clash(Kind aFirst, Kind aSecond)
{
    if (aFirst == Kind::OBJECT || aSecond == Kind::OBJECT)
    {
        return aFirst == aSecond;
    }
    return aFirst == Kind::CHARACTER || aSecond == Kind::CHARACTER;
}

using Tiles = std::map<std::pair<int, int>, std::vector<Placed>>;

// Every aElement of the file that has a position child, on its tile.
void Read(const std::string& aGamePath, const char* aElement, Kind aKind, Tiles& aTiles)
{
    const DataFile file(aGamePath);
    file.ForEachElement(
        [&](const TiXmlElement& aPlaced)
        {
            const TiXmlElement* position = aPlaced.FirstChildElement("position");
            int row = 0;
            int col = 0;
            if (std::strcmp(aPlaced.Value(), aElement) != 0 || position == nullptr ||
                position->QueryIntAttribute("row", &row) != TIXML_SUCCESS ||
                position->QueryIntAttribute("col", &col) != TIXML_SUCCESS)
            {
                return;
            }
            aTiles[{row, col}].push_back({aKind, file.Where(aPlaced, "")});
        });
}
} // namespace

TileOverlapCheck::TileOverlapCheck(const std::string& aSceneFolder) : myFolder(aSceneFolder) {}

std::vector<std::string> TileOverlapCheck::Run() const
{
    Tiles tiles;
    Read(myFolder + "objects.xml", "object", Kind::OBJECT, tiles);
    Read(myFolder + "objectives.xml", "object", Kind::OBJECT, tiles);
    Read(myFolder + "characters.xml", "character", Kind::CHARACTER, tiles);
    Read(myFolder + "enemies.xml", "enemy", Kind::ENEMY, tiles);
    std::vector<std::string> faults;
    for (const auto& tile : tiles)
    {
        const std::vector<Placed>& placed = tile.second;
        for (size_t later = 1; later < placed.size(); ++later)
        {
            for (size_t earlier = 0; earlier < later; ++earlier)
            {
                if (Clash(placed[earlier].myKind, placed[later].myKind))
                {
                    faults.push_back(placed[later].myWhere + " places " + KindName(placed[later].myKind) +
                                     " on the tile (row " + std::to_string(tile.first.first) + ", col " +
                                     std::to_string(tile.first.second) + ") where " +
                                     placed[earlier].myWhere + " places " + KindName(placed[earlier].myKind) +
                                     ": one stands hidden in the other");
                    break;
                }
            }
        }
    }
    return faults;
}
