/*
 * Prepares the lists and looks the boss up on demand.
 */
#include "scene/SceneHandler.h"

SceneHandler::SceneHandler(GameContext* aContext, TileMap* aTileMap, BossCharacter** aBoss)
    : myContext(aContext), myTileMap(aTileMap), myBoss(aBoss)
{
    myEnemies.Init(10, 10);
    myDestroyableObjects.Init(10, 10);
    mySmallTentacles.Init(10, 10);
    myBufferTentacles.Init(10, 10);
}

SceneHandler::~SceneHandler() {}

BossCharacter* SceneHandler::GetBoss() const
{
    // Read anew at each call, so a boss assigned after construction is found.
    return myBoss != nullptr ? *myBoss : nullptr;
}
