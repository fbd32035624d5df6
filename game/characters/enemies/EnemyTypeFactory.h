#pragma once
// Makes enemies by type name from the enemy type file.
// For now it holds only the context; its data and operations come with the
// module that builds it. Held by value in the FactoryWrapper.

class GameContext;

class EnemyTypeFactory
{
public:
    explicit EnemyTypeFactory(GameContext* aContext);
    virtual ~EnemyTypeFactory();

private:
    GameContext* myContext;
};
