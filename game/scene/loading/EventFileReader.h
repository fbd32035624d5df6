#pragma once
// The reader of a scene folder's events.xml: the level's script. It builds the enemy spawners with
// their queued enemies, the tentacle spawners with their stock, the clickable hit boxes and the
// scripted events of every kind, in the file's fixed order of kinds, and hands each to its list of
// the scene handler. Tile positions go through the loader's shared check, so a position off the
// grid stops the load naming the file, the element and the position; animations, sounds and
// cutscenes the file names are loaded here, so a missing one is an error at load. A cutscene event
// that gives only its cutscene id plays the cutscene of the game's cutscene files that has that id.
// A sprite toggler's picture that does not load is a warning: the toggler shows nothing there.
//
// CheckEventReferences runs once the whole folder is read (the end-of-scene conditions and the
// objectives' targets come after the events): an event id that a trigger chain, a conditional
// event, a round counter, a tentacle counter or a restart level names, but that nothing in the
// scene raises or answers to, is a branch of the script that never runs; it is reported as a
// warning naming the event and the id, and the scene loads.
//
// Both run on the scene-loading thread while the post office is locked; nothing they create
// receives a message before the lock is lifted.
#include <string>

class Scene;
class SceneLoader;

// aPath is the scene folder followed by "events.xml"; the file must exist.
void LoadEvents(SceneLoader& aLoader, Scene* aScene, const std::string& aPath);

// After the events, end-of-scene conditions and objectives have been read into aScene; aPath names
// the events file in the messages.
void CheckEventReferences(Scene& aScene, const std::string& aPath);
