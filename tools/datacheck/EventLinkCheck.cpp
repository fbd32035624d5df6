#include "EventLinkCheck.h"

#include "DataFile.h"

#include <cstring>
#include <set>

namespace
{
// The kinds that answer to their own "event-id" and do nothing until it comes; the round counter
// and the position trigger have one too but do not answer to it, and a tentacle spawner's is only
// kept. The tentacle counter's is the game's to warn of.
const char* const WAITING_KINDS[] = {
    "tile-blocker",          "sprite-toggler", "play-sound-event", "save-to-file-event", "objective-progress",
    "change-objective-text", "cutscene-event", "camera-event",     "animation-toggler",  "trigger-chain"};

// What the game raises and answers to itself.
const char* const GAME_RAISES[] = {"start_event",       "all_died",           "small_tentacle_died",
                                   "generator_one_on",  "generator_one_off",  "generator_two_on",
                                   "generator_two_off", "generator_three_on", "generator_three_off"};
const char* const GAME_WAITS[] = {"damage_boss", "animation-handler"};

struct End
{
    std::string myId;
    std::string myWhere;
};

struct Script
{
    std::set<std::string> myRaised;
    std::set<std::string> myWaited;
    // The ends this check reports when the other side is missing.
    std::vector<End> myRaisers;
    std::vector<End> myWaiters;
};

bool Is(const TiXmlElement& aElement, const char* aName)
{
    return std::strcmp(aElement.Value(), aName) == 0;
}

// The id of aElement's child aChild: raised (or waited for) in any case, reported when aReport is
// given and the other side is missing. An empty id names nothing.
void Add(const DataFile& aFile, const TiXmlElement& aElement, const char* aChild, std::set<std::string>& aIds,
         std::vector<End>* aReport)
{
    const TiXmlElement* child = nullptr;
    const char* id = DataFile::ChildValue(aElement, aChild, &child);
    if (id == nullptr || *id == '\0')
    {
        return;
    }
    aIds.insert(id);
    if (aReport != nullptr)
    {
        aReport->push_back({id, aFile.Where(*child, DataFile::FirstAttributeName(*child))});
    }
}

void ReadEvents(const DataFile& aFile, Script& aScript)
{
    aFile.ForEachElement(
        [&](const TiXmlElement& aElement)
        {
            for (const char* kind : WAITING_KINDS)
            {
                if (Is(aElement, kind))
                {
                    Add(aFile, aElement, "event-id", aScript.myWaited, &aScript.myWaiters);
                }
            }
            if (Is(aElement, "enemy-spawner"))
            {
                // Its id switches it on and off; one that starts switched off waits for it.
                const char* active = DataFile::ChildValue(aElement, "active");
                const bool waits = active != nullptr && std::strcmp(active, "false") == 0;
                Add(aFile, aElement, "event-id", aScript.myWaited, waits ? &aScript.myWaiters : nullptr);
            }
            else if (Is(aElement, "tentacle-event-counter"))
            {
                Add(aFile, aElement, "event-id", aScript.myWaited, nullptr);
            }
            else if (Is(aElement, "round-counter") || Is(aElement, "conditional-event"))
            {
                Add(aFile, aElement, "event-id-to-send-to", aScript.myRaised, nullptr);
            }
            else if (Is(aElement, "condition"))
            {
                // A conditional event's and a restart's.
                Add(aFile, aElement, "condition-id", aScript.myWaited, nullptr);
                Add(aFile, aElement, "event-id", aScript.myWaited, nullptr);
            }
            else if (Is(aElement, "event") && aElement.Parent() != nullptr &&
                     std::strcmp(aElement.Parent()->Value(), "trigger-chain") == 0)
            {
                Add(aFile, aElement, "event-id", aScript.myRaised, nullptr);
            }
            else if (Is(aElement, "tile") && aElement.Parent() != nullptr &&
                     std::strcmp(aElement.Parent()->Value(), "position-trigger") == 0)
            {
                Add(aFile, aElement, "event-id", aScript.myRaised, &aScript.myRaisers);
            }
            else if (Is(aElement, "hitbox"))
            {
                Add(aFile, aElement, "event-id-to-send-to-upon-click", aScript.myRaised, &aScript.myRaisers);
                Add(aFile, aElement, "mouse-over-event-id", aScript.myRaised, &aScript.myRaisers);
            }
            else if (Is(aElement, "waypoint"))
            {
                Add(aFile, aElement, "event-id-to-send-on-arrival", aScript.myRaised, &aScript.myRaisers);
                Add(aFile, aElement, "event-id-to-send-before-leaving", aScript.myRaised, &aScript.myRaisers);
            }
            if (Is(aElement, "animation-toggler"))
            {
                Add(aFile, aElement, "event-id-to-send", aScript.myRaised, &aScript.myRaisers);
            }
        });
}

// A destroyable object raises its id when it breaks, but only when it has an action too.
void ReadObjects(const DataFile& aFile, Script& aScript)
{
    aFile.ForEachElement(
        [&](const TiXmlElement& aElement)
        {
            if (Is(aElement, "object") && DataFile::ChildValue(aElement, "event-action") != nullptr)
            {
                Add(aFile, aElement, "event-id", aScript.myRaised, &aScript.myRaisers);
            }
        });
}

void ReadEndConditions(const DataFile& aFile, Script& aScript)
{
    aFile.ForEachElement(
        [&](const TiXmlElement& aElement)
        {
            const char* id = aElement.Attribute("id");
            if (Is(aElement, "condition") && id != nullptr)
            {
                aScript.myWaited.insert(id);
            }
        });
}
} // namespace

EventLinkCheck::EventLinkCheck(const std::string& aSceneFolder) : myFolder(aSceneFolder) {}

std::vector<std::string> EventLinkCheck::Run() const
{
    Script script;
    script.myRaised.insert(std::begin(GAME_RAISES), std::end(GAME_RAISES));
    script.myWaited.insert(std::begin(GAME_WAITS), std::end(GAME_WAITS));
    ReadEvents(DataFile(myFolder + "events.xml"), script);
    ReadObjects(DataFile(myFolder + "objects.xml"), script);
    ReadObjects(DataFile(myFolder + "objectives.xml"), script);
    ReadEndConditions(DataFile(myFolder + "endconditions.xml"), script);

    std::vector<std::string> faults;
    for (const End& end : script.myRaisers)
    {
        if (script.myWaited.count(end.myId) == 0)
        {
            faults.push_back(end.myWhere + " raises the event id [" + end.myId +
                             "], which nothing in the scene waits for: no event, spawner, condition or "
                             "end-of-scene condition answers to it");
        }
    }
    for (const End& end : script.myWaiters)
    {
        if (script.myRaised.count(end.myId) == 0)
        {
            faults.push_back(end.myWhere + " waits for the event id [" + end.myId +
                             "], which nothing in the scene raises: no trigger, hit box, object, camera "
                             "way-point, event or the game itself");
        }
    }
    return faults;
}
