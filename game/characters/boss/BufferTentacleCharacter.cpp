#include "characters/boss/BufferTentacleCharacter.h"

BufferTentacleCharacter::BufferTentacleCharacter(GameContext* aContext) : Character(aContext) {}

BufferTentacleCharacter::~BufferTentacleCharacter() {}
