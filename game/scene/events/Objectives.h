#pragma once
// The registry of the enemies' objectives: each objective's key maps to its entry with the target
// object and an active flag. The objectives loader fills it while the scene loads; the enemy
// handler asks it whether an objective still stands and where, hits the target through it and
// reports a destroyed target to it. An objective without a target object has no tile (-1) and
// cannot be hit. The scene handler owns it (std::unique_ptr, deleted with the scene); the enemy
// handler only points at it. Filled on the scene-loading thread, then main thread only.
#include "events/ObjectiveEntry.h"

#include <map>
#include <memory>
#include <string>

class DestroyableObject;
class GameContext;

class Objectives
{
public:
    explicit Objectives(GameContext* aContext);
    virtual ~Objectives();

    Objectives(const Objectives&) = delete;
    Objectives& operator=(const Objectives&) = delete;

    // Takes the entry; a key already present is fatal.
    void AddObjective(const std::string& aKey, ObjectiveEntry* aEntry);

    // Every lookup of an unregistered key is fatal.
    bool IsActive(const std::string& aKey) const;
    // -1 for an objective without a target.
    int GetObjectiveTileIndex(const std::string& aKey) const;
    DestroyableObject* GetTarget(const std::string& aKey) const;
    // An enemy's hit on the target (aAmount negative for damage): the object's damage step, which
    // destroys it at 0 hit points or below. An objective without a target takes no hit.
    void ModifyHP(const std::string& aKey, const float& aAmount);

    // The first objective, in key order, whose target is aObject loses its target and becomes
    // inactive; aOutKey gets its key. False, aOutKey unchanged, when no objective has that target.
    bool ObjectDestroyed(const DestroyableObject* aObject, std::string& aOutKey);

private:
    ObjectiveEntry& Find(const std::string& aKey, const char* aOperation) const;

    [[maybe_unused]] GameContext* myContext;
    std::map<std::string, std::unique_ptr<ObjectiveEntry>> myObjectives;
};
