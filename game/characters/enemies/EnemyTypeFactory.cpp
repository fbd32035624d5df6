#include "characters/enemies/EnemyTypeFactory.h"

EnemyTypeFactory::EnemyTypeFactory(GameContext* aContext) : myContext(aContext) {}

EnemyTypeFactory::~EnemyTypeFactory() {}
