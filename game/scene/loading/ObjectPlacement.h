#pragma once
// The reader of a scene folder's objects.xml: it puts the scene's map objects on its tile map, in
// five groups (plain objects, destroyable objects, animated destroyable objects, pick-ups and
// doors), each created by type name through the object type factory, given its tile and position,
// its footprint and its tile marks, and appended to the scene handler's list of its kind.
// LoadDestroyableObject also builds the targets of the objectives file. Called by LoadScene on the
// scene-loading thread.
#include <string>

class DestroyableObject;
class Scene;
class SceneLoader;
class XmlDocument;

void LoadObjects(SceneLoader& aLoader, Scene& aScene, const std::string& aPath);

// One destroyable object from the "object" element under the cursor (type, position, optional
// event-id and event-action), with its tile, position, event and footprint set; neither marked on
// the map nor listed. With aIsAnimated an animated destroyable object of that type.
DestroyableObject* LoadDestroyableObject(SceneLoader& aLoader, Scene& aScene, XmlDocument& aDocument,
                                         bool aIsAnimated = false);
