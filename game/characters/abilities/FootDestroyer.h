#pragma once
// A boot at a clicked door: the user plays its ability animation facing the door, and nothing
// else happens to the door. It stays in ability aiming after each use and costs nothing.
//
// Made by the AbilityFactory ("Foot-Door"), owned by its user's AbilityMachine. Main thread.
#include "abilities/Ability.h"

class FootDestroyer : public Ability
{
public:
    explicit FootDestroyer(GameContext* aContext);
    ~FootDestroyer() override;

    // Any aim will do; the scene's character handler hands over data only for a door.
    bool IsValidTarget(int aTileType, float aPathDistance, SceneHandler* aSceneHandler,
                       Vector2<float>* aMousePosition, int aUserTileIndex) override;
    // Takes "Clicked-door", which must be there; selects.
    bool SetTargetData(Character* aUser, GameObject* aTarget, OpaqueContainer aTargets,
                       SceneHandler* aSceneHandler) override;
    bool ShowHighlight(Character* aUser, TileMap* aTileMap) override;
    bool OnSelect(Character* aUser) override;
    // Clears the selection; nothing calls it.
    virtual bool Deselect();

    DoorObject* myClickedDoor; // not owned
};
