#pragma once
// The callback of the three character portraits: makes the character of the portrait's index the
// selected one (SceneCharacterHandler::SwitchCharacter). Created and owned by the
// SceneCharacterHandler; the GUI hands the same functor to the three portraits, which only point
// at it. Main thread.
#include "core/Functor.h"

class SceneCharacterHandler;

class CharacterSwitchFunctorn : public Functor
{
public:
    explicit CharacterSwitchFunctorn(SceneCharacterHandler* aSceneCharacterHandler);

    // aValue is the character index; always true.
    bool Execute(int aValue) override;

    SceneCharacterHandler* mySceneCharacterHandler;
};
