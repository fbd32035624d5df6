#pragma once
// Stand-in for the tentacle spawner of a level's script: a stock of small tentacles, one of which
// comes into play at each start of the enemies' side. The spawner module replaces it. Owned by the
// scene handler's tentacle spawner list, with the tentacles still in stock. Main thread after
// loading.
#include "containers/GrowingArray.h"

#include <string>

class GameContext;
class SceneHandler;
class SmallTentacles;
class TileMap;

class HentaiSpawner
{
public:
    HentaiSpawner(GameContext* aContext, SceneHandler* aSceneHandler, const float& aSpawnRatio,
                  const std::string& aEventId);
    virtual ~HentaiSpawner();

    HentaiSpawner(const HentaiSpawner&) = delete;
    HentaiSpawner& operator=(const HentaiSpawner&) = delete;

    // Moves the last tentacle of the stock into aTargets; always true.
    bool Update(GrowingArray<SmallTentacles*>& aTargets, TileMap& aTileMap);

    GameContext* myContext;
    SceneHandler* mySceneHandler;
    float mySpawnRatio;
    std::string myEventId;
    GrowingArray<SmallTentacles*> myStock;
};
