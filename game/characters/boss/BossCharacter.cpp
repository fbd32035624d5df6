#include "characters/boss/BossCharacter.h"

BossCharacter::BossCharacter(GameContext* aContext) : Character(aContext) {}

BossCharacter::~BossCharacter() {}
