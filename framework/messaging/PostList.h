#pragma once
// The subscribers of one message type, kept sorted by ascending priority (smaller numbers receive
// first; equal priorities in the order they came to stand by subscription). The post office holds
// one per type; subscribers call Subscribe and Unsubscribe on it directly.
//
// A loading thread may subscribe while the main thread runs, so every change takes the list's
// mutex; the mutex is never held while a receiver runs, and a send reads the entries without it
// (they do not move while a send is under way). Receivers may subscribe and unsubscribe
// during a send, also on the list being sent on: an unsubscribed entry is skipped at once (its
// object may be gone), a new subscription is added when the outermost send of the list ends.
#include "containers/GrowingArray.h"
#include "messaging/Message.h"

#include <mutex>

class Subscriber;

struct SubscriberEntry
{
    Subscriber* mySubscriber = nullptr;
    int myPriority = 8;
};

class PostList
{
public:
    // Where a send takes each receiver's copy from when its turn comes; the post office reads its
    // queue afresh for every receiver.
    class MessageSource
    {
    public:
        virtual ~MessageSource() {}
        virtual Message Fetch() const = 0;
    };

    PostList();
    virtual ~PostList();

    PostList(const PostList&) = delete;
    PostList& operator=(const PostList&) = delete;

    void Subscribe(Subscriber* aSubscriber, int aPriority = 8);
    void Unsubscribe(Subscriber* aSubscriber);

    // Hands a fresh copy to each subscriber in turn; stops at the first that answers false.
    void Send(const Message& aMessage);
    void Send(const MessageSource& aSource);

    // Subscriptions in force, counting each entry of an object subscribed twice.
    int Count() const;
    bool IsSubscribed(const Subscriber* aSubscriber) const;

private:
    void SortByPriority();
    void ApplyDeferredChanges();

    GrowingArray<SubscriberEntry> mySubscribers;
    GrowingArray<SubscriberEntry> myDeferredSubscriptions;
    int mySendDepth;
    bool myHasRemovedEntries;
    mutable std::mutex myMutex;
};
