/*
 * Checks how a list of subscribers passes one message round: lower priorities first, ties in
 * subscription order, until a receiver answers false. Recorder writes each receive into a log
 * owned by the test, so comparing whole logs fixes both the order and the number of calls. The
 * later tests alter the list from inside a receive through myAction: a removal counts at once,
 * even for the send in progress, while an addition waits for the next send.
 */
#include "messaging/PostList.h"
#include "messaging/Subscriber.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Writes its name into a shared log on every message and answers as told; an optional action runs
// inside the receive, as a receiver that subscribes, unsubscribes or deletes others would.
class Recorder : public Subscriber
{
public:
    Recorder(std::string aName, std::vector<std::string>& aLog, bool aAnswer = true)
        : myName(std::move(aName)), myLog(aLog), myAnswer(aAnswer)
    {
    }

    // The name is logged before the action runs, so whatever a nested send logs comes after its
    // cause. The message is taken by value, so an action edits this receiver's copy.
    bool ReceiveMessage(Message aMessage) override
    {
        std::string tag;
        aMessage.TryGet("tag", tag);
        myLog.push_back(tag.empty() ? myName : myName + ":" + tag);
        if (myAction)
        {
            myAction(aMessage);
        }
        return myAnswer;
    }

    std::string myName;
    // A reference, so the log must outlive the recorder.
    std::vector<std::string>& myLog;
    bool myAnswer;
    std::function<void(Message&)> myAction;
};

Message Tagged(const std::string& aTag)
{
    Message message(SCRIPTED_EVENT);
    message.Set("tag", aTag);
    return message;
}

using Log = std::vector<std::string>;
} // namespace

TEST(PostList, NullSubscriberStops)
{
    PostList list;
    EXPECT_DEATH(list.Subscribe(nullptr, 8), "Subscriber is NULL");
}

TEST(PostList, LowerPriorityFirstAndEqualPrioritiesInSubscriptionOrder)
{
    Log log;
    Recorder a("A", log), b("B", log), c("C", log), d("D", log), e("E", log);
    PostList list;
    list.Subscribe(&a, 8);
    list.Subscribe(&b, 8);
    list.Subscribe(&c, 6);
    list.Subscribe(&d, 1);
    // Without a priority, E lands behind the entries with 8. As it is also subscribed last, this
    // shows a default of 8 or more, not which.
    list.Subscribe(&e);
    list.Send(Message(MOUSE_CLICK));
    EXPECT_EQ((Log{"D", "C", "A", "B", "E"}), log);
}

TEST(PostList, EqualPrioritiesKeepSubscriptionOrderInLongLists)
{
    Log log;
    std::vector<std::unique_ptr<Recorder>> recorders;
    PostList list;
    Log expected;
    // Some sort algorithms keep ties in order just for short lists, so a handful of entries would
    // prove little; hence a hundred with equal priority.
    for (int i = 0; i < 100; ++i)
    {
        recorders.push_back(std::make_unique<Recorder>(std::to_string(i), log));
        list.Subscribe(recorders.back().get(), 8);
        expected.push_back(std::to_string(i));
    }
    list.Send(Message(SCRIPTED_EVENT));
    EXPECT_EQ(expected, log);
}

TEST(PostList, FalseKeepsTheMessageFromTheRest)
{
    Log log;
    Recorder pause("pause", log, false), scene("scene", log);
    PostList list;
    list.Subscribe(&scene, 8);
    // Subscribed second but first in line, as 4 is below 8; its false answer then keeps the
    // message from scene.
    list.Subscribe(&pause, 4);
    list.Send(Message(MOUSE_CLICK));
    EXPECT_EQ((Log{"pause"}), log);
}

TEST(PostList, UnsubscribeMovesTheLastEntryIntoTheGap)
{
    Log log;
    Recorder a("A", log), b("B", log), c("C", log), d("D", log), stranger("X", log);
    PostList list;
    for (Recorder* r : {&a, &b, &c, &d})
    {
        list.Subscribe(r, 8);
    }
    list.Unsubscribe(&stranger);
    // A B C D becomes A D C: the last entry fills the gap, and sorting by priority must leave
    // these equal entries as they stand. The stranger removed just before was not subscribed,
    // which has no effect.
    list.Unsubscribe(&b);
    list.Send(Message(SCRIPTED_EVENT));
    EXPECT_EQ((Log{"A", "D", "C"}), log);
    EXPECT_FALSE(list.IsSubscribed(&b));
    EXPECT_EQ(3, list.Count());
}

TEST(PostList, SubscribingTwiceGivesTwoEntriesAndUnsubscribeRemovesBoth)
{
    Log log;
    Recorder a("A", log), b("B", log);
    PostList list;
    list.Subscribe(&a, 8);
    list.Subscribe(&b, 8);
    // The same subscriber sits in the list with priorities 3 and 8, so one send reaches it twice,
    // both times ahead of B. A single Unsubscribe must clear both entries.
    list.Subscribe(&a, 3);
    list.Send(Message(SCRIPTED_EVENT));
    EXPECT_EQ((Log{"A", "A", "B"}), log);
    list.Unsubscribe(&a);
    EXPECT_EQ(1, list.Count());
    log.clear();
    list.Send(Message(SCRIPTED_EVENT));
    EXPECT_EQ((Log{"B"}), log);
}

TEST(PostList, EveryReceiverGetsItsOwnCopy)
{
    Log log;
    Recorder first("first", log), second("second", log);
    first.myAction = [](Message& aMessage) { aMessage.Set("tag", "changed"); };
    PostList list;
    list.Subscribe(&first, 1);
    list.Subscribe(&second, 2);
    // The first receiver overwrites the tag after logging it, and the second must still see
    // "original".
    list.Send(Tagged("original"));
    EXPECT_EQ((Log{"first:original", "second:original"}), log);
}

TEST(PostList, ReceiversMayUnsubscribeThemselvesAndDeleteOthersDuringASend)
{
    Log log;
    PostList list;
    Recorder a("A", log), b("B", log), d("D", log);
    auto c = std::make_unique<Recorder>("C", log);
    // B leaves and destroys C, which unsubscribes in its destructor as every subscriber does.
    b.myAction = [&](Message&)
    {
        list.Unsubscribe(&b);
        list.Unsubscribe(c.get());
        c.reset();
    };
    for (Recorder* r : {&a, &b, c.get(), &d})
    {
        list.Subscribe(r, 8);
    }
    list.Send(Message(SCRIPTED_EVENT));
    EXPECT_EQ((Log{"A", "B", "D"}), log);
    // A and D remain. D was reached in the same send although two entries before it had gone.
    EXPECT_EQ(2, list.Count());
    log.clear();
    list.Send(Message(SCRIPTED_EVENT));
    EXPECT_EQ((Log{"A", "D"}), log);
}

TEST(PostList, SubscriptionsMadeDuringASendStartWithTheNextSend)
{
    Log log;
    PostList list;
    Recorder a("A", log), late("late", log), early("early", log);
    bool subscribed = false;
    a.myAction = [&](Message&)
    {
        // Without this guard the second send would subscribe both again.
        if (!subscribed)
        {
            subscribed = true;
            list.Subscribe(&late, 8);
            list.Subscribe(&early, 1);
        }
    };
    list.Subscribe(&a, 8);
    EXPECT_EQ(1, list.Count());
    list.Send(Message(SCRIPTED_EVENT));
    EXPECT_EQ((Log{"A"}), log);
    // Both count as subscribed once the send has ended, though neither got the message. In the
    // next send early, with priority 1, goes ahead of A.
    EXPECT_EQ(3, list.Count());
    EXPECT_TRUE(list.IsSubscribed(&late));
    log.clear();
    list.Send(Message(SCRIPTED_EVENT));
    EXPECT_EQ((Log{"early", "A", "late"}), log);
}

TEST(PostList, SubscribedAndUnsubscribedWithinOneSendLeavesNoEntry)
{
    Log log;
    PostList list;
    Recorder a("A", log), passing("passing", log);
    a.myAction = [&](Message&)
    {
        list.Subscribe(&passing, 8);
        // The subscription is still waiting at this point, so Unsubscribe has to cancel waiting
        // entries too, or it would appear after the send.
        list.Unsubscribe(&passing);
    };
    list.Subscribe(&a, 8);
    list.Send(Message(SCRIPTED_EVENT));
    EXPECT_FALSE(list.IsSubscribed(&passing));
    EXPECT_EQ(1, list.Count());
}

TEST(PostList, ASendInsideASendOfTheSameList)
{
    Log log;
    PostList list;
    Recorder a("A", log), b("B", log), c("C", log);
    bool inner = false;
    a.myAction = [&](Message&)
    {
        if (!inner)
        {
            // Set before the nested send, which reaches A again and would otherwise recurse
            // without end.
            inner = true;
            list.Unsubscribe(&c);
            list.Send(Tagged("inner"));
        }
    };
    for (Recorder* r : {&a, &b, &c})
    {
        list.Subscribe(r, 8);
    }
    list.Send(Tagged("outer"));
    // The inner send runs to its end before the outer one reaches B. C gets neither message,
    // although it was subscribed when the outer send began.
    EXPECT_EQ((Log{"A:outer", "A:inner", "B:inner", "B:outer"}), log);
    EXPECT_EQ(2, list.Count());
}
