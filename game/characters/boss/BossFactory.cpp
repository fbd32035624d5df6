#include "characters/boss/BossFactory.h"

#include "Warning.h"
#include "characters/boss/BufferTentacleCharacter.h"

BossFactory::BossFactory(GameContext* aContext) : myContext(aContext) {}

BossFactory::~BossFactory() {}

BufferTentacleCharacter* BossFactory::CreateBufferTentacle()
{
    return new BufferTentacleCharacter(myContext);
}

BossCharacter* BossFactory::CreateBoss(Scene&)
{
    platform::Warning("scene", "The boss scene is loaded without its boss: this build has no boss yet");
    return nullptr;
}
