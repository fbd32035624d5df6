#include "players/CharacterAttackButtonFunctorn.h"

#include "CharacterState.h"
#include "abilities/Ability.h"
#include "players/PlayerControlledCharacter.h"

CharacterAttackButtonFunctorn::CharacterAttackButtonFunctorn(PlayerControlledCharacter* aCharacter,
                                                             TileMap* aTileMap, int aAbilityIndex)
    : myCharacter(aCharacter), myTileMap(aTileMap), myAbilityIndex(aAbilityIndex)
{
}

bool CharacterAttackButtonFunctorn::Execute(int aValue)
{
    // Nor while an ability is in use: a switch then would leave the use half done (its moonshine
    // spent without effect, a walk to a door stopped between tiles).
    if (myCharacter->myState == STATE_WALKING || myCharacter->myState == STATE_USING_ABILITY)
    {
        return false;
    }
    if (aValue == STATE_RAISING_FOR_ABILITY)
    {
        Ability* ability = myCharacter->myAbilityMachine.myAbilities[myAbilityIndex];
        // The character reads the selection in the ability states; it never gets there with none.
        if (ability == nullptr)
        {
            return false;
        }
        myCharacter->myAbilityMachine.mySelectedAbility = ability;
        ability->OnSelect(myCharacter);
        ability->ShowHighlight(myCharacter, myTileMap);
    }
    myCharacter->RequestState(aValue, myTileMap);
    return true;
}
