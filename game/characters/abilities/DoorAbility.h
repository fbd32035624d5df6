#pragma once
// What the kick and the lock pick share: aimed at a door under the mouse (no line of sight
// needed), used from one of the door's two access tiles, walking the user there first with one
// click and acting with the next. A use pays the action points and says so at the click; the door
// is told on the execute frame, with the sound and a fog update. The two kinds differ only in
// their texts, in the door state that refuses them and in what they ask of the door.
//
// A base of Kick and LockPick only; made by the AbilityFactory through them. Main thread.
#include "abilities/Ability.h"

class DoorAbility : public Ability
{
public:
    ~DoorAbility() override;

    bool ApplyEffect(int* aFrame) override;
    // A door under the mouse; its point is kept for the walk there.
    bool IsValidTarget(int aTileType, float aPathDistance, SceneHandler* aSceneHandler,
                       Vector2<float>* aMousePosition, int aUserTileIndex) override;
    // The door the scene's character handler found under the mouse; selects.
    bool SetTargetData(Character* aUser, GameObject* aTarget, OpaqueContainer aTargets,
                       SceneHandler* aSceneHandler) override;
    bool ShowHighlight(Character* aUser, TileMap* aTileMap) override;
    bool OnSelect(Character* aUser) override;
    // Refuses with a floating text (nothing aimed at, too few points, the door already as the use
    // would leave it), walks the user to the door when out of reach, or starts the use and pays.
    bool Execute(Character* aUser, SceneHandler* aSceneHandler) override;

    DoorObject* myDoor; // not owned
    Message myDoorMessage;
    Vector2<float> myClickPoint; // world point on the door at the last valid aim; (-1, -1) none

protected:
    struct Texts
    {
        const char* myNothingAimedAt;
        const char* myAlreadyDone;
        const char* myDone;
        const char* myDoorKey; // the key that tells the door what happens to it
    };
    DoorAbility(GameContext* aContext, const Texts& aTexts, Vector2<float> aClickPoint,
                bool aForgetsClickPoint);

    // The door is already as this use would leave it.
    virtual bool IsAlreadyDone(const DoorObject& aDoor) const = 0;

private:
    void ShowText(Character* aUser, const char* aText);

    Texts myTexts;
    bool myForgetsClickPoint; // an aim at no door drops the kept point
};
