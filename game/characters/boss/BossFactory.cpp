#include "characters/boss/BossFactory.h"

BossFactory::BossFactory(GameContext* aContext) : myContext(aContext) {}

BossFactory::~BossFactory() {}
