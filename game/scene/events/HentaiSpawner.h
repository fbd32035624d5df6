#pragma once
// The tentacle spawner of the boss scene: a stock of small tentacles that the events loader built,
// one of which comes into play each time the enemies' side starts. The release moves the last
// tentacle of the stock (so the tentacles come in the reverse of their file order) into the scene
// handler's small-tentacle list, where the small tentacle handler drives it and brings it onto the
// map. The spawner marks no tile on release: a tentacle out of the stock has no tile of its own yet
// (it still carries the index it was built with), and its handler marks the tile it places it on.
// Its ratio and event id are kept as the file gives them; neither governs the release.
//
// Owned by the scene handler's tentacle spawner list, with the tentacles still in stock; subscribes
// to nothing. Built on the scene-loading thread; main thread afterwards.
#include "containers/GrowingArray.h"
#include "messaging/Subscriber.h"

#include <string>

class GameContext;
class SceneHandler;
class SmallTentacles;
class TileMap;

class HentaiSpawner : public Subscriber
{
public:
    HentaiSpawner(GameContext* aContext, SceneHandler* aSceneHandler, const float& aSpawnRatio,
                  const std::string& aEventId);
    // Deletes the tentacles still in stock.
    ~HentaiSpawner() override;

    HentaiSpawner(const HentaiSpawner&) = delete;
    HentaiSpawner& operator=(const HentaiSpawner&) = delete;

    // Ignores everything; true.
    bool ReceiveMessage(Message aMessage) override;
    // Moves the last tentacle of the stock into aTargets; always true.
    bool Update(GrowingArray<SmallTentacles*>& aTargets, TileMap& aTileMap);

    // The stock, in the order the loader appended it; owned.
    GrowingArray<SmallTentacles*> myPendingTentacles;
    SceneHandler* mySceneHandler;
    GameContext* myContext;
    std::string myEventId;
    float mySpawnRatio;
};
