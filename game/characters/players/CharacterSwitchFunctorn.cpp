/*
 * Passes the clicked index on without a range check, through a bare pointer that the handler must
 * outlive.
 */
#include "players/CharacterSwitchFunctorn.h"

#include "players/SceneCharacterHandler.h"

CharacterSwitchFunctorn::CharacterSwitchFunctorn(SceneCharacterHandler* aSceneCharacterHandler)
    : mySceneCharacterHandler(aSceneCharacterHandler)
{
}

bool CharacterSwitchFunctorn::Execute(int aValue)
{
    mySceneCharacterHandler->SwitchCharacter(aValue);
    return true;
}
