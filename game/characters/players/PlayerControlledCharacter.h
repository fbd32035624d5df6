#pragma once
// Stand-in for the player-controlled character: a Character with the few fields the scene reads and
// writes of it (its index in the squad, the moonshine counter, the enemy-under-mouse and
// active-character flags). The player side's own module replaces it with the character that takes
// orders, walks, aims and uses abilities. Created by the characters loader, owned by the scene
// handler's player list. Main thread after loading.
#include "characters/Character.h"

class PlayerControlledCharacter : public Character
{
public:
    explicit PlayerControlledCharacter(GameContext* aContext);
    ~PlayerControlledCharacter() override;

    // In the dying state: once the death animation shows its last frame, the state becomes idle,
    // so the handler counts the character as dead for good.
    void EndDeathWhenShown();

    int myCharacterIndex;
    int myMoonshineCounter;
    bool myIsEnemyUnderMouse;
    bool myIsActiveCharacter;
};
