#pragma once
// The callback of one ability button of a player character: a click hands the button's state
// request to the character, and a request for the ability aim transition (7) first selects the
// button's ability slot, lets it prepare and shows its highlight. Refused while the character
// walks. Created by PlayerControlledCharacter::CreateAbilityButtons, one per slot, and owned by
// that character (its ability functors); the button only points at it. Main thread.
#include "core/Functor.h"

class PlayerControlledCharacter;
class TileMap;

class CharacterAttackButtonFunctorn : public Functor
{
public:
    CharacterAttackButtonFunctorn(PlayerControlledCharacter* aCharacter, TileMap* aTileMap,
                                  int aAbilityIndex);

    // aValue is the character state the button asks for. False when the character walks or uses an
    // ability, or when an ability is to be selected from an empty slot.
    bool Execute(int aValue) override;

    PlayerControlledCharacter* myCharacter;
    TileMap* myTileMap;
    int myAbilityIndex;
};
