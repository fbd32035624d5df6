/*
 * Stores the context and tile map without taking ownership; updating and drawing do nothing.
 */
#include "scene/objects/AnimationHandler.h"

AnimationHandler::AnimationHandler(GameContext* aContext, TileMap* aTileMap)
    : myContext(aContext), myTileMap(aTileMap)
{
}

AnimationHandler::~AnimationHandler() {}

void AnimationHandler::Update(const float& /*aDeltaTime*/) {}

void AnimationHandler::Render() {}
