#pragma once
// The game's post office. Every part of the game talks through it: a sender posts a Message, which
// is queued and handed out at the end of the frame to the subscribers of its type, lowest priority
// number first; a subscriber that answers false keeps it from the rest. Messages posted during
// delivery go out in the same pass. One lives in the program's entry, reached through the context.
//
// Used on the main thread; a loading thread may post and subscribe while the lock flag holds
// delivery back. The queue takes a mutex of its own, never held while a receiver runs.
#include "containers/GrowingArray.h"
#include "containers/StaticArray.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostList.h"

#include <atomic>
#include <mutex>

class PostMaster
{
public:
    PostMaster();
    ~PostMaster();

    PostMaster(const PostMaster&) = delete;
    PostMaster& operator=(const PostMaster&) = delete;

    // Allowed at any time, from any thread, also while locked and during a delivery.
    void Post(const Message& aMessage);

    // Nothing while myIsLocked is set; otherwise every queued message in posting order, then the
    // queue is cleared.
    void DeliverMessages();

    // Drops the queue without delivering. During a delivery the rest of the pass is dropped too.
    void ClearMessages();

    int GetNrOfQueuedMessages() const;
    int GetQueueCapacity() const;

private:
    class QueueSlot;

    GrowingArray<Message> myMessages;
    // Changed under the queue's mutex; read without it by the receivers' message source.
    std::atomic<unsigned> myPass;
    int myNextToDeliver;
    mutable std::mutex myQueueMutex;

public:
    StaticArray<PostList, NR_OF_MESSAGE_TYPES> myPostLists;
    // Set while a loading thread builds a campaign or a scene: nothing is delivered, input makes no
    // messages and subscribers keep their subscriptions when destroyed.
    std::atomic<bool> myIsLocked;
};
