#pragma once
// Lays a trap on a free tile close to the user. While aimed, the tiles where a trap may go are
// shown in red; a click on one spends a moonshine charge (no action points) and plays the user's
// ability animation; on its execute frame the scene handler is sent the trap's sound, its
// explosion and the tile, and places the trap there. A refused click does nothing visible.
//
// Made by the AbilityFactory ("Trap"), owned by its user's AbilityMachine. Main thread.
#include "abilities/Ability.h"

#include <string>

struct Tile;

class Itsatrap : public Ability
{
public:
    static constexpr DWORD AREA_COLOUR = 0xFFFF0000;
    // Tiles of the area around the user, over which a trap may go.
    static constexpr int AREA_RANGE = 2;

    explicit Itsatrap(GameContext* aContext);
    ~Itsatrap() override;

    bool ApplyEffect(int* aFrame) override;
    // The tile under the mouse is one of the area's; the hit chance shown is 100 or 0.
    bool IsValidTarget(int aTileType, float aPathDistance, SceneHandler* aSceneHandler,
                       Vector2<float>* aMousePosition, int aUserTileIndex) override;
    // Keeps "clicked-tile"; does not select.
    bool SetTargetData(Character* aUser, GameObject* aTarget, OpaqueContainer aTargets,
                       SceneHandler* aSceneHandler) override;
    // The free floor tiles around the user, shown in red.
    bool ShowHighlight(Character* aUser, TileMap* aTileMap) override;
    bool OnSelect(Character* aUser) override;
    // False when nothing valid is aimed at, no tile was kept or the user has no moonshine left.
    bool Execute(Character* aUser, SceneHandler* aSceneHandler) override;

    void SetTrapSoundPath(const std::string& aPath) { myTrapSoundPath = aPath; }
    void SetExplosionPath(const std::string& aPath) { myExplosionPath = aPath; }

    std::string myTrapSoundPath;
    std::string myExplosionPath;
    GrowingArray<Tile*> myArea; // not owned
    OpaqueContainer myTargetData;
    Tile* myClickedTile; // not owned
};
