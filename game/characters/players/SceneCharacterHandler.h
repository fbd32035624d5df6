#pragma once
// Stand-in for the scene's player side: it keeps the selection (the selected player character and
// its index), drives the selected character every frame and the animations of the others, counts
// the dead and reports when all three are, recomputes the fog around the squad, and gives the turn
// cycle what it asks for (the order flag, action points, the dying test, the idle request). Orders
// from clicks, portraits and abilities come with the player side's own module, which replaces it.
//
// A member of the Scene; it points at the scene handler's lists and owns none of them. Main thread.
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"
#include "messaging/Subscriber.h"

class BossCharacter;
class BufferTentacleCharacter;
class Character;
class DestroyableObject;
class Functor;
class GameContext;
class PickupObject;
class PlayerControlledCharacter;
class SceneHandler;
class SmallTentacles;
class TileMap;

class SceneCharacterHandler : public Subscriber
{
public:
    SceneCharacterHandler(GameContext* aContext, TileMap* aTileMap, SceneHandler* aSceneHandler,
                          BossCharacter** aBoss);
    ~SceneCharacterHandler() override;

    SceneCharacterHandler(const SceneCharacterHandler&) = delete;
    SceneCharacterHandler& operator=(const SceneCharacterHandler&) = delete;

    bool ReceiveMessage(Message aMessage) override;
    bool Update(const Vector2<float>& aMousePosition);

    void SetSelected(int aIndex);
    bool RequestSelectedState(const int& aState);
    void SetActionPoints(const float& aPoints);
    bool IsAnyCharacterDying() const;
    PlayerControlledCharacter* GetSelectedCharacter() const { return mySelectedCharacter; }

    GrowingArray<Character*>* myEnemies;
    GrowingArray<PlayerControlledCharacter*>* myPlayerCharacters;
    GrowingArray<DestroyableObject*>* myDestroyableObjects;
    GrowingArray<PickupObject*>* myPickups;
    GrowingArray<SmallTentacles*>* mySmallTentacles;
    GrowingArray<BufferTentacleCharacter*>* myBufferTentacles;
    BossCharacter** myBoss;
    PlayerControlledCharacter* mySelectedCharacter;
    int mySelectedIndex;
    GameContext* myContext;
    TileMap* myTileMap;
    SceneHandler* mySceneHandler;
    bool myMayGiveOrders;
    // The portraits' switch functor comes with the player side; none until then.
    Functor* myCharacterSwitchFunctor;

private:
    void UpdateFog();
};
