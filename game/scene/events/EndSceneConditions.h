#pragma once
// The conditions that win a scene: the ids of the scene's end-conditions file, each with a
// fulfilled flag. A condition is fulfilled by an END_SCENE_CONDITION message naming it (the turn
// limit, the zone and boss checks, a spawner run dry) or by any SCRIPTED_EVENT whose "event-id" is
// that id, so a level's script can end the scene. Once every registered condition has been
// reported, myIsRunning turns false for good and the Scene ends in that frame. A scene with no
// condition never ends this way. Created and filled by the scene loader on its loading thread
// while the post office is locked, owned by the Scene; messages arrive on the main thread only.
#include "messaging/Subscriber.h"

#include <map>
#include <string>

class GameContext;

class EndSceneConditions : public Subscriber
{
public:
    explicit EndSceneConditions(GameContext* aContext);
    ~EndSceneConditions() override;

    EndSceneConditions(const EndSceneConditions&) = delete;
    EndSceneConditions& operator=(const EndSceneConditions&) = delete;

    // An id registered twice is fatal.
    void AddCondition(const std::string& aId);
    // A type-42 message without "end_scene_condition" is answered with false; everything else true.
    bool ReceiveMessage(Message aMessage) override;

    // Whether aId is one of the conditions; for the events file's reference check.
    bool HasCondition(const std::string& aId) const { return myConditions.count(aId) > 0; }

    // Read by the Scene every frame.
    bool myIsRunning;

private:
    void CountReport(const std::string& aId);
    void CheckAllFulfilled();

    GameContext* myContext;
    std::map<std::string, bool> myConditions;
    int myConditionCount;
    int myReportCount;
};
