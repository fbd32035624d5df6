#pragma once
// Kicks a door in: the door is destroyed for good. Used from one of the door's access tiles (the
// user walks there first), costs action points, and ends the ability aim after one use.
//
// Made by the AbilityFactory ("Kick"), owned by its user's AbilityMachine. Main thread.
#include "abilities/DoorAbility.h"

class Kick : public DoorAbility
{
public:
    explicit Kick(GameContext* aContext);
    ~Kick() override;

protected:
    bool IsAlreadyDone(const DoorObject& aDoor) const override;
};
