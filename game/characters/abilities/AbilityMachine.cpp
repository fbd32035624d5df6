#include "abilities/AbilityMachine.h"

#include "abilities/Ability.h"

AbilityMachine::AbilityMachine() : mySelectedAbility(nullptr)
{
    for (int slot = 0; slot < NR_OF_ABILITIES; ++slot)
    {
        myAbilities[slot] = nullptr;
    }
}

AbilityMachine::~AbilityMachine()
{
    // The selection is one of the slots, so it is not deleted on its own.
    mySelectedAbility = nullptr;
    for (int slot = 0; slot < NR_OF_ABILITIES; ++slot)
    {
        delete myAbilities[slot];
        myAbilities[slot] = nullptr;
    }
}
