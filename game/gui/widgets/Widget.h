#pragma once
// The step between a message receiver and the GUI's plates: every on-screen widget is a Widget.
// It adds nothing of its own; code that only needs to know "this is a piece of the GUI" names it.
#include "messaging/Subscriber.h"

class Widget : public Subscriber
{
};
