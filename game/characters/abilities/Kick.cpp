/*
 * Configures DoorAbility for kicking: its texts, the "destroy" key, a dropped click point on a
 * missed aim, and refusal of destroyed doors.
 */
#include "abilities/Kick.h"

#include "objects/DoorObject.h"

namespace
{
const int CURSOR = 11;
} // namespace

Kick::Kick(GameContext* aContext)
    : DoorAbility(aContext, {"That is not a door", "Door already destroyed", "Destroyed door", "destroy"},
                  Vector2<float>(0.0f, 0.0f), true)
{
    myCursorIndex = CURSOR;
}

Kick::~Kick() {}

bool Kick::IsAlreadyDone(const DoorObject& aDoor) const
{
    return aDoor.myIsDestroyed;
}
