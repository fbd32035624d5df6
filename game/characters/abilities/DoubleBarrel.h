#pragma once
// Both barrels at once: blasts whatever stands in the short spread in front of the user (enemies,
// tentacles, the boss and destroyable objects; the scene's character handler finds them every
// aimed frame) and takes from each as many action points as the ability's cost. The user holds its
// aim pose while aiming and lowers the gun after its last shot; one moonshine charge per use. The
// sound and the damage come on the execute frame.
//
// Made by the AbilityFactory ("Double-Barrel"), owned by its user's AbilityMachine. Main thread.
#include "abilities/Ability.h"

class DoubleBarrel : public Ability
{
public:
    static constexpr DWORD AREA_COLOUR = 0xFFFF69B4;

    explicit DoubleBarrel(GameContext* aContext);
    ~DoubleBarrel() override;

    bool ApplyEffect(int* aFrame) override;
    // Any aim will do.
    bool IsValidTarget(int aTileType, float aPathDistance, SceneHandler* aSceneHandler,
                       Vector2<float>* aMousePosition, int aUserTileIndex) override;
    // Takes "OBJECT0", "OBJECT1", ...; does not select.
    bool SetTargetData(Character* aUser, GameObject* aTarget, OpaqueContainer aTargets,
                       SceneHandler* aSceneHandler) override;
    // The handler shows the spread; nothing of its own.
    bool ShowHighlight(Character* aUser, TileMap* aTileMap) override;
    bool OnSelect(Character* aUser) override;
    bool Execute(Character* aUser, SceneHandler* aSceneHandler) override;

    void SetRadius(const int& aRadius);

    GrowingArray<GameObject*> myTargets; // not owned
    float myDamage;
    int myRadius;
};
