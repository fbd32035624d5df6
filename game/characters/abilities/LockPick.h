#pragma once
// Picks a locked door's lock, quietly: the door stays shut but can be opened from then on. Used
// from one of the door's access tiles (the user walks there first), costs action points, and ends
// the ability aim after one use.
//
// Made by the AbilityFactory ("Lock-Pick"), owned by its user's AbilityMachine. Main thread.
#include "abilities/DoorAbility.h"

class LockPick : public DoorAbility
{
public:
    explicit LockPick(GameContext* aContext);
    ~LockPick() override;

protected:
    bool IsAlreadyDone(const DoorObject& aDoor) const override;
};
