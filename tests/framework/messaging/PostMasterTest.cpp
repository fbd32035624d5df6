/*
 * Tests the queue in front of the subscriber lists: Post stores a message, and DeliverMessages
 * later hands the stored ones, oldest first, to the list in myPostLists that matches their type.
 * Setting myIsLocked holds delivery back while posting goes on. Several tests act from inside a
 * receive, where posting, clearing or delivering changes the very queue being worked through. The
 * log lines, "name:tag", show which receiver got which message and whether its data was still
 * there. The last test posts and subscribes from a second thread while the lock flag is set.
 */
#include "messaging/PostMaster.h"
#include "messaging/Subscriber.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Logs "name:tag" for every message and answers as told; the action runs inside the receive.
class Recorder : public Subscriber
{
public:
    Recorder(std::string aName, Log& aLog, bool aAnswer = true)
        : myName(std::move(aName)), myLog(aLog), myAnswer(aAnswer)
    {
    }

    bool ReceiveMessage(Message aMessage) override
    {
        // TryGet leaves this dash alone when the message has no tag, so a message whose data has
        // been cleared is logged as "name:-".
        std::string tag = "-";
        aMessage.TryGet("tag", tag);
        myLog.push_back(myName + ":" + tag);
        if (myAction)
        {
            myAction(aMessage);
        }
        return myAnswer;
    }

    std::string myName;
    Log& myLog;
    bool myAnswer;
    std::function<void(Message&)> myAction;
};

// Returns a copy, so an action can go on using the tag after it has cleared or delivered the
// queue. Without a tag the result is empty.
std::string TagOf(const Message& aMessage)
{
    std::string tag;
    aMessage.TryGet("tag", tag);
    return tag;
}

Message Tagged(int aType, const std::string& aTag)
{
    Message message(aType);
    message.Set("tag", aTag);
    return message;
}

// Gives each test a fresh PostMaster and log. Recorders are locals of the test bodies, so they are
// destroyed before both of these members.
class PostMasterTest : public ::testing::Test
{
protected:
    PostMaster myPostMaster;
    Log myLog;
};
} // namespace

TEST_F(PostMasterTest, DeliversInPostingOrderToTheSubscribersOfEachType)
{
    Recorder click("click", myLog), sound("sound", myLog);
    myPostMaster.myPostLists[MOUSE_CLICK].Subscribe(&click, 6);
    myPostMaster.myPostLists[PLAY_SOUND].Subscribe(&sound, 8);
    myPostMaster.Post(Tagged(PLAY_SOUND, "1"));
    myPostMaster.Post(Tagged(MOUSE_CLICK, "2"));
    // Nothing subscribes to this type: the message must leave the queue without holding up the one
    // behind it.
    myPostMaster.Post(Tagged(KEY_PRESSED, "nobody"));
    myPostMaster.Post(Tagged(PLAY_SOUND, "3"));
    // Post alone calls no receiver.
    EXPECT_TRUE(myLog.empty());
    myPostMaster.DeliverMessages();
    EXPECT_EQ((Log{"sound:1", "click:2", "sound:3"}), myLog);
    EXPECT_EQ(0, myPostMaster.GetNrOfQueuedMessages());
    myPostMaster.DeliverMessages();
    EXPECT_EQ(3u, myLog.size());
}

TEST_F(PostMasterTest, AFalseAnswerStopsOneMessageOnly)
{
    Recorder pause("pause", myLog, false), scene("scene", myLog);
    myPostMaster.myPostLists[MOUSE_CLICK].Subscribe(&scene, 8);
    // pause comes first with priority 4 and ends the click there. The next message goes to another
    // list and still reaches scene.
    myPostMaster.myPostLists[MOUSE_CLICK].Subscribe(&pause, 4);
    myPostMaster.myPostLists[MOUSE_POSITION].Subscribe(&scene, 8);
    myPostMaster.Post(Tagged(MOUSE_CLICK, "click"));
    myPostMaster.Post(Tagged(MOUSE_POSITION, "move"));
    myPostMaster.DeliverMessages();
    EXPECT_EQ((Log{"pause:click", "scene:move"}), myLog);
    EXPECT_EQ(0, myPostMaster.GetNrOfQueuedMessages());
}

TEST_F(PostMasterTest, MessagesPostedDuringDeliveryGoOutInTheSamePass)
{
    Recorder chain("chain", myLog), other("other", myLog);
    int raised = 0;
    chain.myAction = [&](Message& aMessage)
    {
        const std::string tag = TagOf(aMessage);
        // A pass also takes in what is posted while it runs, so posting without this limit would
        // keep it going forever. Here a posts a+ and b posts b+, the queue becomes a, b, a+, b+,
        // and the count of 2 stops a+ and b+ from posting more.
        if (raised < 2)
        {
            ++raised;
            myPostMaster.Post(Tagged(SCRIPTED_EVENT, tag + "+"));
        }
    };
    myPostMaster.myPostLists[SCRIPTED_EVENT].Subscribe(&chain, 8);
    myPostMaster.myPostLists[SCRIPTED_EVENT].Subscribe(&other, 8);
    myPostMaster.Post(Tagged(SCRIPTED_EVENT, "a"));
    myPostMaster.Post(Tagged(SCRIPTED_EVENT, "b"));
    myPostMaster.DeliverMessages();
    EXPECT_EQ(
        (Log{"chain:a", "other:a", "chain:b", "other:b", "chain:a+", "other:a+", "chain:b+", "other:b+"}),
        myLog);
    EXPECT_EQ(0, myPostMaster.GetNrOfQueuedMessages());
}

TEST_F(PostMasterTest, AFullQueueGrowsByOneHundred)
{
    Recorder receiver("r", myLog);
    myPostMaster.myPostLists[CURSOR_STATE_CHANGE].Subscribe(&receiver, 3);
    EXPECT_EQ(500, myPostMaster.GetQueueCapacity());
    Log expected;
    // The queue starts with room for 500, so the post with i = 500 is the first that does not fit
    // and raises the capacity to 600. Delivery empties the queue but does not shrink it.
    for (int i = 0; i < 501; ++i)
    {
        myPostMaster.Post(Tagged(CURSOR_STATE_CHANGE, std::to_string(i)));
        expected.push_back("r:" + std::to_string(i));
    }
    EXPECT_EQ(600, myPostMaster.GetQueueCapacity());
    myPostMaster.DeliverMessages();
    EXPECT_EQ(expected, myLog);
    EXPECT_EQ(600, myPostMaster.GetQueueCapacity());
}

TEST_F(PostMasterTest, TheQueueGrowingUnderAMessageKeepsItForTheRestOfItsReceivers)
{
    // The first receiver posts into a full queue, which moves every queued message.
    Recorder poster("poster", myLog), after("after", myLog);
    poster.myAction = [&](Message& aMessage)
    {
        const std::string tag = TagOf(aMessage);
        if (tag == "0")
        {
            myPostMaster.Post(Tagged(PLAYERS_TURN, "late"));
        }
    };
    // Priority 1 places the poster ahead of the other receiver, so the queue grows between the two
    // receives of message 0.
    myPostMaster.myPostLists[PLAYERS_TURN].Subscribe(&poster, 1);
    myPostMaster.myPostLists[PLAYERS_TURN].Subscribe(&after, 8);
    for (int i = 0; i < 500; ++i)
    {
        myPostMaster.Post(Tagged(PLAYERS_TURN, std::to_string(i)));
    }
    myPostMaster.DeliverMessages();
    // The growth shows that message 0 still took up its slot while it was being delivered; had the
    // slot been free, the late message would have fitted into the 500.
    EXPECT_EQ(600, myPostMaster.GetQueueCapacity());
    // 501 messages times two receivers. The late one was posted last, so its second receive is the
    // final entry, index 1001.
    ASSERT_EQ(1002u, myLog.size());
    EXPECT_EQ("poster:0", myLog[0]);
    EXPECT_EQ("after:0", myLog[1]);
    EXPECT_EQ("after:late", myLog[1001]);
}

TEST_F(PostMasterTest, TheLockFlagHoldsDeliveryBackOverSeveralFrames)
{
    Recorder receiver("r", myLog);
    myPostMaster.myPostLists[ADD_GUI_COMPONENT].Subscribe(&receiver, 8);
    myPostMaster.myIsLocked = true;
    // Each round is one frame that posts and tries to deliver. The calls under the lock must
    // neither deliver nor drop anything, so three messages wait, and one unlocked pass sends them
    // in order.
    for (int frame = 0; frame < 3; ++frame)
    {
        myPostMaster.Post(Tagged(ADD_GUI_COMPONENT, std::to_string(frame)));
        myPostMaster.DeliverMessages();
    }
    EXPECT_TRUE(myLog.empty());
    EXPECT_EQ(3, myPostMaster.GetNrOfQueuedMessages());
    myPostMaster.myIsLocked = false;
    myPostMaster.DeliverMessages();
    EXPECT_EQ((Log{"r:0", "r:1", "r:2"}), myLog);
}

TEST_F(PostMasterTest, ClearMessagesDropsTheQueueUndelivered)
{
    Recorder receiver("r", myLog);
    myPostMaster.myPostLists[PLAY_SOUND].Subscribe(&receiver, 8);
    myPostMaster.Post(Tagged(PLAY_SOUND, "x"));
    myPostMaster.ClearMessages();
    EXPECT_EQ(0, myPostMaster.GetNrOfQueuedMessages());
    myPostMaster.DeliverMessages();
    EXPECT_TRUE(myLog.empty());
}

TEST_F(PostMasterTest, ClearingTheQueueDuringDeliveryEndsThePass)
{
    // A restart-level event clears the queue while message 3 of 10 is delivered.
    Recorder before("before", myLog), restart("restart", myLog), after("after", myLog);
    // Runs between the other two receivers, which share its priority and were subscribed before
    // and after it.
    restart.myAction = [&](Message& aMessage)
    {
        const std::string tag = TagOf(aMessage);
        if (tag == "3")
        {
            myPostMaster.ClearMessages();
            myPostMaster.Post(Tagged(SCRIPTED_EVENT, "posted-after-clear"));
        }
    };
    myPostMaster.myPostLists[SCRIPTED_EVENT].Subscribe(&before, 8);
    myPostMaster.myPostLists[SCRIPTED_EVENT].Subscribe(&restart, 8);
    myPostMaster.myPostLists[SCRIPTED_EVENT].Subscribe(&after, 8);
    for (int i = 1; i <= 10; ++i)
    {
        myPostMaster.Post(Tagged(SCRIPTED_EVENT, std::to_string(i)));
    }
    myPostMaster.DeliverMessages();
    // Messages 4 to 10 are gone. Message 3 still reaches the last receiver, since clearing the
    // queue does not end the send in progress, but its data has been cleared, hence "after:-".
    EXPECT_EQ((Log{"before:1", "restart:1", "after:1", "before:2", "restart:2", "after:2", "before:3",
                   "restart:3", "after:-"}),
              myLog);
    // What was posted after the clear is a new message: it waits for the next pass.
    EXPECT_EQ(1, myPostMaster.GetNrOfQueuedMessages());
    myLog.clear();
    myPostMaster.DeliverMessages();
    EXPECT_EQ((Log{"before:posted-after-clear", "restart:posted-after-clear", "after:posted-after-clear"}),
              myLog);
}

TEST_F(PostMasterTest, ADeliveryStartedByAReceiverGoesOnWithThePass)
{
    Recorder first("first", myLog), second("second", myLog);
    first.myAction = [&](Message& aMessage)
    {
        const std::string tag = TagOf(aMessage);
        if (tag == "1")
        {
            // The inner call does not repeat message 1; it carries on with 2 and 3 and empties the
            // queue.
            myPostMaster.DeliverMessages();
        }
    };
    myPostMaster.myPostLists[EXIT_LEVEL].Subscribe(&first, 1);
    myPostMaster.myPostLists[EXIT_LEVEL].Subscribe(&second, 2);
    for (int i = 1; i <= 3; ++i)
    {
        myPostMaster.Post(Tagged(EXIT_LEVEL, std::to_string(i)));
    }
    myPostMaster.DeliverMessages();
    // Back in the outer send, second still gets message 1, but its data went when the inner pass
    // emptied the queue, so it logs a dash. A receiver that starts a delivery thus costs the later
    // receivers of its own message their data.
    EXPECT_EQ((Log{"first:1", "first:2", "second:2", "first:3", "second:3", "second:-"}), myLog);
    EXPECT_EQ(0, myPostMaster.GetNrOfQueuedMessages());
}

TEST_F(PostMasterTest, AReceiversCopyStaysReadableAfterThePass)
{
    // Receivers are told to copy values out; one that keeps the message must still not read freed memory.
    Message kept;
    Recorder keeper("keeper", myLog);
    keeper.myAction = [&](Message& aMessage) { kept = aMessage; };
    myPostMaster.myPostLists[NEW_TOOLTIP].Subscribe(&keeper, 8);
    Message tooltip(NEW_TOOLTIP);
    tooltip.Set("new-tooltip-output", std::string(64, 't'));
    myPostMaster.Post(tooltip);
    // Clearing the sender's message after posting must not affect the queued one, which holds its
    // own copy.
    tooltip.myData.Clear();
    myPostMaster.DeliverMessages();
    std::string text;
    // The pass is over and the queue emptied, so the text can come only from what the kept message
    // itself keeps alive.
    EXPECT_TRUE(kept.TryGet("new-tooltip-output", text));
    EXPECT_EQ(std::string(64, 't'), text);
}

// The message type serves as index into myPostLists, so it must lie inside the table. Both calls
// stand inside the death statement, so the test does not settle whether posting or delivering
// makes the check. Each block runs in a child process, which leaves the fixture's queue empty for
// the second.
TEST_F(PostMasterTest, AMessageTypeOutsideTheTableStops)
{
    EXPECT_DEATH(
        {
            myPostMaster.Post(Message(54));
            myPostMaster.DeliverMessages();
        },
        "Index >= size");
    EXPECT_DEATH(
        {
            myPostMaster.Post(Message(-1));
            myPostMaster.DeliverMessages();
        },
        "Index < 0");
}

TEST_F(PostMasterTest, ALoadingThreadPostsAndSubscribesWhileDeliveryIsHeldBack)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int MESSAGES = 2000;
    constexpr int SUBSCRIBERS = 50;
    // Kept apart from the main log because the order in which the two threads post is not fixed.
    // Just the order within each thread can be checked. Both logs are written during delivery on
    // the main thread, so they need no lock.
    Log loaderLog;
    std::vector<std::unique_ptr<Recorder>> loaded;
    for (int i = 0; i < SUBSCRIBERS; ++i)
    {
        loaded.push_back(std::make_unique<Recorder>("s" + std::to_string(i), loaderLog));
    }
    Recorder mainReceiver("main", myLog);
    myPostMaster.myPostLists[MOUSE_POSITION].Subscribe(&mainReceiver, 8);

    // Set before the thread starts and cleared after join, so the flag never changes while both
    // threads run, and no send is under way while the loader subscribes.
    myPostMaster.myIsLocked = true;
    std::thread loader(
        [&]
        {
            for (int i = 0; i < MESSAGES; ++i)
            {
                // 2000 / 50 = 40, so one recorder is subscribed at every fortieth message: number
                // 0 at i = 0, number 49 at i = 1960.
                if (i % (MESSAGES / SUBSCRIBERS) == 0)
                {
                    myPostMaster.myPostLists[SCRIPTED_EVENT].Subscribe(
                        loaded[i / (MESSAGES / SUBSCRIBERS)].get(), 8);
                }
                myPostMaster.Post(Tagged(SCRIPTED_EVENT, std::to_string(i)));
            }
        });
    // The main thread keeps running frames meanwhile: it posts, and its delivery does nothing.
    for (int frame = 0; frame < 200; ++frame)
    {
        myPostMaster.Post(Tagged(MOUSE_POSITION, std::to_string(frame)));
        myPostMaster.DeliverMessages();
    }
    loader.join();
    EXPECT_TRUE(myLog.empty());
    EXPECT_TRUE(loaderLog.empty());
    // 2200 messages are well beyond the starting room of 500, so the queue has to grow repeatedly
    // while two threads post. A lost or doubled message would change this count.
    EXPECT_EQ(MESSAGES + 200, myPostMaster.GetNrOfQueuedMessages());

    myPostMaster.myIsLocked = false;
    myPostMaster.DeliverMessages();
    ASSERT_EQ(200u, myLog.size());
    for (int frame = 0; frame < 200; ++frame)
    {
        EXPECT_EQ("main:" + std::to_string(frame), myLog[frame]);
    }
    // Receivers are looked up at delivery, not at posting, so even message 0 reaches all 50,
    // including those subscribed after it was posted: 2000 * 50 = 100000 entries.
    ASSERT_EQ(static_cast<size_t>(MESSAGES * SUBSCRIBERS), loaderLog.size());
    for (int i = 0; i < MESSAGES; ++i)
    {
        for (int s = 0; s < SUBSCRIBERS; ++s)
        {
            // Each message fills a block of 50 entries in subscription order; message 3 at
            // receiver 7, for instance, is entry 3 * 50 + 7 = 157.
            ASSERT_EQ("s" + std::to_string(s) + ":" + std::to_string(i), loaderLog[i * SUBSCRIBERS + s]);
        }
    }
}
