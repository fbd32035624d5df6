#pragma once
// The callback that a widget calls after a click: the end-turn button, the character
// portraits, the ability and weapon buttons. The widget gets a pointer to it in its
// description and does not own it; each functor points at the object it acts on.
// Main thread.
class Functor
{
public:
    virtual ~Functor() {}

    virtual bool Execute(int aValue) = 0;
};
