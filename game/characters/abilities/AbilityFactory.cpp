#include "characters/abilities/AbilityFactory.h"

AbilityFactory::AbilityFactory(GameContext* aContext) : myContext(aContext) {}

AbilityFactory::~AbilityFactory() {}
