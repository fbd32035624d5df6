#include "EventLinkCheck.h"

#include "DataFile.h"

#include <algorithm>
#include <cstring>
#include <map>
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

// The words the events waiting for an id pick by, and the first of those events.
struct Words
{
    std::set<std::string> myWords;
    std::string myWaiter;
};

// An id raised with an action word; raised by the game when it has no place in the files.
struct Action
{
    std::string myId;
    std::string myAction;
    std::string myWhere;
};

struct Script
{
    std::set<std::string> myRaised;
    std::set<std::string> myWaited;
    // The ends this check reports when the other side is missing.
    std::vector<End> myRaisers;
    std::vector<End> myWaiters;
    // Every id raised with an action, and the words each waiting id answers to: the kinds that pick
    // by the word add theirs; an id that something answers whatever the word is in myAnyWord.
    std::vector<Action> myActions;
    std::map<std::string, Words> myWords;
    std::set<std::string> myAnyWord;
    // The end-of-scene conditions, and the ids a spawner reports when its queue is empty.
    std::vector<End> myEndConditions;
    std::set<std::string> myEndsReported;
};

// The kinds that do something only for some action words, and those words.
struct WordKind
{
    const char* myKind;
    std::set<std::string> myWords;
};
const WordKind WORD_KINDS[] = {{"enemy-spawner", {"toggle"}},
                               {"sprite-toggler", {"toggle", "delete"}},
                               {"objective-progress", {"fail", "succeed"}}};

// What the game raises with a word of its own.
const char* const GAME_RAISES_TOGGLED[] = {"start_event",        "generator_one_on",  "generator_one_off",
                                           "generator_two_on",   "generator_two_off", "generator_three_on",
                                           "generator_three_off"};

// End-of-scene conditions the game reports itself: the turn limit, the zone (whether they can be
// met is the rules check's), the boss's death.
const char* const GAME_ENDS[] = {"turns_passed", "alive_charactes_in_zone", "boss_dead"};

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

// aElement's child aIdChild raised with the word of its child aActionChild (aDefault when it has
// none; no word at all when aDefault is null too).
void AddAction(const DataFile& aFile, const TiXmlElement& aElement, const char* aIdChild,
               const char* aActionChild, const char* aDefault, Script& aScript)
{
    const TiXmlElement* idChild = nullptr;
    const TiXmlElement* actionChild = nullptr;
    const char* id = DataFile::ChildValue(aElement, aIdChild, &idChild);
    const char* action = DataFile::ChildValue(aElement, aActionChild, &actionChild);
    if (id == nullptr || *id == '\0' || (action == nullptr && aDefault == nullptr))
    {
        return;
    }
    const TiXmlElement& named = action != nullptr ? *actionChild : *idChild;
    aScript.myActions.push_back(
        {id, action != nullptr ? action : aDefault, aFile.Where(named, DataFile::FirstAttributeName(named))});
}

// The words the waiting aElement answers to, by its id.
void AddWords(const DataFile& aFile, const TiXmlElement& aElement, const char* aIdChild, Script& aScript)
{
    const TiXmlElement* child = nullptr;
    const char* id = DataFile::ChildValue(aElement, aIdChild, &child);
    if (id == nullptr || *id == '\0')
    {
        return;
    }
    for (const WordKind& kind : WORD_KINDS)
    {
        if (Is(aElement, kind.myKind))
        {
            Words& words = aScript.myWords[id];
            words.myWords.insert(kind.myWords.begin(), kind.myWords.end());
            if (words.myWaiter.empty())
            {
                words.myWaiter = aFile.Where(*child, DataFile::FirstAttributeName(*child));
            }
            return;
        }
    }
    aScript.myAnyWord.insert(id);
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
                    AddWords(aFile, aElement, "event-id", aScript);
                }
            }
            if (Is(aElement, "enemy-spawner"))
            {
                // Its id switches it on and off; one that starts switched off waits for it.
                const char* active = DataFile::ChildValue(aElement, "active");
                const bool waits = active != nullptr && std::strcmp(active, "false") == 0;
                Add(aFile, aElement, "event-id", aScript.myWaited, waits ? &aScript.myWaiters : nullptr);
                AddWords(aFile, aElement, "event-id", aScript);
                const char* condition = DataFile::ChildValue(aElement, "endscene-condition");
                if (condition != nullptr)
                {
                    aScript.myEndsReported.insert(condition);
                }
            }
            else if (Is(aElement, "tentacle-event-counter"))
            {
                Add(aFile, aElement, "event-id", aScript.myWaited, nullptr);
                AddWords(aFile, aElement, "event-id", aScript);
            }
            else if (Is(aElement, "round-counter") || Is(aElement, "conditional-event"))
            {
                Add(aFile, aElement, "event-id-to-send-to", aScript.myRaised, nullptr);
                AddAction(aFile, aElement, "event-id-to-send-to", "event-action", nullptr, aScript);
            }
            else if (Is(aElement, "condition"))
            {
                // A conditional event's and a restart's.
                Add(aFile, aElement, "condition-id", aScript.myWaited, nullptr);
                Add(aFile, aElement, "event-id", aScript.myWaited, nullptr);
                AddWords(aFile, aElement, "condition-id", aScript);
                AddWords(aFile, aElement, "event-id", aScript);
            }
            else if (Is(aElement, "event") && aElement.Parent() != nullptr &&
                     std::strcmp(aElement.Parent()->Value(), "trigger-chain") == 0)
            {
                Add(aFile, aElement, "event-id", aScript.myRaised, nullptr);
                AddAction(aFile, aElement, "event-id", "action", nullptr, aScript);
            }
            else if (Is(aElement, "tile") && aElement.Parent() != nullptr &&
                     std::strcmp(aElement.Parent()->Value(), "position-trigger") == 0)
            {
                Add(aFile, aElement, "event-id", aScript.myRaised, &aScript.myRaisers);
                AddAction(aFile, aElement, "event-id", "event-action", "movement", aScript);
            }
            else if (Is(aElement, "hitbox"))
            {
                Add(aFile, aElement, "event-id-to-send-to-upon-click", aScript.myRaised, &aScript.myRaisers);
                Add(aFile, aElement, "mouse-over-event-id", aScript.myRaised, &aScript.myRaisers);
                AddAction(aFile, aElement, "event-id-to-send-to-upon-click", "event-action", nullptr,
                          aScript);
            }
            else if (Is(aElement, "waypoint"))
            {
                Add(aFile, aElement, "event-id-to-send-on-arrival", aScript.myRaised, &aScript.myRaisers);
                Add(aFile, aElement, "event-id-to-send-before-leaving", aScript.myRaised, &aScript.myRaisers);
                AddAction(aFile, aElement, "event-id-to-send-on-arrival", "event-action-arrival", nullptr,
                          aScript);
                AddAction(aFile, aElement, "event-id-to-send-before-leaving", "event-action-leaving", nullptr,
                          aScript);
            }
            if (Is(aElement, "animation-toggler"))
            {
                Add(aFile, aElement, "event-id-to-send", aScript.myRaised, &aScript.myRaisers);
                AddAction(aFile, aElement, "event-id-to-send", "event-action", "", aScript);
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
                AddAction(aFile, aElement, "event-id", "event-action", nullptr, aScript);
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
                aScript.myAnyWord.insert(id);
                aScript.myEndConditions.push_back({id, aFile.Where(aElement, "id")});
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

    script.myAnyWord.insert(std::begin(GAME_WAITS), std::end(GAME_WAITS));
    for (const char* id : GAME_RAISES_TOGGLED)
    {
        script.myActions.push_back({id, "toggle", ""});
    }

    std::vector<std::string> faults;
    for (const End& end : script.myEndConditions)
    {
        if (script.myRaised.count(end.myId) == 0 && script.myEndsReported.count(end.myId) == 0 &&
            std::find(std::begin(GAME_ENDS), std::end(GAME_ENDS), end.myId) == std::end(GAME_ENDS))
        {
            faults.push_back(end.myWhere + " names the end-of-scene condition [" + end.myId +
                             "], which nothing in the scene raises: no trigger, hit box, object, camera "
                             "way-point, event, spawner or the game itself, so the scene can never be won");
        }
    }
    for (const Action& action : script.myActions)
    {
        const auto words = script.myWords.find(action.myId);
        if (words == script.myWords.end() || script.myAnyWord.count(action.myId) != 0 ||
            words->second.myWords.count(action.myAction) != 0)
        {
            continue;
        }
        std::string known;
        for (const std::string& word : words->second.myWords)
        {
            known += (known.empty() ? "\"" : ", \"") + word + "\"";
        }
        if (action.myWhere.empty())
        {
            faults.push_back(words->second.myWaiter + " waits for the event id [" + action.myId +
                             "], which the game raises with the action [" + action.myAction +
                             "] alone, and answers to " + known + " alone");
            continue;
        }
        faults.push_back(action.myWhere + " raises the event id [" + action.myId + "] with the action [" +
                         action.myAction + "], which nothing waiting for that id answers to: it answers to " +
                         known + " alone");
    }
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
