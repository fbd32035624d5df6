#include "characters/boss/BossFactory.h"

#include "characters/boss/BufferTentacleCharacter.h"

BossFactory::BossFactory(GameContext* aContext) : myContext(aContext) {}

BossFactory::~BossFactory() {}

BufferTentacleCharacter* BossFactory::CreateBufferTentacle()
{
    return new BufferTentacleCharacter(myContext);
}
