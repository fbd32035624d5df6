/*
 * Gathers what a scene's files put on each tile into maps keyed by (row, column), then turns
 * conflicts into texts. Run fills one map with the objects, characters and enemies that stand
 * there together, and a second with those who must be able to walk. The second is matched against
 * the unwalkable tiles of scene.xml, the first against itself, pair by pair. Each entry carries
 * its kind, which decides whether two may share a tile, and its place in the data, worded while
 * its file is still open.
 */
#include "TileOverlapCheck.h"

#include "DataFile.h"
#include "map/TileMap.h"
#include "map/TileType.h"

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

// Nothing may share a tile, but a player character may stand on an object's (a pick-up's).
bool Clash(Kind aFirst, Kind aSecond)
{
    // With an object in the pair only a character makes it harmless: object and character give
    // false, object and enemy or two objects give true. Without one, any pair clashes, so a
    // character and an enemy do too.
    if (aFirst == Kind::OBJECT || aSecond == Kind::OBJECT)
    {
        return aFirst != Kind::CHARACTER && aSecond != Kind::CHARACTER;
    }
    return true;
}

using Spot = std::pair<int, int>;
using Tiles = std::map<Spot, std::vector<Placed>>;

// The tile of aElement's position child, if it has a whole one.
bool PositionOf(const TiXmlElement& aElement, Spot& aTile)
{
    const TiXmlElement* position = aElement.FirstChildElement("position");
    // The row may already be written when the column fails, so aTile means something only when
    // this returns true.
    return position != nullptr && position->QueryIntAttribute("row", &aTile.first) == TIXML_SUCCESS &&
           position->QueryIntAttribute("col", &aTile.second) == TIXML_SUCCESS;
}

// Every aElement of the file that has a position child (below an aParent, when one is given), on
// its tile.
void Read(const std::string& aGamePath, const char* aElement, Kind aKind, Tiles& aTiles,
          const char* aParent = nullptr)
{
    const DataFile file(aGamePath);
    file.ForEachElement(
        [&](const TiXmlElement& aPlaced)
        {
            const TiXmlNode* parent = aPlaced.Parent();
            Spot tile;
            if (std::strcmp(aPlaced.Value(), aElement) != 0 || !PositionOf(aPlaced, tile) ||
                (aParent != nullptr && (parent == nullptr || std::strcmp(parent->Value(), aParent) != 0)))
            {
                return;
            }
            // Entries are appended, never replaced, so a tile keeps its occupants in the order
            // they were read. Run relies on that to tell the earlier from the later.
            aTiles[tile].push_back({aKind, file.Where(aPlaced, "")});
        });
}

struct Ground
{
    std::string myType;
    std::string myWhere;
};

// The tiles of the map that cannot be walked, by the type scene.xml gives them.
std::map<Spot, Ground> UnwalkableTiles(const std::string& aFolder)
{
    std::map<Spot, Ground> tiles;
    const DataFile file(aFolder + "scene.xml");
    file.ForEachElement(
        [&](const TiXmlElement& aTile)
        {
            Spot tile;
            const char* type = DataFile::ChildValue(aTile, "tile-type");
            // The test rests on the order of the tile types: whatever comes after TILE_WALKABLE
            // counts as unwalkable, so a walkable type added behind it would be reported here.
            if (std::strcmp(aTile.Value(), "tile") == 0 && type != nullptr && PositionOf(aTile, tile) &&
                TileMap::StringToTileType(type) > TILE_WALKABLE)
            {
                tiles[tile] = {type, file.Where(aTile, "")};
            }
        });
    return tiles;
}

std::string TileText(const Spot& aTile)
{
    return "the tile (row " + std::to_string(aTile.first) + ", col " + std::to_string(aTile.second) + ")";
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
    // Those who must walk from where they stand: the squad, and the enemies a spawner brings in
    // (released onto their tile whatever it is).
    const std::map<Spot, Ground> ground = UnwalkableTiles(myFolder);
    // Kept apart from the first map because a spawner's enemies are not there at the start: in
    // that map they would be reported as clashing with whatever stands on their tile.
    Tiles walkers;
    Read(myFolder + "characters.xml", "character", Kind::CHARACTER, walkers);
    Read(myFolder + "events.xml", "enemy", Kind::ENEMY, walkers, "enemy-spawner");
    for (const auto& tile : walkers)
    {
        const auto found = ground.find(tile.first);
        for (size_t i = 0; found != ground.end() && i < tile.second.size(); ++i)
        {
            faults.push_back(tile.second[i].myWhere + " places " + KindName(tile.second[i].myKind) + " on " +
                             TileText(tile.first) + ", which " + found->second.myWhere + " makes [" +
                             found->second.myType + "]: a tile that cannot be walked");
        }
    }
    for (const auto& tile : tiles)
    {
        const std::vector<Placed>& placed = tile.second;
        // A lone occupant gives no pair, so the loop starts at the second.
        for (size_t later = 1; later < placed.size(); ++later)
        {
            for (size_t earlier = 0; earlier < later; ++earlier)
            {
                if (Clash(placed[earlier].myKind, placed[later].myKind))
                {
                    faults.push_back(placed[later].myWhere + " places " + KindName(placed[later].myKind) +
                                     " on " + TileText(tile.first) + " where " + placed[earlier].myWhere +
                                     " places " + KindName(placed[earlier].myKind) +
                                     ": one stands hidden in the other");
                    // One text for each latecomer is enough: three objects on a tile give two
                    // texts, the second and the third each against the first, not three.
                    break;
                }
            }
        }
    }
    return faults;
}
