/*
 * Keeps the objectives in a map of owned entries and answers questions about them by key. Those
 * lookups go through Find, which makes an unknown key a fatal error naming the operation, while
 * ObjectDestroyed searches the other way, from object to key. An entry it has cleared stays
 * registered, so later queries remain valid: GetObjectiveTileIndex gives -1 and ModifyHP does
 * nothing.
 */
#include "events/Objectives.h"

#include "FatalError.h"
#include "objects/DestroyableObject.h"

Objectives::Objectives(GameContext* aContext) : myContext(aContext) {}

Objectives::~Objectives() {}

void Objectives::AddObjective(const std::string& aKey, ObjectiveEntry* aEntry)
{
    // Wrapped at once, so the entry already has an owner when the duplicate check runs.
    std::unique_ptr<ObjectiveEntry> entry(aEntry);
    if (myObjectives.count(aKey) > 0)
    {
        FatalError("Tried to add an already existing objective");
    }
    myObjectives[aKey] = std::move(entry);
}

bool Objectives::IsActive(const std::string& aKey) const
{
    return Find(aKey, "IsActive").myIsActive;
}

int Objectives::GetObjectiveTileIndex(const std::string& aKey) const
{
    const DestroyableObject* target = Find(aKey, "GetObjectiveTileIndex").myTarget;
    return target != nullptr ? target->myTileIndex : -1;
}

DestroyableObject* Objectives::GetTarget(const std::string& aKey) const
{
    return Find(aKey, "GetTarget").myTarget;
}

void Objectives::ModifyHP(const std::string& aKey, const float& aAmount)
{
    DestroyableObject* target = Find(aKey, "ModifyHP").myTarget;
    if (target != nullptr)
    {
        target->ApplyDamage(aAmount);
    }
}

bool Objectives::ObjectDestroyed(const DestroyableObject* aObject, std::string& aOutKey)
{
    if (aObject == nullptr)
    {
        // Objectives without a target hold null too; none of them was destroyed.
        return false;
    }
    for (auto& objective : myObjectives)
    {
        ObjectiveEntry& entry = *objective.second;
        if (entry.myTarget == aObject)
        {
            // Cleared so that later calls cannot reach the destroyed object through this entry,
            // and a second report of it does not match here again.
            entry.myTarget = nullptr;
            entry.myIsActive = false;
            // The key comes from the entry's own field, not from the map, so the two have to be
            // set alike when the objective is added.
            aOutKey = entry.myKey;
            return true;
        }
    }
    return false;
}

ObjectiveEntry& Objectives::Find(const std::string& aKey, const char* aOperation) const
{
    auto found = myObjectives.find(aKey);
    if (found == myObjectives.end())
    {
        FatalError(std::string("Tried to ") + aOperation + "() on a non-existing objective");
    }
    return *found->second;
}
