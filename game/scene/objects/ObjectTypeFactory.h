#pragma once
// Makes scene objects from the object type records of the object type file.
// For now it holds only the context; its data and operations come with the
// module that builds it. Held by value in the FactoryWrapper.

class GameContext;

class ObjectTypeFactory
{
public:
    explicit ObjectTypeFactory(GameContext* aContext);
    virtual ~ObjectTypeFactory();

private:
    GameContext* myContext;
};
