#pragma once
// The ends of a scene's script that nothing joins: an event id that something raises (a hit box, a
// position trigger's tile, a destroyable object, a camera way-point, an animation toggler) and
// that nothing in the scene waits for, and an event (or an enemy spawner that starts switched off)
// that waits for an id that nothing raises, the game's own ids included ("start_event", "all_died", the
// boss's generators...). Also an end-of-scene condition that nothing raises (neither the script, nor a
// spawner that reports it when empty, nor the game: the turn limit, the zone, the boss), with which the
// scene can never be won; and an action word raised to an id whose waiting events all pick by the word (a
// spawner answers to "toggle", a sprite toggler to "toggle" and "delete", an objective progress to "fail"
// and "succeed") and none of which answers to that one.
// The scene plays all the same, with that branch dead, so each is a warning. What the
// game already warns of on loading (a chain's, a condition's, a round counter's, a counter's or a restart's
// dangling id) is left to the game's own warning, which the data check reports as well.
//
// Reads events.xml, objects.xml, objectives.xml and endconditions.xml of the folder; single-threaded.
#include <string>
#include <vector>

class EventLinkCheck
{
public:
    // aSceneFolder as the game names it ("Data\Scenes\x\").
    explicit EventLinkCheck(const std::string& aSceneFolder);

    // One text for each such id, naming its file, element, attribute and line.
    std::vector<std::string> Run() const;

private:
    std::string myFolder;
};
