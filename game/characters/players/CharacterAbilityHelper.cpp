/*
 * Steps an ability in use by one frame; the caller repeats the call until it returns true.
 * myContext starts null and must be set before the first step, because the cursor message goes
 * through it.
 */
#include "players/CharacterAbilityHelper.h"

#include "abilities/Ability.h"
#include "animation/Animation.h"
#include "core/GameContext.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "players/PlayerControlledCharacter.h"

CharacterAbilityHelper::CharacterAbilityHelper() : myContext(nullptr) {}

CharacterAbilityHelper::~CharacterAbilityHelper() {}

bool CharacterAbilityHelper::StepAbilityAnimation(Ability* aAbility, PlayerControlledCharacter* aUser)
{
    Animation* animation = aUser->CurrentAnimation();
    int frame = animation != nullptr ? animation->myCurrentFrame : 0;
    // Applied before the end test, so the last frame still reaches the ability.
    aAbility->ApplyEffect(&frame);
    Message cursor(CURSOR_STATE_CHANGE);
    cursor.Set("state-change", aAbility->myCursorIndex);
    myContext->myPostMaster->Post(cursor);
    if (!aUser->IsOnLastFrame())
    {
        return false;
    }
    if (animation != nullptr)
    {
        animation->Reset();
    }
    aAbility->myIsExecuted = false;
    return true;
}
