#include "characters/enemies/SmallTentacleHandler.h"

SmallTentacleHandler::SmallTentacleHandler(GameContext* aContext, GrowingArray<SmallTentacles*>& aTentacles)
    : myContext(aContext), myTentacles(aTentacles), myCurrentTentacle(0)
{
}

SmallTentacleHandler::~SmallTentacleHandler() {}

void SmallTentacleHandler::StartNewRound()
{
    myCurrentTentacle = 0;
}

bool SmallTentacleHandler::Update(const float& /*aDeltaTime*/, TileMap& /*aTileMap*/)
{
    return false;
}
