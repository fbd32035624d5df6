// The scripted-event base: how a kind reads the type-50 protocol, the default update and the
// subscriptions that every kind keeps through the base's helpers.
#include "events/Event.h"
#include "ScriptWorld.h"
#include "events/PlayerCharacterPositionTrigger.h"
#include "events/TriggerChain.h"

#include <gtest/gtest.h>

using namespace scripttest;

using EventTest = ScriptTest;

namespace
{
// Counts the messages addressed to it.
class ProbeEvent : public Event
{
public:
    ProbeEvent(GameContext* aContext, const std::string& aEventId) : Event(aContext, nullptr, aEventId)
    {
        SubscribeTo(SCRIPTED_EVENT);
    }
    ~ProbeEvent() override { UnsubscribeFrom(SCRIPTED_EVENT); }

    bool ReceiveMessage(Message aMessage) override
    {
        myReceived += 1;
        myAddressed += IsAddressedToMe(aMessage) ? 1 : 0;
        return true;
    }

    void Finish() { myIsActive = false; }

    int myReceived = 0;
    int myAddressed = 0;
};
} // namespace

TEST_F(EventTest, AnEventAnswersToItsOwnIdByteForByte)
{
    ProbeEvent first(&myWorld.myContext, "gate");
    ProbeEvent second(&myWorld.myContext, "gate");
    ProbeEvent empty(&myWorld.myContext, "");
    Message textless(SCRIPTED_EVENT);
    textless.Set("action", "toggle");
    myWorld.Deliver({ScriptWorld::Scripted("gate"), ScriptWorld::Scripted("Gate"),
                     ScriptWorld::Scripted("gate "), ScriptWorld::Scripted(""), textless});
    // Every event sees every message; two with one id both react to it.
    EXPECT_EQ(first.myReceived, 5);
    EXPECT_EQ(first.myAddressed, 1);
    EXPECT_EQ(second.myAddressed, 1);
    // A missing id is not the empty id.
    EXPECT_EQ(empty.myAddressed, 1);
    // Every kind passes the message on.
    EXPECT_EQ(myWorld.TakeLines().size(), 5u);
}

TEST_F(EventTest, TheDefaultUpdateKeepsAnEventUntilItIsDone)
{
    ProbeEvent event(&myWorld.myContext, "gate");
    EXPECT_EQ(event.GetEventId(), "gate");
    EXPECT_TRUE(event.Update(0.016f));
    event.Render();
    event.Finish();
    EXPECT_FALSE(event.Update(0.016f));
}

TEST_F(EventTest, ReadTextAnswersTheEmptyTextForAMissingKey)
{
    Message message = ScriptWorld::Scripted("gate", "open");
    std::string text = "old";
    EXPECT_TRUE(Event::ReadText(message, "action", text));
    EXPECT_EQ(text, "open");
    EXPECT_FALSE(Event::ReadText(message, "missing", text));
    EXPECT_EQ(text, "");
}

TEST_F(EventTest, EventsLeaveTheirListsWhenDestroyedUnlessThePostOfficeIsLocked)
{
    PostList& scripted = myWorld.myPostMaster.myPostLists[SCRIPTED_EVENT];
    PostList& moved = myWorld.myPostMaster.myPostLists[PLAYER_CHARACTER_MOVED];
    for (bool locked : {false, true})
    {
        auto* chain = new TriggerChain(&myWorld.myContext, nullptr, "chain");
        auto* trigger = new PlayerCharacterPositionTrigger(&myWorld.myContext, nullptr, "trigger");
        EXPECT_TRUE(scripted.IsSubscribed(chain));
        EXPECT_TRUE(scripted.IsSubscribed(trigger));
        EXPECT_TRUE(moved.IsSubscribed(trigger));
        myWorld.myPostMaster.myIsLocked = locked;
        delete chain;
        delete trigger;
        myWorld.myPostMaster.myIsLocked = false;
        EXPECT_EQ(scripted.IsSubscribed(chain), locked);
        EXPECT_EQ(scripted.IsSubscribed(trigger), locked);
        EXPECT_EQ(moved.IsSubscribed(trigger), locked);
        // Whoever locked the post office clears the lists; here the test does.
        scripted.Unsubscribe(chain);
        scripted.Unsubscribe(trigger);
        moved.Unsubscribe(trigger);
    }
}
