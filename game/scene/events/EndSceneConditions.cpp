/*
 * Tallies reports against a map of condition ids and clears myIsRunning once none is outstanding.
 * Two message types feed one path: ReceiveMessage extracts the id, CountReport sets its flag and
 * CheckAllFulfilled scans the flags. AddCondition has to come before the reports, because an id
 * that is unknown when it is reported is dropped.
 */
#include "events/EndSceneConditions.h"

#include "FatalError.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

EndSceneConditions::EndSceneConditions(GameContext* aContext)
    : myIsRunning(true), myContext(aContext), myConditionCount(0), myReportCount(0)
{
    myContext->myPostMaster->myPostLists[END_SCENE_CONDITION].Subscribe(this, 8);
    myContext->myPostMaster->myPostLists[SCRIPTED_EVENT].Subscribe(this, 8);
}

EndSceneConditions::~EndSceneConditions()
{
    if (!myContext->myPostMaster->myIsLocked.load(std::memory_order_acquire))
    {
        myContext->myPostMaster->myPostLists[END_SCENE_CONDITION].Unsubscribe(this);
        myContext->myPostMaster->myPostLists[SCRIPTED_EVENT].Unsubscribe(this);
    }
}

void EndSceneConditions::AddCondition(const std::string& aId)
{
    if (myConditions.count(aId) > 0)
    {
        FatalError("Tried to add the same EndSceneConditionID twice.");
    }
    myConditions[aId] = false;
    ++myConditionCount;
}

bool EndSceneConditions::ReceiveMessage(Message aMessage)
{
    std::string id;
    if (aMessage.myType == END_SCENE_CONDITION)
    {
        if (!Message::TryGet<std::string>(aMessage, "end_scene_condition", "", id))
        {
            return false;
        }
        CountReport(id);
    }
    else if (aMessage.myType == SCRIPTED_EVENT && Message::TryGet<std::string>(aMessage, "event-id", "", id))
    {
        CountReport(id);
    }
    return true;
}

void EndSceneConditions::CountReport(const std::string& aId)
{
    auto found = myConditions.find(aId);
    // Scripted events that have nothing to do with winning pass through here as well, so an
    // unknown id is normal and must not raise the count.
    if (found == myConditions.end())
    {
        return;
    }
    found->second = true;
    ++myReportCount;
    // Repeated reports count too, so reaching the total only triggers the scan. With conditions A
    // and B, the reports A, A give 2 but the scan still finds B unset; a later B gives 3 and ends
    // the scene, which is why the test is not for equality.
    if (myReportCount >= myConditionCount)
    {
        CheckAllFulfilled();
    }
}

void EndSceneConditions::CheckAllFulfilled()
{
    for (const auto& condition : myConditions)
    {
        if (!condition.second)
        {
            return;
        }
    }
    myIsRunning = false;
}
