#pragma once
// Builds the boss and its buffer tentacles for the boss scene.
// For now it holds only the context; its data and operations come with the
// module that builds it. Held by value in the FactoryWrapper.

class BossCharacter;
class BufferTentacleCharacter;
class GameContext;
class Scene;

class BossFactory
{
public:
    explicit BossFactory(GameContext* aContext);
    virtual ~BossFactory();

    // The boss of the boss scene being loaded, placed on its map; the scene owns it. Null for now
    // (with a warning): the boss comes with its module.
    BossCharacter* CreateBoss(Scene& aScene);
    // A new buffer tentacle; the caller owns it.
    BufferTentacleCharacter* CreateBufferTentacle();

private:
    GameContext* myContext;
};
