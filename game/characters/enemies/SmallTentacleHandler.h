#pragma once
// Runs the small tentacles on the enemies' side, one after the other once the ordinary enemies
// are done: StartNewRound readies each for its step (a tentacle that is up strikes, a resting
// one sinks), Update drives the current one until its step is over and then the next, and
// RelocateTentacle brings a sunken tentacle up on the nearest free tile that nobody can walk on
// next to its target. In the players' turn Update keeps every tentacle animating and turned
// towards its target. Its one setting, the search limit, comes from
// "Data\Scenes\scene_boss\SmallTentacleHandler.xml", read by every scene when it is built.
//
// A member of the scene handler, working on the scene handler's small-tentacle list, which it
// does not own. Built on the scene-loading thread; main thread afterwards.
#include "containers/GrowingArray.h"

#include <string>

class GameContext;
class SmallTentacles;
class TileMap;

class SmallTentacleHandler
{
public:
    static constexpr const char* SETTINGS_FILE = "Data\\Scenes\\scene_boss\\SmallTentacleHandler.xml";

    SmallTentacleHandler(GameContext* aContext, GrowingArray<SmallTentacles*>& aTentacles);
    virtual ~SmallTentacleHandler();

    SmallTentacleHandler(const SmallTentacleHandler&) = delete;
    SmallTentacleHandler& operator=(const SmallTentacleHandler&) = delete;

    // A missing file, element or attribute is fatal.
    void LoadSettings(const std::string& aPath);
    void StartNewRound();
    // True while a tentacle is still acting.
    bool Update(const float& aDeltaTime, TileMap& aTileMap);
    void RelocateTentacle(TileMap& aTileMap, SmallTentacles& aTentacle);

    GrowingArray<SmallTentacles*>& myTentacles;
    GameContext* myContext;
    int myCurrentIndex;
    int myMaxSearchIndex;

private:
    bool IsTakenByAnother(const SmallTentacles& aTentacle, int aTileIndex) const;
};
