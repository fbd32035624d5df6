// The end-of-scene conditions: fulfilled by an end-condition message or a scripted event naming
// them, the scene ends with the first report after which all have been reported.
#include "events/EndSceneConditions.h"
#include "ScriptWorld.h"

#include <gtest/gtest.h>

using namespace scripttest;

using EndSceneConditionsTest = ScriptTest;

namespace
{
// The key must match what the conditions read: a message of this type without it fulfils nothing
// and is stopped, as a later test shows.
Message EndCondition(const std::string& aId)
{
    Message message(END_SCENE_CONDITION);
    message.Set("end_scene_condition", aId);
    return message;
}
} // namespace

TEST_F(EndSceneConditionsTest, EitherKindOfReportFulfilsACondition)
{
    struct Case
    {
        const char* myName;
        std::vector<Message> myReports;
        bool myEnds;
    };
    // Reports may come in any order and in either message type, but both registered ids are
    // needed. In "one reported twice" the second boss_dead adds nothing, so turns_passed is still
    // open and the scene goes on.
    const Case cases[] = {
        {"both by end-condition", {EndCondition("boss_dead"), EndCondition("turns_passed")}, true},
        {"both by scripted event",
         {ScriptWorld::Scripted("turns_passed"), ScriptWorld::Scripted("boss_dead")},
         true},
        {"one of each", {ScriptWorld::Scripted("boss_dead", "toggle"), EndCondition("turns_passed")}, true},
        {"one reported twice", {EndCondition("boss_dead"), ScriptWorld::Scripted("boss_dead")}, false},
        {"other letter case", {EndCondition("Boss_dead"), EndCondition("turns_passed")}, false},
        {"unregistered ids",
         {EndCondition("x"), ScriptWorld::Scripted("y"), EndCondition("turns_passed")},
         false},
    };
    for (const Case& c : cases)
    {
        // Each case needs a new object, since one that has ended stays ended. It is destroyed at
        // the end of the pass through the loop, so it does not hear the next case's reports.
        EndSceneConditions conditions(&myWorld.myContext);
        conditions.AddCondition("turns_passed");
        conditions.AddCondition("boss_dead");
        myWorld.Deliver(c.myReports);
        EXPECT_EQ(conditions.myIsRunning, !c.myEnds) << c.myName;
    }
}

TEST_F(EndSceneConditionsTest, TheSceneEndsOnTheTurnLimitAfterTheBossDiedEarlier)
{
    // The boss dies in round 2 and is reported every frame from then on; the turn limit is 5,
    // reported when the fifth enemies' side starts. Three frames a round.
    EndSceneConditions conditions(&myWorld.myContext);
    conditions.AddCondition("turns_passed");
    conditions.AddCondition("boss_dead");
    const int turnLimit = 5;
    int endedInRound = 0;
    // The loop runs past the limit of 5 so that an end one or two rounds late shows up as 6 or 7,
    // while 0 means that the scene never ended.
    for (int round = 1; round <= 7 && endedInRound == 0; ++round)
    {
        for (int frame = 0; frame < 3; ++frame)
        {
            std::vector<Message> messages;
            if (frame == 0)
            {
                // This scripted event has no event id, as it only announces the round; it must not
                // count as a report.
                Message newRound(SCRIPTED_EVENT);
                newRound.Set("new-round", round);
                messages.push_back(newRound);
                // The turn limit is reported in one frame only, while boss_dead comes again in
                // each frame from round 2 on. In round 5, frame 0, turns_passed is therefore the
                // last open condition, and the scene must end in that very delivery.
                if (round == turnLimit)
                {
                    messages.push_back(EndCondition("turns_passed"));
                }
            }
            if (round >= 2)
            {
                messages.push_back(EndCondition("boss_dead"));
            }
            myWorld.Deliver(messages);
            // Checked after every delivery, so that the frame of the end is known as well as the
            // round.
            if (!conditions.myIsRunning)
            {
                endedInRound = round;
                EXPECT_EQ(frame, 0);
                break;
            }
        }
    }
    EXPECT_EQ(endedInRound, turnLimit);
    // It never runs again.
    conditions.AddCondition("late");
    myWorld.Deliver({EndCondition("late")});
    EXPECT_FALSE(conditions.myIsRunning);
}

TEST_F(EndSceneConditionsTest, AConditionNeverReportedOrNoConditionAtAllNeverEndsTheScene)
{
    EndSceneConditions none(&myWorld.myContext);
    EndSceneConditions never(&myWorld.myContext);
    never.AddCondition("boss_dead");
    for (int frame = 0; frame < 10; ++frame)
    {
        // Neither id is registered with either object. The one without conditions must not take
        // "nothing left to wait for" as a reason to end.
        myWorld.Deliver({EndCondition("turns_passed"), ScriptWorld::Scripted("start_event", "toggle")});
    }
    EXPECT_TRUE(none.myIsRunning);
    EXPECT_TRUE(never.myIsRunning);
}

TEST_F(EndSceneConditionsTest, AnEndConditionMessageWithoutItsKeyIsKeptFromTheRest)
{
    EndSceneConditions conditions(&myWorld.myContext);
    conditions.AddCondition("boss_dead");
    // The return value decides whether later subscribers get the message: false holds it back,
    // true passes it on. Only an end-condition message without its key is held back; an unknown id
    // and a scripted event without an id go through.
    EXPECT_FALSE(conditions.ReceiveMessage(Message(END_SCENE_CONDITION)));
    EXPECT_TRUE(conditions.ReceiveMessage(EndCondition("other")));
    EXPECT_TRUE(conditions.ReceiveMessage(Message(SCRIPTED_EVENT)));
    EXPECT_TRUE(conditions.myIsRunning);
    // Delivered, the recorder after it never sees it.
    myWorld.Deliver({Message(END_SCENE_CONDITION)});
    EXPECT_TRUE(myWorld.TakeLines().empty());
}

TEST_F(EndSceneConditionsTest, AConditionIdRegisteredTwiceIsFatal)
{
    EndSceneConditions conditions(&myWorld.myContext);
    conditions.AddCondition("boss_dead");
    // The death check runs in a child process, so the failed second registration does not change
    // this test's own object.
    EXPECT_DEATH(conditions.AddCondition("boss_dead"), "Tried to add the same EndSceneConditionID twice.");
}

TEST_F(EndSceneConditionsTest, EndConditionsLeaveTheListsWhenDestroyedUnlessThePostOfficeIsLocked)
{
    for (bool locked : {false, true})
    {
        auto* conditions = new EndSceneConditions(&myWorld.myContext);
        EXPECT_TRUE(myWorld.myPostMaster.myPostLists[END_SCENE_CONDITION].IsSubscribed(conditions));
        EXPECT_TRUE(myWorld.myPostMaster.myPostLists[SCRIPTED_EVENT].IsSubscribed(conditions));
        // With the lock set, the destructor leaves both subscriptions in place, so the lists still
        // name a deleted object. Nothing may be delivered until the Unsubscribe calls below have
        // run.
        myWorld.myPostMaster.myIsLocked = locked;
        delete conditions;
        myWorld.myPostMaster.myIsLocked = false;
        EXPECT_EQ(myWorld.myPostMaster.myPostLists[END_SCENE_CONDITION].IsSubscribed(conditions), locked);
        EXPECT_EQ(myWorld.myPostMaster.myPostLists[SCRIPTED_EVENT].IsSubscribed(conditions), locked);
        // The loading thread's owner clears the lists itself; here the test does.
        myWorld.myPostMaster.myPostLists[END_SCENE_CONDITION].Unsubscribe(conditions);
        myWorld.myPostMaster.myPostLists[SCRIPTED_EVENT].Unsubscribe(conditions);
    }
}
