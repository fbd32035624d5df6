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

// What a receiver of a queued message gets: a copy read from the queue when its turn comes, never a
// reference kept across a receiver, since a receiver that posts may grow (and so move) the queue.
class PostMaster::QueueSlot : public PostList::MessageSource
{
public:
    QueueSlot(const PostMaster& aPostMaster, int aIndex, int aType, unsigned aPass)
        : myPostMaster(aPostMaster), myIndex(aIndex), myType(aType), myPass(aPass)
    {
    }

    Message Fetch() const override { return myPostMaster.FetchForDelivery(myIndex, myType, myPass); }

private:
    const PostMaster& myPostMaster;
    int myIndex;
    int myType;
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
    const unsigned pass = myPass;
    const int loopLimit = myMessages.Count() + MAX_MESSAGES_RAISED_IN_ONE_PASS;
    while (myPass == pass && myNextToDeliver < myMessages.Count())
    {
        const int index = myNextToDeliver++;
        if (index >= loopLimit)
        {
            StopLoopingScript(myMessages, index);
        }
        const int type = myMessages[index].myType;
        lock.unlock();
        PostList& postList = myPostLists[type];
        postList.Send(QueueSlot(*this, index, type, pass));
        lock.lock();
    }
    // A receiver that cleared the queue, or delivered it itself, has ended this pass already.
    if (myPass == pass)
    {
        for (int i = 0; i < myMessages.Count(); ++i)
        {
            myMessages[i].myData.Clear();
        }
        myMessages.RemoveAll();
        myNextToDeliver = 0;
        ++myPass;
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
    ++myPass;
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

Message PostMaster::FetchForDelivery(int aIndex, int aType, unsigned aPass) const
{
    std::lock_guard<std::mutex> lock(myQueueMutex);
    if (myPass != aPass)
    {
        // The queue was cleared under this message: the rest of its receivers get it without keys.
        return Message(aType);
    }
    return myMessages[aIndex];
}
