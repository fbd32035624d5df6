#include "characters/boss/BufferTentacleCharacter.h"

BufferTentacleCharacter::BufferTentacleCharacter(GameContext* aContext) : Character(aContext), myAIState(0) {}

BufferTentacleCharacter::~BufferTentacleCharacter() {}

bool BufferTentacleCharacter::UpdateAI(const float& /*aDeltaTime*/, TileMap& /*aTileMap*/, bool& aDone)
{
    aDone = true;
    return true;
}

bool BufferTentacleCharacter::HitAtTile(const Vector2<int>& /*aColRow*/)
{
    return false;
}

void BufferTentacleCharacter::ReleaseBlockedTiles(TileMap& /*aTileMap*/) {}
