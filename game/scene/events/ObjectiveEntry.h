#pragma once
// One objective of the enemies: the key the scene's objectives file gives it, its line of text and
// the destroyable object the enemies go for. The target belongs to the scene handler's list of
// destroyable objects; it is null for an objective without an object and again once the target was
// reported destroyed. Owned by the Objectives registry. Built on the scene-loading thread.
#include <string>

class DestroyableObject;

struct ObjectiveEntry
{
    DestroyableObject* myTarget = nullptr;
    bool myIsActive = true;
    std::string myOutputText;
    std::string myKey;
};
