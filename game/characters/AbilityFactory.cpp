/*
 * Stores the game context it is given, without owning it.
 */
#include "AbilityFactory.h"

AbilityFactory::AbilityFactory(GameContext* aContext) : myContext(aContext) {}

AbilityFactory::~AbilityFactory() {}
