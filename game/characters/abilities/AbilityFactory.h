#pragma once
// Makes the player characters' abilities by name from the ability data files.
// For now it holds only the context; its data and operations come with the
// module that builds it. Held by value in the FactoryWrapper.

class GameContext;

class AbilityFactory
{
public:
    explicit AbilityFactory(GameContext* aContext);
    virtual ~AbilityFactory();

private:
    GameContext* myContext;
};
