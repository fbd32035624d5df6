/*
 * Configures DoorAbility for lock picking: its texts, the "lockpicked" key, a click point kept
 * through missed aims, and refusal of unlocked doors.
 */
#include "abilities/LockPick.h"

#include "objects/DoorObject.h"

namespace
{
const int CURSOR = 10;
} // namespace

LockPick::LockPick(GameContext* aContext)
    : DoorAbility(aContext, {"Out of range", "Door already unlocked", "Unlocked door", "lockpicked"},
                  Vector2<float>(-1.0f, -1.0f), false)
{
    myCursorIndex = CURSOR;
}

LockPick::~LockPick() {}

bool LockPick::IsAlreadyDone(const DoorObject& aDoor) const
{
    return !aDoor.myIsLocked;
}
