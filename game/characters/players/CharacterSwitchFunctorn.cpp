#include "characters/players/CharacterSwitchFunctorn.h"

#include "characters/players/SceneCharacterHandler.h"

CharacterSwitchFunctorn::CharacterSwitchFunctorn(SceneCharacterHandler* aSceneCharacterHandler)
    : mySceneCharacterHandler(aSceneCharacterHandler)
{
}

bool CharacterSwitchFunctorn::Execute(int aValue)
{
    mySceneCharacterHandler->SwitchCharacter(aValue);
    return true;
}
