#pragma once
// The boss of the boss scene: a large, stationary Character that never takes a turn. It stands
// on a block of tiles, is always visible through the fog (it clears the fog over its area after
// the squad's fog pass), takes damage from the players' attacks and abilities and from the
// scripted event "damage_boss" (three tenths of its maximum health each), and, when its health
// is gone, plays its death animation, after which IsActive answers false and the scene learns
// that the boss is dead. At load it announces the states of its three generators, which earlier
// scenes saved to flag files, as scripted events that the scene's own events act on.
//
// Made by BossFactory::CreateBoss on the scene-loading thread; owned and drawn by its Scene,
// which deletes it with itself; main thread once the scene runs.
#include "Character.h"
#include "containers/StaticArray.h"
#include "containers/Vector2.h"
#include "messaging/Subscriber.h"

class Scene;

class BossCharacter : public Character, public Subscriber
{
public:
    static constexpr int NR_OF_GENERATORS = 3;
    static constexpr float DAMAGE_EVENT_SHARE = 0.3f;
    static constexpr float DEATH_CAMERA_WAIT = 10.0f;
    static constexpr const char* DAMAGE_SOUND_GROUP = "boss-take-damage";
    static constexpr const char* DEATH_SOUND_GROUP = "boss-death";

    BossCharacter(GameContext* aContext, Scene* aScene);
    ~BossCharacter() override;

    // Advances its animation; false once it is dying and its animation shows its last frame.
    bool IsActive(const float& aDeltaTime) override;
    // No hit state, no clamp to the maximum either way; its own sounds, and the camera on death.
    void ChangeHealth(const float& aAmount, const bool& aShowText) override;
    // 96 pixels above its position: attackers aim at its body, not its feet.
    Vector2<float> GetAimPoint() override;
    // Whether the tile (column, row) lies in the 5 x 5 block that ends at the boss's tile.
    bool IsInFootprint(const Vector2<int>& aColRow) const;
    bool ReceiveMessage(Message aMessage) override;

    void PostGeneratorOneEvent();
    void PostGeneratorTwoEvent();
    void PostGeneratorThreeEvent();

    Scene* myScene; // not owned; without one (a test's) it has no tiles to test or unfog
    StaticArray<bool, NR_OF_GENERATORS> myGeneratorStates;
    int myDeathState; // 0 alive, 1 dying or dead

private:
    void PostGeneratorEvent(int aIndex, const char* aOnId, const char* aOffId);
    void UnfogArea();
};
