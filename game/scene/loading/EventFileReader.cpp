/*
 * Builds the scripted part of a scene from one XML file: the spawners with their enemies and
 * tentacles, the hit boxes and the events. LoadEvents opens the document and wraps it, with the
 * scene, in an EventReader whose methods share one cursor; ForEach moves it down to a child and
 * back up, so a nested reader must leave it where it found it. Faults that would break the script
 * end the load with a fatal error. CheckEventReferences is a second pass over the built objects,
 * not the file, and only warns. It also looks at destroyable objects and end-of-scene conditions,
 * which nothing here creates, so these must be in the scene before it is called.
 */
#include "loading/EventFileReader.h"

#include "Character.h"
#include "FactoryWrapper.h"
#include "Warning.h"
#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"
#include "animation/Animation.h"
#include "core/GameContext.h"
#include "cutscenes/CutsceneHandler.h"
#include "enemies/EnemyTypeFactory.h"
#include "enemies/SmallTentacles.h"
#include "events/AnimationToggler.h"
#include "events/CameraEvent.h"
#include "events/ChangeObjectiveText.h"
#include "events/ConditionalEvent.h"
#include "events/CutsceneEvent.h"
#include "events/EndSceneConditions.h"
#include "events/EnemySpawner.h"
#include "events/HentaiSpawner.h"
#include "events/ObjectiveProgress.h"
#include "events/PlaySoundEvent.h"
#include "events/PlayerCharacterPositionTrigger.h"
#include "events/RestartLevel.h"
#include "events/RoundCounter.h"
#include "events/SaveToFileEvent.h"
#include "events/SpriteToggler.h"
#include "events/TentacleEventCounter.h"
#include "events/TileBlocker.h"
#include "events/TriggerChain.h"
#include "loading/ReadTilePosition.h"
#include "loading/SceneLoader.h"
#include "map/TileMap.h"
#include "objects/DestroyableObject.h"
#include "objects/HitboxObject.h"
#include "render/SpriteManager.h"
#include "sound/SoundManager.h"
#include "state/Scene.h"

#include <tinyxml.h>

#include <functional>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace
{
const int ANIMATION_FPS = 24;
// The cutscene file of a cutscene event; the game's own addition to the event's values, so that a
// level can bring a cutscene from outside the game's cutscene folder.
const char* const CUTSCENE_FILE = "cutscene-file";
// Enemies or tentacles of one description: each is built at load, so a slip of a few digits
// would keep the loading screen up for good. Zero or less builds none.
const int MOST_SPAWNED = 1000;
// Depth values are added to a screen y and cast to an int: past this no int holds the sum.
const int MOST_Z = 1000000000;
// A tooltip box is cast to whole frame pieces and filled piece by piece: wider than any screen it
// would allocate without limit. A hit box and its cost are only compared and subtracted.
const float MOST_BOX = 4096.0f;

// One event a trigger chain raises, and where the file says so.
struct ChainLink
{
    // Id of the chain doing the raising. Two trigger-chain elements with the same id share this
    // value, so the ring search treats them as one chain with the links of both.
    std::string myChain;
    std::string myRaised;
    platform::DataOrigin myOrigin;
};

// Trigger chains that raise each other in a ring fire for ever once one of them is raised, each
// firing whatever it receives: the scene is refused at load, naming every link of the ring.
void RefuseChainRing(const std::vector<ChainLink>& aLinks)
{
    // Groups the links by the chain that raises them. The map holds pointers into aLinks, which
    // stays unchanged for the whole search. Only chains with at least one link become keys; a
    // chain that raises nothing cannot be part of a ring.
    std::map<std::string, std::vector<const ChainLink*>> raisedBy;
    for (const ChainLink& link : aLinks)
    {
        raisedBy[link.myChain].push_back(&link);
    }
    // Depth first from every chain; a link back to a chain on the path closes a ring.
    enum Mark
    {
        ON_PATH,
        DONE
    };
    // A chain without an entry here has not been visited yet, which is a third state beside the
    // two marks. DONE means that everything reachable from the chain was followed without meeting
    // a ring, so it is not walked again.
    std::map<std::string, Mark> marks;
    std::vector<const ChainLink*> path;
    // A std::function rather than a plain lambda, because the body calls itself by name. It
    // recurses once for each chain on the path, so the depth is bounded by the number of different
    // chains.
    std::function<void(const std::string&)> visit = [&](const std::string& aChain)
    {
        marks[aChain] = ON_PATH;
        for (const ChainLink* link : raisedBy[aChain])
        {
            // An id that is no key belongs to some other event or to a chain without links, so the
            // path ends there. The test also keeps the operator[] above from adding empty entries,
            // since visit is then called with existing keys only.
            if (raisedBy.count(link->myRaised) == 0)
            {
                continue;
            }
            // The link goes on the path before the ring test, so that the closing link is part of
            // the list that gets reported.
            path.push_back(link);
            const auto mark = marks.find(link->myRaised);
            if (mark != marks.end() && mark->second == ON_PATH)
            {
                std::string ring;
                auto start = path.begin();
                // Drops the links that merely lead into the ring. With a raising b, b raising c
                // and c raising b, the path is a-b, b-c, c-b and the repeated id is b: the first
                // link is skipped and the message names b-c and c-b. The loop needs no end test,
                // because a chain marked ON_PATH has its outgoing link on the path.
                while ((*start)->myChain != link->myRaised)
                {
                    ++start;
                }
                for (auto at = start; at != path.end(); ++at)
                {
                    ring += "\nthe chain [" + (*at)->myChain + "] raises [" + (*at)->myRaised + "] at " +
                            (*at)->myOrigin.Describe();
                }
                FatalError(
                    "Trigger chains raise each other in a ring: the script would loop for ever once one "
                    "of them is raised" +
                    ring);
            }
            // A chain marked DONE is neither entered again nor reported: two chains that both
            // raise a third one are allowed, as that forms no ring.
            if (mark == marks.end())
            {
                visit(link->myRaised);
            }
            path.pop_back();
        }
        marks[aChain] = DONE;
    };
    for (const auto& chain : raisedBy)
    {
        // Starts from every chain still unmarked, since a ring need not be reachable from the
        // first chain. Chains reached by an earlier start are marked already and are skipped.
        if (marks.count(chain.first) == 0)
        {
            visit(chain.first);
        }
    }
}

// What every part of the reader works with: the document with its cursor, and the scene being built.
struct EventReader
{
    // LoadEvents fills this struct with a braced list, so the order of these members must match
    // the order of the values there. Apart from the context pointer they are references: the
    // reader must not outlive the document and the path it was given.
    GameContext* myContext;
    Scene& myScene;
    SceneHandler& myHandler;
    TileMap& myTileMap;
    XmlDocument& myDocument;
    const std::string& myPath;

    std::string Text(const std::string& aChild, const std::string& aAttribute = "")
    {
        return ReadAttribute<std::string>(myDocument, aChild, aAttribute);
    }
    float Float(const std::string& aChild, const std::string& aAttribute = "")
    {
        return ReadAttribute<float>(myDocument, aChild, aAttribute);
    }
    int Int(const std::string& aChild, const std::string& aAttribute = "")
    {
        return ReadAttribute<int>(myDocument, aChild, aAttribute);
    }
    int Z(const std::string& aChild) { return ReadIntInRange(myDocument, aChild, "", -MOST_Z, MOST_Z); }
    int Tile(const std::string& aChild) { return ReadTilePosition(myDocument, myTileMap, aChild); }
    Vector2<float> TilePosition(const std::string& aChild) { return myTileMap.GetTilePosition(Tile(aChild)); }
    Vector2<float> Pair(const std::string& aChild, const std::string& aFirst, const std::string& aSecond)
    {
        // Read into a local first: C++ does not fix the order in which arguments are evaluated,
        // and two reads in one call could run either way round. The other readers use locals
        // before a call for the same effect.
        const float first = Float(aChild, aFirst);
        return Vector2<float>(first, Float(aChild, aSecond));
    }

    // The name of the element under the cursor, for messages.
    std::string Here() const
    {
        const TiXmlElement* element = myDocument.GetCurrentElement();
        return element != nullptr && element->Value() != nullptr ? element->Value() : "";
    }
    const TiXmlElement* Child(const std::string& aChild) const
    {
        // Looks the child up directly in the TinyXML tree, so the cursor does not move. The result
        // is null both without a current element and without such a child.
        const TiXmlElement* element = myDocument.GetCurrentElement();
        return element != nullptr ? element->FirstChildElement(aChild.c_str()) : nullptr;
    }
    [[noreturn]] void Fail(const std::string& aChild, const std::string& aWhat) const
    {
        // Points at the child if it exists, and otherwise at the element under the cursor, so that
        // a missing child can still be reported with a place in the file. The cursor must
        // therefore still be on the parent when this is called.
        const TiXmlElement* child = Child(aChild);
        FatalErrorAt("[" + aChild + "] of [" + Here() + "] in [" + myPath + "] " + aWhat, myPath,
                     child != nullptr ? child : myDocument.GetCurrentElement());
    }

    // Calls aRead with the cursor on each aName child in turn; back on the parent afterwards.
    template <typename Read> void ForEach(const std::string& aName, Read aRead)
    {
        // No such child means no call of aRead and no step back up: an absent list counts as an
        // empty one and is not an error.
        if (!myDocument.TryChildElement(aName))
        {
            return;
        }
        // The step to the next sibling starts from wherever aRead left the cursor. A reader that
        // goes down a level without coming back up would make the loop continue among the wrong
        // elements.
        do
        {
            aRead();
        } while (myDocument.NextSiblingElement(aName));
        myDocument.GoToParentElement();
    }

    // The sprite of the path read from aChild; null for an empty path, and null with a warning
    // for a picture that does not load (the toggler then shows nothing in that state).
    hgeSprite* Sprite(const std::string& aChild)
    {
        const std::string path = Text(aChild);
        if (path.empty())
        {
            return nullptr;
        }
        // One that does not load is the sprite cache's warning, naming this file and line.
        return myContext->mySpriteManager->GetSprite(path, false, XmlOrigin(myDocument, aChild));
    }

    // The frame series under the prefix read from aChild; a one-shot needs two frames to end on.
    Animation* LoadFrames(const std::string& aChild, int aMinimumFrames)
    {
        const std::string prefix = Text(aChild);
        // The origin handed over is that of the child that holds the prefix, so it must be taken
        // while the cursor is on its parent.
        Animation* animation = LoadAnimation(prefix, ANIMATION_FPS, myContext, XmlOrigin(myDocument, aChild));
        if (animation->myFrames.Count() < aMinimumFrames)
        {
            // The count is saved before the delete because the message still needs it, and the
            // delete comes first because Fail does not return. With a minimum of 2 and a single
            // frame found, the message says that 1 exists and at least 2 are needed.
            const int found = animation->myFrames.Count();
            delete animation;
            Fail(aChild, "names the frames [" + prefix + "01.dds] and on, of which " + std::to_string(found) +
                             " exist; it needs at least " + std::to_string(aMinimumFrames));
        }
        return animation;
    }

    void ReadEnemySpawner();
    void ReadSpawnerEnemy(std::vector<Character*>& aGathered);
    void ReadHentaiSpawner();
    void ReadEvents();
    void ReadCameraEvent(CameraEvent& aEvent);
    void ReadHitbox();
    void ReadCutsceneEvent(CutsceneEvent& aEvent);
    void ReadAnimationToggler(AnimationToggler& aToggler);
};

void EventReader::ReadEnemySpawner()
{
    const float ratio = Float("spawn-ratio", "per-round");
    EnemySpawner* spawner = new EnemySpawner(myContext, &myHandler, Text("event-id"), ratio);
    // Listed in the handler before its children are read; the queue is filled afterwards through
    // the same pointer.
    myHandler.myEnemySpawners.Add(spawner);
    std::string text;
    // Only the exact text false switches the spawner off. Any other value, or no element at all,
    // leaves the state its constructor gave it.
    if (TryReadAttribute<std::string>(myDocument, "active", text) && text == "false")
    {
        spawner->myIsSpawning = false;
    }
    if (TryReadAttribute<std::string>(myDocument, "endscene-condition", text, "id"))
    {
        spawner->myEndSceneCondition = text;
    }
    std::vector<Character*> gathered;
    // Collected in a separate list first, because the queue needs the reverse of the order in
    // which the elements are read.
    ForEach("enemy", [&] { ReadSpawnerEnemy(gathered); });
    // The queue releases from its end: reversed, the enemies come in file order.
    for (auto enemy = gathered.rbegin(); enemy != gathered.rend(); ++enemy)
    {
        // Example: an element A with amount 2 followed by an element B gathers A1, A2, B. The
        // queue then holds B, A2, A1, and a release from the end yields A1, A2, B.
        spawner->myQueue.Add(*enemy);
    }
}

void EventReader::ReadSpawnerEnemy(std::vector<Character*>& aGathered)
{
    // Everything that comes from the file is read once, ahead of the loop, so all enemies of one
    // description share the same tile, range and objectives.
    const int tile = Tile("position");
    const std::string type = Text("id", "type");
    int amount = 1;
    // Only the upper end is limited. The lower end is open, so an amount of -5 passes the check
    // and the loop below simply does not run. The start value 1 is for an element that gives no
    // amount.
    TryReadIntInRange(myDocument, "amount", amount, "", std::numeric_limits<int>::min(), MOST_SPAWNED);
    float aggroRange = -1.0f;
    const bool hasAggroRange = TryReadAttribute<float>(myDocument, "aggro-range", aggroRange);
    std::vector<std::string> objectives;
    // The cursor is on the objective element here and back on the enemy when ForEach returns,
    // which the read of the id row below relies on.
    ForEach("objective", [&] { objectives.push_back(Text("objective-id")); });
    const Vector2<float> position = myTileMap.GetTilePosition(tile);
    const int typeLine = ChildRow(myDocument, "id");
    for (int i = 0; i < amount; ++i)
    {
        Character* enemy =
            myContext->myFactoryWrapper->myEnemyTypeFactory.CreateEnemy(type, myPath, typeLine);
        // A written range of -1 has the same effect as none: the enemy keeps what the factory set,
        // and the flag is not touched either.
        if (hasAggroRange && aggroRange != -1.0f)
        {
            enemy->myAggroRange = aggroRange;
            enemy->myHasAggroRange = true;
        }
        // Only x and y come from the tile; the depth the factory gave the enemy is passed back
        // unchanged.
        enemy->SetPosition(position.x, position.y, enemy->myZ);
        // The index and the position set above come from the same tile and must agree; whoever
        // moves the enemy here has to change both.
        enemy->myTileIndex = tile;
        // The last entry is pursued first: the file's first objective goes last.
        for (auto objective = objectives.rbegin(); objective != objectives.rend(); ++objective)
        {
            // The objective ids are kept in myStatusTexts. For the objectives a, b, c in the file
            // the entries are added as c, b, a, which leaves a at the end.
            enemy->myStatusTexts.Add(*objective);
        }
        aGathered.push_back(enemy);
    }
}

void EventReader::ReadHentaiSpawner()
{
    const std::string eventId = Text("event-id");
    HentaiSpawner* spawner = new HentaiSpawner(myContext, &myHandler, Float("spawn-ratio"), eventId);
    myHandler.myHentaiSpawners.Add(spawner);
    // A spawner without a tentacle element is valid: it stays in the handler with nothing pending.
    // There is no loop over siblings here, so one element describes all tentacles of the spawner
    // and the amount inside it sets their number.
    if (!myDocument.TryChildElement("tentacle"))
    {
        return;
    }
    const int amount =
        ReadIntInRange(myDocument, "amount", "", std::numeric_limits<int>::min(), MOST_SPAWNED);
    for (int i = 0; i < amount; ++i)
    {
        // The tentacle is given the address of the handler's player list rather than a copy of it.
        SmallTentacles* tentacle = new SmallTentacles(myContext, &myHandler.myPlayerCharacters);
        spawner->myPendingTentacles.Add(tentacle);
        tentacle->myHealth = Float("health");
        // The maximum is taken from the same value, so each tentacle starts at full health.
        tentacle->myMaxHealth = tentacle->myHealth;
        tentacle->myDistanceRequirement = Float("distance-req");
        tentacle->mySpriteOffset = Pair("sprite-offset", "x", "y");
        tentacle->myAttackDamage = Float("damage-modifier");
        tentacle->myHitboxSize = Pair("hitbox", "x", "y");
        tentacle->myHasHitbox = true;
    }
    myDocument.GoToParentElement();
}

void EventReader::ReadHitbox()
{
    HitboxObject* hitbox = new HitboxObject(myContext);
    myHandler.myHitboxObjects.Add(hitbox);
    Text("object-id");
    hitbox->myClickEventId = Text("event-id-to-send-to-upon-click");
    hitbox->myClickAction = Text("event-action");
    hitbox->myTileIndex = Tile("position");
    // Derived from the tile index just read, so the two always describe the same place. The
    // waypoint further down is a tile index of its own and may name another tile.
    hitbox->myPosition = myTileMap.GetTilePosition(hitbox->myTileIndex);
    hitbox->myUsesLeft = Int("max-nr-of-uses");
    hitbox->myWaypoint = Tile("waypoint");
    hitbox->myWidth = Float("hitbox-dimensions", "width");
    hitbox->myHeight = Float("hitbox-dimensions", "height");
    hitbox->myOffset = Pair("hitbox-offsets", "x", "y");
    hitbox->myApCost = Float("ap-cost");
    const int alpha = Int("mouse-over-color", "alpha");
    const int red = Int("mouse-over-color", "red");
    const int green = Int("mouse-over-color", "green");
    // The first three channels are in locals and blue is read in the call itself, so the
    // attributes are read in the order alpha, red, green, blue.
    hitbox->myMouseOverColour = HitboxObject::MakeColour(alpha, red, green, Int("mouse-over-color", "blue"));
    hitbox->myMouseOverEventId = Text("mouse-over-event-id");
    TryReadAttribute<std::string>(myDocument, "mouse-over-tooltip-text", hitbox->myTooltipText);
    float width = 0.0f;
    float height = 0.0f;
    // Both sizes go into locals and are stored only when both reads succeed. If just the width can
    // be read, the hit box keeps the two sizes it was constructed with instead of a mix of new and
    // old.
    if (TryReadFloatInRange(myDocument, "mouse-over-tooltip-dimensions", width, "width", -MOST_BOX,
                            MOST_BOX) &&
        TryReadFloatInRange(myDocument, "mouse-over-tooltip-dimensions", height, "height", -MOST_BOX,
                            MOST_BOX))
    {
        hitbox->myTooltipWidth = width;
        hitbox->myTooltipHeight = height;
    }
}

void EventReader::ReadCameraEvent(CameraEvent& aEvent)
{
    // The waypoints element itself is required, unlike the lists read through ForEach. An element
    // that is there but has no waypoint children is accepted and leaves the event's list empty.
    if (!myDocument.TryChildElement("waypoints"))
    {
        FatalErrorAt("Could not find element [waypoints] in [camera-event] in [" + myPath + "]", myPath,
                     myDocument.GetCurrentElement());
    }
    ForEach("waypoint",
            [&]
            {
                // A fresh local for each element, added only after all its fields are set: the
                // list holds waypoints as values, so filling the local after the Add would not
                // reach the stored one.
                CameraWaypoint waypoint;
                waypoint.myTarget = TilePosition("target-position");
                waypoint.myWaitTime = Float("time-before-next-waypoint-after-arrival");
                waypoint.myFastMode = ReadAttribute<bool>(myDocument, "fast-mode");
                waypoint.myArrivalEventId = Text("event-id-to-send-on-arrival");
                waypoint.myArrivalAction = Text("event-action-arrival");
                waypoint.myLeavingEventId = Text("event-id-to-send-before-leaving");
                waypoint.myLeavingAction = Text("event-action-leaving");
                aEvent.myWaypoints.Add(waypoint);
            });
    // ForEach has returned to waypoints; this second step goes back to the camera-event, where the
    // caller's loop expects the cursor.
    myDocument.GoToParentElement();
}

void EventReader::ReadCutsceneEvent(CutsceneEvent& aEvent)
{
    // The id is read first because both ways below depend on it: a file named by the event must
    // hold exactly this cutscene, and without a named file the id is what gets looked up.
    aEvent.myCutsceneId = Text("cutscene-id");
    CutsceneHandler* cutscenes = myContext->myCutsceneHandler;
    std::string file;
    if (TryReadAttribute<std::string>(myDocument, CUTSCENE_FILE, file))
    {
        // Registering returns the id found in the file. A mismatch stops the load here, since the
        // event would otherwise refer to a cutscene other than the one its file brings.
        const std::string registered = cutscenes->RegisterCutsceneFile(file);
        if (registered != aEvent.myCutsceneId)
        {
            Fail(CUTSCENE_FILE, "names the file [" + file + "], which holds the cutscene [" + registered +
                                    "], not the event's cutscene-id [" + aEvent.myCutsceneId + "]");
        }
    }
    else if (!cutscenes->HasCutscene(aEvent.myCutsceneId))
    {
        // The event names its cutscene by id alone: one of the game's cutscene files holds it.
        const std::string found = CutsceneHandler::FindCutsceneFile(aEvent.myCutsceneId);
        // Searched only if the handler does not know the id yet. An empty result means that no
        // file holds it, and Fail then ends the load, so the registration below gets a real path.
        if (found.empty())
        {
            Fail("cutscene-id", "names the cutscene [" + aEvent.myCutsceneId +
                                    "], which none of the cutscene files in [" +
                                    CutsceneHandler::CUTSCENE_FOLDER + "] holds");
        }
        cutscenes->RegisterCutsceneFile(found);
    }
}

void EventReader::ReadAnimationToggler(AnimationToggler& aToggler)
{
    // A single frame is enough for the inactive state, while the active animation needs two. The
    // inactive one is loaded into a local first, so a fault in it is reported before the active
    // one is touched.
    Animation* inactive = LoadFrames("inactive-animation", 1);
    aToggler.SetAnimations(inactive, LoadFrames("active-animation", 2));
    aToggler.myPosition = TilePosition("position");
    aToggler.myInactiveOffset = Pair("inactive-offsets", "x", "y");
    aToggler.myActiveOffset = Pair("active-offsets", "x", "y");
    aToggler.myZ = Z("z-value");
    // This id and the action after it are optional: a toggler may just change its picture without
    // sending anything on.
    TryReadAttribute<std::string>(myDocument, "event-id-to-send", aToggler.myEventIdToSend);
    TryReadAttribute<std::string>(myDocument, "event-action", aToggler.myEventAction);
}

void EventReader::ReadEvents()
{
    GameContext* context = myContext;
    SceneHandler* handler = &myHandler;
    GrowingArray<Event*>& events = myHandler.myEvents;
    // Created, subscribed and listed in this order of kinds, whatever the file's order.
    ForEach("tile-blocker",
            [&]
            {
                TileBlocker* blocker = new TileBlocker(context, handler, Text("event-id"));
                events.Add(blocker);
                ForEach("tile",
                        [&]
                        {
                            const int tile = Tile("tile-info");
                            // One tile-info child gives both the tile and, in its type attribute,
                            // the kind of tile the blocker works with there.
                            blocker->AddTile(tile, TileMap::StringToTileType(Text("tile-info", "type")));
                        });
            });
    ForEach("sprite-toggler",
            [&]
            {
                SpriteToggler* toggler = new SpriteToggler(context, handler, Text("event-id"));
                events.Add(toggler);
                toggler->myInactiveSprite = Sprite("sprite-inactive");
                toggler->myActiveSprite = Sprite("sprite-active");
                // The toggler starts in its inactive state. If that sprite is null, it starts with
                // nothing to show.
                toggler->myCurrentSprite = toggler->myInactiveSprite;
                toggler->myPosition = TilePosition("position");
                toggler->mySpriteOffset = Pair("sprite-offset", "x", "y");
                toggler->myZ = Z("z-value");
            });
    ForEach("hitbox", [&] { ReadHitbox(); });
    ForEach("position-trigger",
            [&]
            {
                PlayerCharacterPositionTrigger* trigger =
                    new PlayerCharacterPositionTrigger(context, handler, Text("event-id"));
                events.Add(trigger);
                ForEach("tile",
                        [&]
                        {
                            const int tile = Tile("position");
                            // The cursor is on the tile element here, so this is the id raised for
                            // that tile, not the trigger's own id read before the loop.
                            trigger->AddTileEvent(tile, Text("event-id"));
                            std::string action;
                            if (TryReadAttribute<std::string>(myDocument, "event-action", action))
                            {
                                // Stored under the same tile index as the event id above, which is
                                // how the two are matched. The action is optional, and a tile
                                // without one gets no entry.
                                trigger->AddTileAction(tile, action);
                            }
                        });
            });
    ForEach("play-sound-event",
            [&]
            {
                PlaySoundEvent* sound = new PlaySoundEvent(context, handler, Text("event-id"));
                events.Add(sound);
                sound->mySoundPath = Text("sound");
                // The sound manager may be null. The event is still built and keeps its path; only
                // the loading of the sound is left out.
                if (context->mySoundManager != nullptr)
                {
                    context->mySoundManager->LoadSound(sound->mySoundPath, false,
                                                       XmlOrigin(myDocument, "sound"));
                }
            });
    ForEach("conditional-event",
            [&]
            {
                // The given id is a mere placeholder, as this kind answers to its conditions.
                // MatchesById leaves it out for that reason, so the placeholder never counts as an
                // id somebody answers to.
                ConditionalEvent* conditional = new ConditionalEvent(context, handler, "nothing");
                events.Add(conditional);
                const std::string target = Text("event-id-to-send-to");
                conditional->SetEventToSend(target, Text("event-action"));
                ForEach("condition", [&] { conditional->AddCondition(Text("condition-id")); });
            });
    ForEach("save-to-file-event",
            [&]
            {
                SaveToFileEvent* save = new SaveToFileEvent(context, handler, Text("event-id"));
                events.Add(save);
                const std::string path = Text("filepath-to-save-to");
                const std::string tag = Text("tag-to-save");
                save->SetFile(path, tag, Text("attribute-to-save"));
            });
    ForEach("objective-progress",
            [&]
            {
                ObjectiveProgress* progress = new ObjectiveProgress(context, handler, Text("event-id"));
                events.Add(progress);
                progress->SetObjectiveId(Text("objective-id"));
            });
    ForEach("round-counter",
            [&]
            {
                RoundCounter* counter = new RoundCounter(context, handler, Text("event-id"));
                events.Add(counter);
                counter->SetRoundLimit(Int("round-limit"));
                const std::string target = Text("event-id-to-send-to");
                counter->SetEventToSend(target, Text("event-action"));
            });
    ForEach("change-objective-text",
            [&]
            {
                ChangeObjectiveText* change = new ChangeObjectiveText(context, handler, Text("event-id"));
                events.Add(change);
                const std::string objective = Text("objective-id");
                change->SetObjective(objective, Text("objective-text"));
            });
    ForEach("restart-level",
            [&]
            {
                RestartLevel* restart = new RestartLevel(context, handler, "");
                events.Add(restart);
                ForEach("condition",
                        [&]
                        {
                            const std::string text = Text("text-to-show");
                            // The text was read first and the id is read in the call, so the two
                            // strings go over in the reverse of their reading order: id first,
                            // then text.
                            restart->AddCondition(Text("event-id"), text);
                        });
            });
    ForEach("cutscene-event",
            [&]
            {
                CutsceneEvent* cutscene = new CutsceneEvent(context, handler, Text("event-id"));
                events.Add(cutscene);
                ReadCutsceneEvent(*cutscene);
            });
    ForEach("camera-event",
            [&]
            {
                CameraEvent* camera = new CameraEvent(context, handler, Text("event-id"));
                events.Add(camera);
                ReadCameraEvent(*camera);
            });
    ForEach("animation-toggler",
            [&]
            {
                AnimationToggler* toggler = new AnimationToggler(context, handler, Text("event-id"));
                events.Add(toggler);
                ReadAnimationToggler(*toggler);
            });
    // Filled across all trigger chains, because a ring can run through several of them and no
    // single element shows it.
    std::vector<ChainLink> links;
    ForEach("trigger-chain",
            [&]
            {
                const std::string id = Text("event-id");
                TriggerChain* chain = new TriggerChain(context, handler, id);
                events.Add(chain);
                ForEach("event",
                        [&]
                        {
                            const std::string action = Text("action");
                            const std::string raised = Text("event-id");
                            // The shortest ring, a chain that raises itself, is refused right
                            // here, where the cursor still stands on the offending event element.
                            if (raised == id)
                            {
                                FatalErrorAt("A TriggerChain raises its own event id [" + id +
                                                 "]: the script would loop for ever",
                                             myPath, Child("event-id"));
                            }
                            // A chain keeps its events by id, so one id can carry only one action.
                            // A second entry for the same id is refused instead of competing with
                            // the first.
                            if (chain->GetEvents().count(raised) > 0)
                            {
                                FatalErrorAt("A TriggerChain raises the event id [" + raised + "] twice",
                                             myPath, Child("event-id"));
                            }
                            chain->AddEventID(raised, action);
                            // The origin has to be taken now, while the cursor is on this event;
                            // when the rings are searched, the cursor has moved on and the place
                            // could not be named any more.
                            links.push_back({id, raised, XmlOrigin(myDocument, "event-id")});
                        });
            });
    // Runs only after the last chain has been read: a chain may raise one that stands further down
    // in the file, and a search made earlier would miss the link that closes the ring.
    RefuseChainRing(links);
    ForEach("tentacle-event-counter",
            [&]
            {
                TentacleEventCounter* counter = new TentacleEventCounter(context, handler, Text("event-id"));
                events.Add(counter);
                const std::string objective = Text("objective-id");
                const std::string text = Text("text-to-change-to");
                counter->SetCounter(objective, text, Int("tentacles"));
            });
}

// The event ids of a finished scene: those something raises and those something answers to.
struct ScriptIds
{
    std::set<std::string> myRaised;
    std::set<std::string> myAnswered;
};

// Tells whether an event's own id counts as answered. Each kind not named here is taken to answer
// to its id, so a new kind that does not must be added; otherwise its id would hide a raised event
// that nothing reacts to.
bool MatchesById(Event* aEvent)
{
    // These four kinds answer to their conditions, rounds or tiles, never to their own id.
    return dynamic_cast<ConditionalEvent*>(aEvent) == nullptr &&
           dynamic_cast<RestartLevel*>(aEvent) == nullptr && dynamic_cast<RoundCounter*>(aEvent) == nullptr &&
           dynamic_cast<PlayerCharacterPositionTrigger*>(aEvent) == nullptr;
}

// Adds the ids one event can raise, by its kind. A kind without a branch here counts as raising
// nothing, so a new kind that sends events needs one; without it, whatever waits for its events
// would be warned about although it can run.
void CollectRaisedBy(Event* aEvent, std::set<std::string>& aRaised)
{
    if (auto* chain = dynamic_cast<TriggerChain*>(aEvent))
    {
        for (const auto& entry : chain->GetEvents())
        {
            aRaised.insert(entry.first);
        }
    }
    else if (auto* conditional = dynamic_cast<ConditionalEvent*>(aEvent))
    {
        aRaised.insert(conditional->GetEventIdToSendTo());
    }
    else if (auto* counter = dynamic_cast<RoundCounter*>(aEvent))
    {
        aRaised.insert(counter->GetEventIdToSendTo());
    }
    else if (auto* trigger = dynamic_cast<PlayerCharacterPositionTrigger*>(aEvent))
    {
        for (const auto& entry : trigger->GetTileEvents())
        {
            aRaised.insert(entry.second);
        }
    }
    else if (auto* toggler = dynamic_cast<AnimationToggler*>(aEvent))
    {
        aRaised.insert(toggler->myEventIdToSend);
    }
    else if (auto* camera = dynamic_cast<CameraEvent*>(aEvent))
    {
        for (int i = 0; i < camera->myWaypoints.Count(); ++i)
        {
            // A waypoint can raise one event on arrival and another before leaving; both count,
            // whichever of them a listener waits for.
            aRaised.insert(camera->myWaypoints[i].myArrivalEventId);
            aRaised.insert(camera->myWaypoints[i].myLeavingEventId);
        }
    }
}

ScriptIds CollectIds(Scene& aScene)
{
    SceneHandler& handler = aScene.mySceneHandler;
    ScriptIds ids;
    // What the game itself raises: the scene's start and loss, the tentacles' deaths, the boss's
    // generators; and what the boss answers to.
    ids.myRaised = {Event::START_EVENT_ID, Event::ALL_DIED_ID,   Event::SMALL_TENTACLE_DIED_ID,
                    "generator_one_on",    "generator_one_off",  "generator_two_on",
                    "generator_two_off",   "generator_three_on", "generator_three_off"};
    // Seeded by hand, because the taker of this id is not among the events, spawners and
    // conditions collected below.
    ids.myAnswered = {Event::DAMAGE_BOSS_ID};
    for (int i = 0; i < handler.myEvents.Count(); ++i)
    {
        Event* event = handler.myEvents[i];
        // Every event is asked what it raises, but only some count as answering by their own id. A
        // conditional event thus adds its target to the raised ids and its conditions to the
        // answered ones.
        CollectRaisedBy(event, ids.myRaised);
        if (MatchesById(event))
        {
            ids.myAnswered.insert(event->GetEventId());
        }
        if (auto* conditional = dynamic_cast<ConditionalEvent*>(event))
        {
            for (const auto& condition : conditional->GetConditions())
            {
                ids.myAnswered.insert(condition.first);
            }
        }
        else if (auto* restart = dynamic_cast<RestartLevel*>(event))
        {
            // A restart is reached through its conditions, so their ids are the ones it answers
            // to; its own id is empty and was left out above.
            for (const auto& condition : restart->GetConditions())
            {
                ids.myAnswered.insert(condition.first);
            }
        }
    }
    for (int i = 0; i < handler.myEnemySpawners.Count(); ++i)
    {
        ids.myAnswered.insert(handler.myEnemySpawners[i]->GetEventId());
    }
    for (int i = 0; i < handler.myHitboxObjects.Count(); ++i)
    {
        // A hit box raises two separate events, one for the click and one for the mouse passing
        // over it.
        ids.myRaised.insert(handler.myHitboxObjects[i]->myClickEventId);
        ids.myRaised.insert(handler.myHitboxObjects[i]->myMouseOverEventId);
    }
    for (int i = 0; i < handler.myDestroyableObjects.Count(); ++i)
    {
        ids.myRaised.insert(handler.myDestroyableObjects[i]->myEventId);
    }
    return ids;
}

bool IsAnswered(const ScriptIds& aIds, Scene& aScene, const std::string& aId)
{
    // The end-of-scene conditions are asked directly instead of being copied into the set, and a
    // scene may have none at all. An id found only there still counts as answered.
    return aIds.myAnswered.count(aId) > 0 ||
           (aScene.myEndSceneConditions != nullptr && aScene.myEndSceneConditions->HasCondition(aId));
}

// A branch of the script that can never run. The scene plays all the same (nothing waits on it
// but the branch itself), so the designer is told and the load goes on.
void Dangling(const std::string& aPath, const std::string& aEvent, const std::string& aVerb,
              const std::string& aId, const std::string& aNobody)
{
    // The callers pass parts of one sentence, so the verb and the closing words must fit together.
    // With raises and NOBODY_ANSWERS it reads: the trigger-chain [a] in [file] raises the event id
    // [b], which no event, spawner, condition or end-of-scene condition of the scene answers to.
    platform::Warning("scene", "The " + aEvent + " in [" + aPath + "] " + aVerb + " the event id [" + aId +
                                   "], which " + aNobody + ": that branch of the script never runs");
}

const char* const NOBODY_ANSWERS =
    "no event, spawner, condition or end-of-scene condition of the scene answers to";
const char* const NOBODY_RAISES =
    "no trigger, hit box, object, camera way-point, event or the game itself ever raises";
} // namespace

void LoadEvents(SceneLoader& aLoader, Scene* aScene, const std::string& aPath)
{
    XmlDocument document(aPath);
    // Binds the reader to the local document, so all reading has to finish before this function
    // returns. The values stand in the order of the struct's members.
    EventReader reader{aLoader.GetContext(), *aScene,  aScene->mySceneHandler,
                       aScene->myTileMap,    document, aPath};
    // Each section is found from the root, so a slip inside one does not carry into the next.
    document.GoToElement("enemy-spawners");
    // The cursor is on the section element here, so the loop sees only that section's own
    // children.
    reader.ForEach("enemy-spawner", [&] { reader.ReadEnemySpawner(); });
    document.GoToElement("hentai-spawners");
    reader.ForEach("hentai-spawner", [&] { reader.ReadHentaiSpawner(); });
    document.GoToElement("events");
    reader.ReadEvents();
}

void CheckEventReferences(Scene& aScene, const std::string& aPath)
{
    // Collected over the whole scene before the first check, so the order of events does not
    // matter: an event may wait for an id that is raised by one listed after it.
    const ScriptIds ids = CollectIds(aScene);
    const auto answered = [&](const std::string& aId) { return IsAnswered(ids, aScene, aId); };
    const auto raised = [&](const std::string& aId) { return ids.myRaised.count(aId) > 0; };
    GrowingArray<Event*>& events = aScene.mySceneHandler.myEvents;
    // Only chains, conditional events, round counters, tentacle counters and restarts are reported
    // on. The other raisers, such as hit boxes and camera events, enter through the collected ids
    // alone.
    for (int i = 0; i < events.Count(); ++i)
    {
        Event* event = events[i];
        if (auto* chain = dynamic_cast<TriggerChain*>(event))
        {
            for (const auto& entry : chain->GetEvents())
            {
                if (!answered(entry.first))
                {
                    Dangling(aPath, "trigger-chain [" + chain->GetEventId() + "]", "raises", entry.first,
                             NOBODY_ANSWERS);
                }
            }
        }
        else if (auto* conditional = dynamic_cast<ConditionalEvent*>(event))
        {
            // A conditional event has no telling id of its own, so the warning names it by the
            // event it raises. It is checked on both sides: each condition must have a source, and
            // its target a taker.
            const std::string name = "conditional-event raising [" + conditional->GetEventIdToSendTo() + "]";
            for (const auto& condition : conditional->GetConditions())
            {
                if (!raised(condition.first))
                {
                    Dangling(aPath, name, "waits for", condition.first, NOBODY_RAISES);
                }
            }
            if (!answered(conditional->GetEventIdToSendTo()))
            {
                Dangling(aPath, name, "raises", conditional->GetEventIdToSendTo(), NOBODY_ANSWERS);
            }
        }
        else if (auto* counter = dynamic_cast<RoundCounter*>(event))
        {
            if (!answered(counter->GetEventIdToSendTo()))
            {
                Dangling(aPath, "round-counter [" + counter->GetEventId() + "]", "raises",
                         counter->GetEventIdToSendTo(), NOBODY_ANSWERS);
            }
        }
        else if (auto* tentacles = dynamic_cast<TentacleEventCounter*>(event))
        {
            // This counter is driven by its own id, so the question is whether anything raises it.
            // The id for a small tentacle's death passes without a raiser in the file, because
            // CollectIds seeds it.
            if (!raised(tentacles->GetEventId()))
            {
                Dangling(aPath, "tentacle-event-counter [" + tentacles->GetEventId() + "]", "counts",
                         tentacles->GetEventId(), NOBODY_RAISES);
            }
        }
        else if (auto* restart = dynamic_cast<RestartLevel*>(event))
        {
            for (const auto& condition : restart->GetConditions())
            {
                // Every condition is checked by itself, so a restart with several of them can
                // produce several warnings, one for each id that nothing raises.
                if (!raised(condition.first))
                {
                    Dangling(aPath, "restart-level", "waits for", condition.first, NOBODY_RAISES);
                }
            }
        }
    }
}
