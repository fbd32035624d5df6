#pragma once
// Restores a fixed amount of health to a living member of the squad within reach, the user
// included. The aimed friend is tinted; a click pays the action points and starts the user's
// ability animation; on its execute frame the heal effect plays at the clicked tile, the heal sound
// plays, "+ amount" rises beside the friend and its health goes up (never past its maximum).
//
// Made by the AbilityFactory ("Health"), owned by its user's AbilityMachine. Main thread.
#include "abilities/Ability.h"

class HealAbility : public Ability
{
public:
    static constexpr DWORD TARGET_TINT = 0xFF01FF01;
    static constexpr int CURSOR_IN_REACH = 8;

    explicit HealAbility(GameContext* aContext);
    ~HealAbility() override;

    bool ApplyEffect(int* aFrame) override;
    // A player character under the mouse within reach (grid steps, strictly below the reach).
    bool IsValidTarget(int aTileType, float aPathDistance, SceneHandler* aSceneHandler,
                       Vector2<float>* aMousePosition, int aUserTileIndex) override;
    bool SetTargetData(Character* aUser, GameObject* aTarget, OpaqueContainer aTargets,
                       SceneHandler* aSceneHandler) override;
    bool ShowHighlight(Character* aUser, TileMap* aTileMap) override;
    bool OnSelect(Character* aUser) override;
    bool Execute(Character* aUser, SceneHandler* aSceneHandler) override;

    float myHealAmount;
    Character* myTarget; // not owned

private:
    // Steps along rows and columns between two tiles of the scene's grid.
    float GridDistance(SceneHandler* aSceneHandler, int aFrom, int aTo) const;
};
