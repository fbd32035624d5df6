#pragma once
// What the scripted-event tests run on: a real post office and state stack in a game context, and
// a recording subscriber that writes down, after the events have had their turn, every message of
// the script's types as one line of text:
//   50  "event-id/action" (a missing key shows as "-"), or "new-round=N" for the turn cycle's
//   27  "moved:N"
//   37  "failed:KEY" or "succeeded:KEY"
//   38  "text:KEY=NEW-STRING"
//   42  "end:ID"
#include "containers/Stack.h"
#include "core/GameContext.h"
#include "core/State.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "messaging/Subscriber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scripttest
{
using Lines = std::vector<std::string>;

class ScriptRecorder : public Subscriber
{
public:
    static constexpr int TYPES[] = {SCRIPTED_EVENT, PLAYER_CHARACTER_MOVED, SECONDARY_OBJECTIVE_STATUS,
                                    CHANGE_OBJECTIVE_TEXT, END_SCENE_CONDITION};

    explicit ScriptRecorder(PostMaster& aPostMaster) : myPostMaster(aPostMaster)
    {
        // After every scripted event (priority 8), so a message that fires an event is written
        // down before the messages the event raises.
        for (int type : TYPES)
        {
            myPostMaster.myPostLists[type].Subscribe(this, 9);
        }
    }

    ~ScriptRecorder() override
    {
        for (int type : TYPES)
        {
            myPostMaster.myPostLists[type].Unsubscribe(this);
        }
    }

    bool ReceiveMessage(Message aMessage) override
    {
        myLines.push_back(Describe(aMessage));
        return true;
    }

    static std::string Text(const Message& aMessage, const std::string& aKey)
    {
        std::string text = "-";
        aMessage.TryGet(aKey, text);
        return text;
    }

    static std::string Describe(const Message& aMessage)
    {
        int number = 0;
        bool flag = false;
        switch (aMessage.myType)
        {
        case SCRIPTED_EVENT:
            if (aMessage.TryGet("new-round", number))
            {
                return "new-round=" + std::to_string(number);
            }
            return Text(aMessage, "event-id") + "/" + Text(aMessage, "action");
        case PLAYER_CHARACTER_MOVED:
            return "moved:" + (aMessage.TryGet("tile-index", number) ? std::to_string(number) : "-");
        case SECONDARY_OBJECTIVE_STATUS:
        {
            bool failed = false;
            aMessage.TryGet("secondary-objective-status-failed", failed);
            aMessage.TryGet("secondary-objective-status-success", flag);
            return std::string(failed && !flag   ? "failed:"
                               : !failed && flag ? "succeeded:"
                                                 : "both?:") +
                   Text(aMessage, "key-id");
        }
        case CHANGE_OBJECTIVE_TEXT:
            return "text:" + Text(aMessage, "key-id") + "=" + Text(aMessage, "new-string") +
                   (Text(aMessage, "action") == "change-text" ? "" : " (no change-text)");
        case END_SCENE_CONDITION:
            return "end:" + Text(aMessage, "end_scene_condition");
        default:
            return "type " + std::to_string(aMessage.myType);
        }
    }

    PostMaster& myPostMaster;
    Lines myLines;
};

// The context an event is built with. Events only reach the post office and the state stack.
class ScriptWorld
{
public:
    ScriptWorld()
        : myContext(&myStates, &myPostMaster, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
          myRecorder(myPostMaster)
    {
    }

    ~ScriptWorld()
    {
        while (myStates.myTop > 0)
        {
            delete myStates.Pop();
        }
    }

    static Message Scripted(const std::string& aEventId, const std::string& aAction = "")
    {
        Message message(SCRIPTED_EVENT);
        message.Set("event-id", aEventId);
        if (!aAction.empty())
        {
            message.Set("action", aAction);
        }
        return message;
    }

    void Post(const Message& aMessage) { myPostMaster.Post(aMessage); }

    // One frame's delivery pass of the given messages.
    void Deliver(const std::vector<Message>& aMessages)
    {
        for (const Message& message : aMessages)
        {
            myPostMaster.Post(message);
        }
        myPostMaster.DeliverMessages();
    }

    // Raises the event id in a pass of its own and answers what that pass recorded.
    Lines Raise(const std::string& aEventId, const std::string& aAction = "")
    {
        myRecorder.myLines.clear();
        Deliver({Scripted(aEventId, aAction)});
        return TakeLines();
    }

    Lines TakeLines()
    {
        Lines lines;
        lines.swap(myRecorder.myLines);
        return lines;
    }

    Stack<State*> myStates;
    PostMaster myPostMaster;
    GameContext myContext;
    ScriptRecorder myRecorder;
};

// Death tests run the test body again in a fresh process, so the threads of the suite cannot
// hold a lock the child needs.
class ScriptTest : public ::testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    ScriptWorld myWorld;
};
} // namespace scripttest
