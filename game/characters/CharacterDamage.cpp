#include "Character.h"

#include "AnimationKind.h"
#include "CharacterState.h"
#include "FactoryWrapper.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "core/GameContext.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

#include <sstream>

namespace
{
const int WAKE_RADIUS = 4;
const char* const HIT_SPLAT_PATH = "Data\\Animations\\hitSplat\\frame";
const float HIT_SPLAT_OFFSET_Y = 96.0f;
const Vector2<float> DAMAGE_TEXT_OFFSET(60.0f, 0.0f);
} // namespace

void Character::ChangeHealth(const float& aAmount, const bool& aShowText)
{
    const bool isDamage = aAmount < 0.0f;
    if (isDamage)
    {
        myState = STATE_HIT;
        if (myAnimations != nullptr)
        {
            Message splat(SCRIPTED_EVENT);
            splat.Set("event-id", std::string("animation-handler"));
            splat.Set("position", Vector2<float>(myPosition.x, myPosition.y));
            splat.Set("animation-path", std::string(HIT_SPLAT_PATH));
            splat.Set("replay-flag", false);
            splat.Set("z-value", -4 * myTileIndex);
            splat.Set("tile-index", myTileIndex);
            splat.Set("sprite-offset",
                      Vector2<float>(mySpriteOffset.x, mySpriteOffset.y + HIT_SPLAT_OFFSET_Y));
            myContext->myPostMaster->Post(splat);
            // The hit is played from its start, even when a hit before it still holds its pose.
            SetAnimationKind(KIND_HIT);
            if (Animation* animation = CurrentAnimation())
            {
                animation->Reset();
            }
        }
        myHasAggroRange = false;
        Message wake(WAKE_ENEMIES);
        wake.Set("tile-index", myTileIndex);
        wake.Set("radius", WAKE_RADIUS);
        myContext->myPostMaster->Post(wake);
    }
    if (aShowText)
    {
        // A default stream: the shortest form with up to six significant digits.
        std::ostringstream text;
        text << aAmount;
        PostScrollingText(myPosition + DAMAGE_TEXT_OFFSET, text.str(), "Damage-Scrolling");
    }

    myHealth += aAmount;
    // There is no way back from death: whatever a heal did to the number, a hit on the dead ends
    // in the death state again rather than letting the body stand up from the hit.
    if (myHealth <= 0.0f || !myIsActive)
    {
        if (myAnimations != nullptr)
        {
            myAnimations->myCurrentAnimation = KIND_DEATH;
            myAnimations->myCurrentDirection = 0;
        }
        myState = STATE_DEAD;
        myIsActive = false;
    }
    else if (myHealth > myMaxHealth)
    {
        myHealth = myMaxHealth;
    }

    if (isDamage)
    {
        Message sound(PLAY_SOUND_GROUP);
        sound.Set("Group", myIsActive ? myDamageSoundGroup : myDeathSoundGroup);
        myContext->myPostMaster->Post(sound);
    }
}

void Character::SpendActionPoints(const float& aAmount)
{
    myActionPoints -= aAmount;
}

void Character::PostScrollingText(const Vector2<float>& aPosition, const std::string& aText,
                                  const std::string& aTextDefinition)
{
    Message message(ADD_GUI_COMPONENT);
    myContext->myFactoryWrapper->myGuiFactory.Create(GuiFactory::FAMILY_TEXT, aTextDefinition, message);
    message.myData.Replace("base-position", aPosition);
    // A definition with a text of its own shows that text.
    if (!message.myData.HasKey("text-output"))
    {
        message.Set("text-output", aText);
    }
    myContext->myPostMaster->Post(message);
}

bool Character::GetStatusText(std::string& aOut)
{
    if (myStatusTexts.Count() == 0)
    {
        return false;
    }
    aOut = myStatusTexts[myStatusTexts.Count() - 1];
    return true;
}

bool Character::PopStatusText(std::string& aOut)
{
    myStatusTexts.RemoveLast();
    return GetStatusText(aOut);
}
