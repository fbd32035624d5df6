#pragma once
// A subscriber for tests that keeps every message it is handed, in delivery order, and lists
// them by type. Subscribed and unsubscribed by its owner; on the thread that delivers.
#include "messaging/Message.h"
#include "messaging/Subscriber.h"

#include <vector>

namespace testsupport
{
class MessageRecorder : public Subscriber
{
public:
    bool ReceiveMessage(Message aMessage) override
    {
        myMessages.push_back(aMessage);
        return true;
    }

    // The types of the messages kept, in order.
    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (const Message& message : myMessages)
        {
            types.push_back(message.myType);
        }
        return types;
    }

    // The messages kept of one type, in order.
    std::vector<Message> OfType(int aType) const
    {
        std::vector<Message> found;
        for (const Message& message : myMessages)
        {
            if (message.myType == aType)
            {
                found.push_back(message);
            }
        }
        return found;
    }

    std::vector<Message> myMessages;
};
} // namespace testsupport
