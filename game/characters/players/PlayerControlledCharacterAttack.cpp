/*
 * Resolves one shot at a clicked point. Action points and line of sight are checked first, then
 * the first thing whose hit box holds the point becomes the target, and a roll against the hit
 * chance decides between damage and a floating miss text. The early returns cost nothing. Once a
 * target is found, the points go and the state becomes STATE_FIRING whether the roll hits or not.
 * Sounds and the muzzle flash leave as messages through the post master.
 */
#include "players/PlayerControlledCharacter.h"

#include "CharacterState.h"
#include "animation/AnimationContainer.h"
#include "boss/BossCharacter.h"
#include "boss/BufferTentacleCharacter.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "enemies/SmallTentacles.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "objects/DestroyableObject.h"
#include "players/PlayerControlledCharacterShared.h"
#include "random/Random.h"
#include "sound/SoundManager.h"

namespace
{
const DWORD HIT_TINT = 0xFFFF0101;
const int ROLL_RANGE = 100;
const Vector2<float> MISS_OFFSET(40.0f, 0.0f);

bool Contains(GameObject& aTarget, const Vector2<float>& aPoint)
{
    return aTarget.myHasHitbox && aTarget.IsPointInHitbox(aPoint);
}
} // namespace

void PlayerControlledCharacter::Attack(const Vector2<float>& aClickPoint, GrowingArray<Character*>& aEnemies,
                                       GrowingArray<DestroyableObject*>& aDestroyableObjects,
                                       GrowingArray<SmallTentacles*>& aSmallTentacles, BossCharacter* aBoss,
                                       GrowingArray<BufferTentacleCharacter*>& aBufferTentacles)
{
    const Vector2<float> world = myContext->myCamera->ScreenToWorld(aClickPoint);
    // Points equal to the cost are enough: 3 points against a cost of 3 leave 0 and the shot goes
    // on, while 2 points leave -1 and only the text appears.
    if (myActionPoints - myAttackCost < 0.0f)
    {
        PostScrollingText(world + CUT_OFFSET, NOT_ENOUGH_AP, DAMAGE_TEXT);
        return;
    }
    if (!myHasLineOfSight)
    {
        return;
    }
    if (myContext->mySoundManager != nullptr && !myFiringSound.empty())
    {
        myContext->mySoundManager->LoadSound(myFiringSound, false);
    }

    enum TargetKind
    {
        ENEMY,
        OBJECT,
        BOSS,
        BUFFER_TENTACLE,
        SMALL_TENTACLE
    };
    // The searches share this pointer and stop as soon as it is set, so their order is the
    // priority where hit boxes overlap: an enemy standing before an object takes the shot.
    GameObject* target = nullptr;
    TargetKind kind = ENEMY;
    for (int i = 0; i < aEnemies.Count() && target == nullptr; ++i)
    {
        if (Contains(*aEnemies[i], world))
        {
            target = aEnemies[i];
            kind = ENEMY;
        }
    }
    for (int i = 0; i < aDestroyableObjects.Count() && target == nullptr; ++i)
    {
        if (aDestroyableObjects[i]->myIsActive && Contains(*aDestroyableObjects[i], world))
        {
            target = aDestroyableObjects[i];
            kind = OBJECT;
        }
    }
    // Buffer tentacles are looked at only while there is a boss, and after the boss itself.
    if (aBoss != nullptr && target == nullptr)
    {
        if (Contains(*aBoss, world))
        {
            target = aBoss;
            kind = BOSS;
        }
        for (int i = 0; i < aBufferTentacles.Count() && target == nullptr; ++i)
        {
            if (Contains(*aBufferTentacles[i], world))
            {
                target = aBufferTentacles[i];
                kind = BUFFER_TENTACLE;
            }
        }
    }
    for (int i = 0; i < aSmallTentacles.Count() && target == nullptr; ++i)
    {
        if (Contains(*aSmallTentacles[i], world))
        {
            target = aSmallTentacles[i];
            kind = SMALL_TENTACLE;
        }
    }
    if (target == nullptr)
    {
        return;
    }

    // Built once because a small tentacle that is hit posts the same message a second time below.
    Message firing(PLAY_SOUND);
    firing.Set("Path", myFiringSound);
    if (!myFiringSound.empty())
    {
        myContext->myPostMaster->Post(firing);
    }
    const int roll = Random::Below(ROLL_RANGE);
    // The comparison is strict: with a chance of 65 a roll of 64 hits and a roll of 65 misses.
    if (static_cast<float>(roll) < myHitChance)
    {
        // Damage travels as a negative amount, to objects and characters alike.
        const float damage = -myAttackDamage;
        if (kind == OBJECT)
        {
            static_cast<DestroyableObject*>(target)->ApplyDamage(damage);
        }
        else
        {
            target->ChangeHealth(damage, true);
        }
        // The tint lasts until something sets it back; the cast holds because ENEMY is set only
        // for entries of aEnemies.
        if (kind == ENEMY)
        {
            static_cast<Character*>(target)->myTint = HIT_TINT;
        }
        Message sound(PLAY_SOUND_GROUP);
        sound.Set("Group", myAttackSoundGroup);
        myContext->myPostMaster->Post(sound);
        if (kind == SMALL_TENTACLE && !myFiringSound.empty())
        {
            myContext->myPostMaster->Post(firing);
        }
    }
    else
    {
        PostScrollingText(target->GetPosition() + MISS_OFFSET, "MISS", DAMAGE_TEXT);
    }
    // Reached by hits and misses alike, so a miss costs as much as a hit.
    myActionPoints -= myAttackCost;
    myState = STATE_FIRING;
    PostMuzzleFlare();
}

void PlayerControlledCharacter::PostMuzzleFlare()
{
    // The direction indexes the path, offset and depth tables alike; without animations entry 0 is
    // used.
    const int direction = myAnimations != nullptr ? myAnimations->myCurrentDirection : 0;
    // A direction the data gives no flash for has nothing to play.
    if (myMuzzleAnimationPaths[direction].empty())
    {
        return;
    }
    Message flash(SCRIPTED_EVENT);
    flash.Set("event-id", std::string("animation-handler"));
    flash.Set("position", myPosition + myMuzzleOffsets[direction]);
    flash.Set("animation-path", myMuzzleAnimationPaths[direction]);
    flash.Set("replay-flag", false);
    flash.Set("z-value", myMuzzleZValues[direction]);
    flash.Set("tile-index", myTileIndex);
    flash.Set("sprite-offset", mySpriteOffset);
    myContext->myPostMaster->Post(flash);
}
