#pragma once
// A swig of moonshine and a spark: burns everything hostile in an area two tiles ahead of the
// user (enemies, tentacles, the boss and destroyable objects; the scene's character handler finds
// them every aimed frame) and takes from each as many action points as the ability's cost. Needs
// no line of sight; one moonshine charge per use. The sound plays and the area highlight ends at
// the click; the damage lands on the execute frame.
//
// Made by the AbilityFactory ("Fire-Breath"), owned by its user's AbilityMachine. Main thread.
#include "abilities/Ability.h"

class FireBreath : public Ability
{
public:
    static constexpr DWORD AREA_COLOUR = 0xFFFF0101;

    explicit FireBreath(GameContext* aContext);
    ~FireBreath() override;

    bool ApplyEffect(int* aFrame) override;
    // Within reach: a path distance strictly below the reach.
    bool IsValidTarget(int aTileType, float aPathDistance, SceneHandler* aSceneHandler,
                       Vector2<float>* aMousePosition, int aUserTileIndex) override;
    // Takes "ENEMY0", "ENEMY1", ... and selects.
    bool SetTargetData(Character* aUser, GameObject* aTarget, OpaqueContainer aTargets,
                       SceneHandler* aSceneHandler) override;
    bool ShowHighlight(Character* aUser, TileMap* aTileMap) override;
    bool OnSelect(Character* aUser) override;
    bool Execute(Character* aUser, SceneHandler* aSceneHandler) override;
    // Deselected, it forgets its targets at once.
    void SetSelected(bool aIsSelected) override;

    // The radius in the highlight and in "radius" of myProperties.
    void SetRadius(const int& aRadius);

    // Characters and destroyable objects alike: the area burns both. Not owned.
    GrowingArray<GameObject*> myTargets;
    int myRadius;
    float myDamage;
};
