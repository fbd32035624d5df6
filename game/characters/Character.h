#pragma once
// The base of every unit on the map: player characters, enemies, tentacles and the boss. For now
// it holds only what the tile map needs of a unit: its place (the GameObject base, with its tile
// index) and the line-of-sight test that the fog of war asks. The characters' states, action
// points, health, paths, attacks and animations come with the characters themselves. Main
// thread only.
#include "containers/Vector2.h"
#include "scene/objects/GameObject.h"

class GameContext;
class TileMap;

class Character : public GameObject
{
public:
    explicit Character(GameContext* aContext);
    ~Character() override;

    // Whether the character sees the world point on the map. Until the characters' own sight
    // test exists nothing blocks it.
    virtual bool HasLineOfSight(const Vector2<float>& aPoint, TileMap& aTileMap);
};
