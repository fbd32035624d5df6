#pragma once
// The boss of the last scene. For now it is only the Character it is built on; its generators,
// its footprint and its death come with the boss module. Owned by the scene; main thread.
#include "characters/Character.h"

class BossCharacter : public Character
{
public:
    explicit BossCharacter(GameContext* aContext);
    ~BossCharacter() override;
};
