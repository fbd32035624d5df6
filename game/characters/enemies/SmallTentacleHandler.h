#pragma once
// Stand-in for the driver of the small tentacles on the enemies' side: it is told when a new round
// starts and is asked every frame whether a tentacle is still acting; none acts yet. The tentacle
// module replaces it. A member of the scene handler, working on the scene handler's small tentacle
// list, which it does not own. Main thread.
#include "containers/GrowingArray.h"

class GameContext;
class SmallTentacles;
class TileMap;

class SmallTentacleHandler
{
public:
    SmallTentacleHandler(GameContext* aContext, GrowingArray<SmallTentacles*>& aTentacles);
    virtual ~SmallTentacleHandler();

    SmallTentacleHandler(const SmallTentacleHandler&) = delete;
    SmallTentacleHandler& operator=(const SmallTentacleHandler&) = delete;

    void StartNewRound();
    // True while a tentacle is still acting.
    bool Update(const float& aDeltaTime, TileMap& aTileMap);

    GameContext* myContext;
    GrowingArray<SmallTentacles*>& myTentacles;
    int myCurrentTentacle;
};
