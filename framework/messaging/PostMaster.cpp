#include "messaging/PostMaster.h"

#include "FatalError.h"

namespace
{
// Far more messages than any frame's receivers raise: a pass that goes past it is scripted events
// raising each other in a ring, which would otherwise run until memory ran out.
constexpr int MAX_MESSAGES_RAISED_IN_ONE_PASS = 20000;

// The scripted event in the ring is the last one queued; the message names it.
[[noreturn]] void StopLoopingScript(const GrowingArray<Message>& aQueue, int aIndex)
{
    std::string eventId;
    for (int i = aIndex; i >= 0; --i)
    {
        if (aQueue[i].myType == SCRIPTED_EVENT && aQueue[i].TryGet("event-id", eventId))
        {
            break;
        }
    }
    FatalError("A script loops: more than " + std::to_string(MAX_MESSAGES_RAISED_IN_ONE_PASS) +
               " messages were raised in one delivery pass; the last scripted event was [" + eventId + "]");
}
} // namespace

// What a receiver of a queued message gets: a view of the copy the delivery holds of it, which
// the queue cannot take away (a receiver that posts may grow and so move the queue; one that
// clears it ends the pass, and the rest of the receivers get the message without keys).
class PostMaster::QueueSlot : public PostList::MessageSource
{
public:
    QueueSlot(const PostMaster& aPostMaster, const Message& aHeld, unsigned aPass)
        : myPostMaster(aPostMaster), myHeld(aHeld), myPass(aPass)
    {
    }

    Message Fetch() const override
    {
        if (myPostMaster.myPass.load(std::memory_order_acquire) != myPass)
        {
            return Message(myHeld.myType);
        }
        return Message(myHeld, opaque::ViewTag());
    }

private:
    const PostMaster& myPostMaster;
    const Message& myHeld;
    unsigned myPass;
};

PostMaster::PostMaster() : myPass(0), myNextToDeliver(0), myIsLocked(false)
{
    myMessages.Init(500, 100);
}

PostMaster::~PostMaster() {}

void PostMaster::Post(const Message& aMessage)
{
    std::lock_guard<std::mutex> lock(myQueueMutex);
    myMessages.Add(aMessage);
}

void PostMaster::DeliverMessages()
{
    if (myIsLocked.load(std::memory_order_acquire))
    {
        return;
    }
    std::unique_lock<std::mutex> lock(myQueueMutex);
    // A delivery started by a receiver goes on with the pass under way rather than starting over.
    const unsigned pass = myPass.load(std::memory_order_relaxed);
    const int loopLimit = myMessages.Count() + MAX_MESSAGES_RAISED_IN_ONE_PASS;
    while (myPass.load(std::memory_order_relaxed) == pass && myNextToDeliver < myMessages.Count())
    {
        const int index = myNextToDeliver++;
        if (index >= loopLimit)
        {
            StopLoopingScript(myMessages, index);
        }
        // One copy per message, taken under the lock; its receivers get views of it.
        const Message held = myMessages[index];
        lock.unlock();
        PostList& postList = myPostLists[held.myType];
        postList.Send(QueueSlot(*this, held, pass));
        lock.lock();
    }
    // A receiver that cleared the queue, or delivered it itself, has ended this pass already.
    if (myPass.load(std::memory_order_relaxed) == pass)
    {
        for (int i = 0; i < myMessages.Count(); ++i)
        {
            myMessages[i].myData.Clear();
        }
        myMessages.RemoveAll();
        myNextToDeliver = 0;
        myPass.fetch_add(1, std::memory_order_release);
    }
}

void PostMaster::ClearMessages()
{
    std::lock_guard<std::mutex> lock(myQueueMutex);
    for (int i = 0; i < myMessages.Count(); ++i)
    {
        myMessages[i].myData.Clear();
    }
    myMessages.RemoveAll();
    myNextToDeliver = 0;
    myPass.fetch_add(1, std::memory_order_release);
}

int PostMaster::GetNrOfQueuedMessages() const
{
    std::lock_guard<std::mutex> lock(myQueueMutex);
    return myMessages.Count();
}

int PostMaster::GetQueueCapacity() const
{
    std::lock_guard<std::mutex> lock(myQueueMutex);
    return myMessages.GetMaxNrOfItems();
}
