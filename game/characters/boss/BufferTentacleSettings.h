#pragma once
// What every buffer tentacle of a run is made from: the "buffer-tentacle" section of
// "Data\boss.xml" (its animation type, health, strike damage, the sprite offsets of its four
// facings, its two hit boxes and the water and attack zones as lists of tiles). A plain record
// that the BossFactory fills once per run and copies into each new tentacle.
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"

#include <string>

struct BufferTentacleSettings
{
    // The animation type; each tentacle loads a container of its own by it, since a character
    // owns and deletes its container.
    std::string myAnimationName;
    float myMaxHealth = 0.0f;
    float myDamage = 0.0f;
    GrowingArray<Vector2<int>> myWaterZone;  // (column, row)
    GrowingArray<Vector2<int>> myAttackZone; // (column, row)
    Vector2<float> mySpriteOffsetNorth;
    Vector2<float> mySpriteOffsetSouth;
    Vector2<float> mySpriteOffsetEast;
    Vector2<float> mySpriteOffsetWest;
    float myStandingHitboxHeight = 0.0f;
    float myStandingHitboxWidth = 0.0f;
    float myBlockingHitboxHeight = 0.0f;
    float myBlockingHitboxWidth = 0.0f;
    bool myIsLoaded = false;
};
