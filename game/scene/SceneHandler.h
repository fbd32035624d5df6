#pragma once
// The scene's inventory: one list per kind of thing that lives on the map. For now it holds only
// the lists that the characters read while they aim (the enemies, the destroyable objects,
// the small and buffer tentacles) and the address of the scene's boss; the rest of the lists, the
// per-frame passes and the messages come with the scene module. A member of the Scene, main
// thread; the loaders fill the lists on the scene-loading thread.
#include "containers/GrowingArray.h"

class BossCharacter;
class BufferTentacleCharacter;
class Character;
class DestroyableObject;
class GameContext;
class SmallTentacles;
class TileMap;

class SceneHandler
{
public:
    // aBoss is the address of the scene's boss member, null in scenes without one.
    SceneHandler(GameContext* aContext, TileMap* aTileMap, BossCharacter** aBoss);
    virtual ~SceneHandler();

    SceneHandler(const SceneHandler&) = delete;
    SceneHandler& operator=(const SceneHandler&) = delete;

    // The scene's boss, or null.
    BossCharacter* GetBoss() const;

    GameContext* myContext;
    TileMap* myTileMap;
    GrowingArray<Character*> myEnemies;
    GrowingArray<DestroyableObject*> myDestroyableObjects;
    GrowingArray<SmallTentacles*> mySmallTentacles;
    GrowingArray<BufferTentacleCharacter*> myBufferTentacles;
    BossCharacter** myBoss;
};
