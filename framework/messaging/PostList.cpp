#include "messaging/PostList.h"

#include "messaging/Subscriber.h"

namespace
{
class CopyOf : public PostList::MessageSource
{
public:
    explicit CopyOf(const Message& aMessage) : myMessage(aMessage) {}
    Message Fetch() const override { return myMessage; }

private:
    const Message& myMessage;
};
} // namespace

PostList::PostList() : mySendDepth(0), myHasRemovedEntries(false)
{
    mySubscribers.Init(40, 40);
    myDeferredSubscriptions.Init(4, 4);
}

PostList::~PostList() {}

void PostList::Subscribe(Subscriber* aSubscriber, int aPriority)
{
    ASSERT(aSubscriber != nullptr && "Subscriber is NULL");
    SubscriberEntry entry;
    entry.mySubscriber = aSubscriber;
    entry.myPriority = aPriority;

    std::lock_guard<std::mutex> lock(myMutex);
    if (mySendDepth > 0)
    {
        myDeferredSubscriptions.Add(entry);
        return;
    }
    mySubscribers.Add(entry);
    SortByPriority();
}

void PostList::Unsubscribe(Subscriber* aSubscriber)
{
    std::lock_guard<std::mutex> lock(myMutex);
    for (int i = myDeferredSubscriptions.Count() - 1; i >= 0; --i)
    {
        if (myDeferredSubscriptions[i].mySubscriber == aSubscriber)
        {
            myDeferredSubscriptions.RemoveBySwap(i);
        }
    }
    if (mySendDepth > 0)
    {
        // The walk under way must neither call it again nor see positions shift; the entries go when
        // the send ends. The walk reads the entries without the mutex, so the emptying is atomic.
        for (int i = 0; i < mySubscribers.Count(); ++i)
        {
            if (mySubscribers[i].mySubscriber == aSubscriber)
            {
                __atomic_store_n(&mySubscribers[i].mySubscriber, nullptr, __ATOMIC_RELEASE);
                myHasRemovedEntries = true;
            }
        }
        return;
    }
    for (int i = mySubscribers.Count() - 1; i >= 0; --i)
    {
        if (mySubscribers[i].mySubscriber == aSubscriber)
        {
            mySubscribers.RemoveBySwap(i);
        }
    }
    if (mySubscribers.Count() > 0)
    {
        SortByPriority();
    }
}

void PostList::Send(const Message& aMessage)
{
    Send(CopyOf(aMessage));
}

void PostList::Send(const MessageSource& aSource)
{
    {
        std::lock_guard<std::mutex> lock(myMutex);
        ++mySendDepth;
    }
    // While any send of this list is under way the entries neither grow, shrink nor move (changes
    // wait for the outermost send's end, taken under the mutex above); the only change is an
    // unsubscribed entry emptied in place, atomically. So the walk reads without the mutex.
    const int count = mySubscribers.Count();
    for (int position = 0; position < count; ++position)
    {
        Subscriber* subscriber = __atomic_load_n(&mySubscribers[position].mySubscriber, __ATOMIC_ACQUIRE);
        if (subscriber != nullptr && !subscriber->ReceiveMessage(aSource.Fetch()))
        {
            break;
        }
    }
    std::lock_guard<std::mutex> lock(myMutex);
    if (--mySendDepth == 0)
    {
        ApplyDeferredChanges();
    }
}

int PostList::Count() const
{
    std::lock_guard<std::mutex> lock(myMutex);
    int count = myDeferredSubscriptions.Count();
    for (int i = 0; i < mySubscribers.Count(); ++i)
    {
        if (mySubscribers[i].mySubscriber != nullptr)
        {
            ++count;
        }
    }
    return count;
}

bool PostList::IsSubscribed(const Subscriber* aSubscriber) const
{
    std::lock_guard<std::mutex> lock(myMutex);
    for (int i = 0; i < mySubscribers.Count(); ++i)
    {
        if (aSubscriber != nullptr && mySubscribers[i].mySubscriber == aSubscriber)
        {
            return true;
        }
    }
    for (int i = 0; i < myDeferredSubscriptions.Count(); ++i)
    {
        if (myDeferredSubscriptions[i].mySubscriber == aSubscriber)
        {
            return true;
        }
    }
    return false;
}

void PostList::SortByPriority()
{
    // Insertion sort: stable, so equal priorities keep the order they came to stand in, and cheap on
    // a list that was sorted before one entry was appended or moved.
    for (int i = 1; i < mySubscribers.Count(); ++i)
    {
        const SubscriberEntry entry = mySubscribers[i];
        int j = i - 1;
        while (j >= 0 && mySubscribers[j].myPriority > entry.myPriority)
        {
            mySubscribers[j + 1] = mySubscribers[j];
            --j;
        }
        mySubscribers[j + 1] = entry;
    }
}

void PostList::ApplyDeferredChanges()
{
    bool changed = false;
    if (myHasRemovedEntries)
    {
        for (int i = mySubscribers.Count() - 1; i >= 0; --i)
        {
            if (mySubscribers[i].mySubscriber == nullptr)
            {
                mySubscribers.RemoveBySwap(i);
            }
        }
        myHasRemovedEntries = false;
        changed = true;
    }
    for (int i = 0; i < myDeferredSubscriptions.Count(); ++i)
    {
        mySubscribers.Add(myDeferredSubscriptions[i]);
        changed = true;
    }
    myDeferredSubscriptions.RemoveAll();
    if (changed && mySubscribers.Count() > 0)
    {
        SortByPriority();
    }
}
