#pragma once
// Builds the boss and its buffer tentacles for the boss scene.
// For now it holds only the context; its data and operations come with the
// module that builds it. Held by value in the FactoryWrapper.

class BufferTentacleCharacter;
class GameContext;

class BossFactory
{
public:
    explicit BossFactory(GameContext* aContext);
    virtual ~BossFactory();

    // A new buffer tentacle; the caller owns it.
    BufferTentacleCharacter* CreateBufferTentacle();

private:
    GameContext* myContext;
};
