/*
 * Compares the XML files of one scene folder with each other and words what the scene can never
 * fulfil. Run hands one vector to two passes, end conditions first and objective ids second, and
 * both append finished sentences to it. The first pass sets the walkable tiles of a zone against
 * the number of characters; the second gathers the ids that exist before it looks up the ids that
 * events name. File names are joined straight onto the folder, so the folder must end with its
 * separator.
 */
#include "SceneGoalCheck.h"

#include "DataFile.h"
#include "map/TileMap.h"
#include "map/TileType.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

namespace
{
bool Is(const TiXmlElement& aElement, const char* aName)
{
    return std::strcmp(aElement.Value(), aName) == 0;
}

bool IsIn(const TiXmlElement& aElement, const char* aParent)
{
    const TiXmlNode* parent = aElement.Parent();
    return parent != nullptr && std::strcmp(parent->Value(), aParent) == 0;
}

// QueryIntAttribute writes only when it reads a number, so a missing or unreadable attribute
// leaves aDefault in place. Each caller picks a default that suits its own test.
int Number(const TiXmlElement& aElement, const char* aAttribute, int aDefault)
{
    int value = aDefault;
    aElement.QueryIntAttribute(aAttribute, &value);
    return value;
}

// The map as scene.xml gives it: its size and the tiles that can be walked.
struct Map
{
    // Both sizes stay 0 until scene.xml gives them, and CheckEndConditions measures no zone while
    // either is 0 or less.
    int myWidth = 0;
    int myHeight = 0;
    // Pairs of row and column, in that order. WalkableInZone must look them up the same way round.
    std::set<std::pair<int, int>> myUnwalkable;
};

Map ReadMap(const std::string& aFolder)
{
    Map map;
    const DataFile file(aFolder + "scene.xml");
    file.ForEachElement(
        [&](const TiXmlElement& aElement)
        {
            if (Is(aElement, "grid-width"))
            {
                map.myWidth = Number(aElement, "cols", 0);
            }
            else if (Is(aElement, "grid-height"))
            {
                map.myHeight = Number(aElement, "rows", 0);
            }
            const TiXmlElement* position = aElement.FirstChildElement("position");
            const char* type = DataFile::ChildValue(aElement, "tile-type");
            // The enum's order matters here: a type that comes after TILE_WALKABLE counts as one
            // that can't be walked, so a new walkable type must not be placed after it.
            if (Is(aElement, "tile") && position != nullptr && type != nullptr &&
                TileMap::StringToTileType(type) > TILE_WALKABLE)
            {
                // A missing row or column becomes -1, which matches no tile on the map, as the
                // count starts at row and column 0.
                map.myUnwalkable.insert({Number(*position, "row", -1), Number(*position, "col", -1)});
            }
        });
    return map;
}

// How many tiles of the zone lie on the map and can be walked; wide, so no sum wraps.
long long WalkableInZone(const Map& aMap, const TiXmlElement& aZone)
{
    // The zone is clipped to the map before counting. With x -2 and size-east 5 on a map 10 wide,
    // the columns run from 0 up to but not including 3, so 3 are left of the 5. The end is worked
    // out from the unclipped x; taking it from the clipped one would widen the zone to 5.
    const long long firstCol = std::max(0LL, static_cast<long long>(Number(aZone, "x", 0)));
    const long long firstRow = std::max(0LL, static_cast<long long>(Number(aZone, "y", 0)));
    const long long endCol =
        std::min(static_cast<long long>(aMap.myWidth),
                 static_cast<long long>(Number(aZone, "x", 0)) + Number(aZone, "size-east", 0));
    const long long endRow =
        std::min(static_cast<long long>(aMap.myHeight),
                 static_cast<long long>(Number(aZone, "y", 0)) + Number(aZone, "size-south", 0));
    long long count = 0;
    for (long long row = firstRow; row < endRow; ++row)
    {
        for (long long col = firstCol; col < endCol; ++col)
        {
            // A tile that scene.xml doesn't list as unwalkable counts as walkable, so a map
            // without tile entries is open ground.
            count += aMap.myUnwalkable.count({static_cast<int>(row), static_cast<int>(col)}) == 0 ? 1 : 0;
        }
    }
    return count;
}

// The map and the squad are read before the conditions are visited, because a zone can be judged
// only against both.
void CheckEndConditions(const std::string& aFolder, std::vector<std::string>& aFaults)
{
    const DataFile conditions(aFolder + "endconditions.xml");
    const Map map = ReadMap(aFolder);
    int squad = 0;
    DataFile(aFolder + "characters.xml")
        .ForEachElement([&](const TiXmlElement& aElement) { squad += Is(aElement, "character") ? 1 : 0; });
    conditions.ForEachElement(
        [&](const TiXmlElement& aElement)
        {
            const char* id = aElement.Attribute("id");
            if (!Is(aElement, "condition") || id == nullptr)
            {
                return;
            }
            const char* turns = aElement.Attribute("turns");
            // The default of 1 lets a value that is no number pass without a report here; "0" and
            // "-3" are reported.
            if (std::strcmp(id, "turns_passed") == 0 && turns != nullptr && Number(aElement, "turns", 1) < 1)
            {
                aFaults.push_back(conditions.Where(aElement, "turns") +
                                  " gives the condition [turns_passed] the round [" + turns +
                                  "], which the round count never equals (it counts from 1): "
                                  "the scene can never be won");
            }
            // Without a map size there is nothing to clip the zone to, and the count would be 0
            // for any zone, so it is left unjudged.
            if (std::strcmp(id, "alive_charactes_in_zone") != 0 || map.myWidth <= 0 || map.myHeight <= 0)
            {
                return;
            }
            const long long room = WalkableInZone(map, aElement);
            // Each member needs a tile: a 2 by 2 zone with one unwalkable tile holds 3, which is
            // too few for a squad of 4 but enough for 3. A squad of 0 is never reported.
            if (room < squad)
            {
                aFaults.push_back(conditions.Where(aElement, "") +
                                  " gives the condition [alive_charactes_in_zone] a zone that holds " +
                                  std::to_string(room) + (room == 1 ? " tile" : " tiles") +
                                  " of the map that can be walked, fewer than the squad's " +
                                  std::to_string(squad) + " members: the scene can never be won");
            }
        });
}

void CheckObjectiveIds(const std::string& aFolder, std::vector<std::string>& aFaults)
{
    // Filled completely before events.xml is visited, since the lookup below treats an id that
    // isn't in the set as unknown.
    std::set<std::string> objectives;
    DataFile(aFolder + "objectives.xml")
        .ForEachElement(
            [&](const TiXmlElement& aElement)
            {
                const char* id = DataFile::ChildValue(aElement, "objective-id");
                if (Is(aElement, "objective") && id != nullptr)
                {
                    objectives.insert(id);
                }
            });
    const DataFile events(aFolder + "events.xml");
    events.ForEachElement(
        [&](const TiXmlElement& aElement)
        {
            // An "objective" element counts only directly inside an "enemy"; elsewhere the same
            // name may have another meaning, so it is passed over.
            const bool names = Is(aElement, "objective-progress") || Is(aElement, "change-objective-text") ||
                               Is(aElement, "tentacle-event-counter") ||
                               (Is(aElement, "objective") && IsIn(aElement, "enemy"));
            const TiXmlElement* child = nullptr;
            // ChildValue also hands back the child it read, so that the report can point at the
            // line of the id itself. The child is used only once an id was found.
            const char* id = DataFile::ChildValue(aElement, "objective-id", &child);
            if (names && id != nullptr && objectives.count(id) == 0)
            {
                aFaults.push_back(events.Where(*child, DataFile::FirstAttributeName(*child)) +
                                  " names the objective id [" + id + "], which no objective of [" + aFolder +
                                  "objectives.xml] has");
            }
        });
}
} // namespace

SceneGoalCheck::SceneGoalCheck(const std::string& aSceneFolder) : myFolder(aSceneFolder) {}

std::vector<std::string> SceneGoalCheck::Run() const
{
    std::vector<std::string> faults;
    CheckEndConditions(myFolder, faults);
    CheckObjectiveIds(myFolder, faults);
    return faults;
}
