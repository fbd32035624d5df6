#pragma once
// The base of everything that receives messages: states, widgets, handlers, scripted events, the
// sound manager, the camera. A subscriber registers on a message type's PostList with a priority.
// Unsubscribing is each subclass's own duty, in its destructor, skipped while the post office's
// lock flag is set (a loading thread owns the lists then).
#include "messaging/Message.h"

class Subscriber
{
public:
    virtual ~Subscriber() {}

    // The message is a copy that shares its values with the queued one. True passes it on to the
    // next subscriber; false keeps it from the rest.
    virtual bool ReceiveMessage(Message aMessage) = 0;
};
