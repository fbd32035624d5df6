#pragma once
// A player character's three ability slots and the one of them that the last ability-button
// click selected. Held by value inside the PlayerControlledCharacter; it owns the abilities in its
// slots (filled by PlayerControlledCharacter::SetAbilities) and deletes them with itself. The
// selection points into a slot and is written only by the ability buttons' functor. Main thread.
#include "containers/StaticArray.h"

class Ability;

class AbilityMachine
{
public:
    static const int NR_OF_ABILITIES = 3;

    AbilityMachine();
    virtual ~AbilityMachine();

    AbilityMachine(const AbilityMachine&) = delete;
    AbilityMachine& operator=(const AbilityMachine&) = delete;

    Ability* mySelectedAbility; // one of the slots, or null before the first selection
    StaticArray<Ability*, NR_OF_ABILITIES> myAbilities;
};
