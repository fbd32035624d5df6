#include "characters/Character.h"

Character::Character(GameContext* aContext) : GameObject(aContext) {}

Character::~Character() {}

bool Character::HasLineOfSight(const Vector2<float>& /*aPoint*/, TileMap& /*aTileMap*/)
{
    return true;
}
