#pragma once
// One enemy type as Data\enemytypes.xml gives it: the numbers, display name, sound, sprite
// offset, hit box and attack frame that every enemy of the type starts with. The id is also the
// name of the type's animation container folder. A plain record, held by value in the
// EnemyTypeFactory's map; read on the main thread at start-up, only read afterwards.
#include "containers/Vector2.h"

#include <string>

struct EnemyType
{
    EnemyType()
        : myId(), myTitleName(), myFireSound(), mySpriteOffset(0.0f, 0.0f), myMaxActionPoints(0.0f),
          myMaxHealth(0.0f), myAccuracyDecrease(0.0f), myAttackDamage(0.0f), myAttackCost(0.0f),
          myGuaranteedHitRange(0.0f), myAttackAnimationIndex(0), myHitboxHeight(0.0f), myHitboxWidth(0.0f)
    {
    }

    std::string myId;
    std::string myTitleName; // shown by the enemy tooltip after "Type: "
    std::string myFireSound; // played when it attacks; empty: none
    Vector2<float> mySpriteOffset;
    float myMaxActionPoints;
    float myMaxHealth;
    float myAccuracyDecrease; // hit chance lost per tile beyond the guaranteed-hit range
    float myAttackDamage;
    float myAttackCost;
    float myGuaranteedHitRange; // tiles
    int myAttackAnimationIndex; // the attack animation's frame that must pass before the blow lands
    float myHitboxHeight;
    float myHitboxWidth;
};
