#include "characters/enemies/SmallTentacles.h"

SmallTentacles::SmallTentacles(GameContext* aContext) : Character(aContext) {}

SmallTentacles::~SmallTentacles() {}
