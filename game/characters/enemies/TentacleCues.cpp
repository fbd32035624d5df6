/*
 * Each function turns its arguments into one cue and hands it on at once, two as messages to the
 * context's post office and one as text scrolling from the character itself; nothing is kept
 * between calls.
 */
#include "enemies/TentacleCues.h"

#include "Character.h"
#include "core/GameContext.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

#include <sstream>

void PostSoundGroup(GameContext* aContext, const std::string& aGroup)
{
    Message sound(PLAY_SOUND_GROUP);
    sound.Set("Group", aGroup);
    aContext->myPostMaster->Post(sound);
}

void PostFastCameraWaypoint(GameContext* aContext, const Vector2<float>& aPosition)
{
    Message camera(CAMERA_WAYPOINT);
    camera.Set("desired-pos", aPosition);
    camera.Set("fast-mode", true);
    aContext->myPostMaster->Post(camera);
}

void PostDamageText(Character& aCharacter, float aAmount)
{
    // A default stream drops trailing zeros: 30.0f becomes "30".
    std::ostringstream text;
    text << aAmount;
    aCharacter.PostScrollingText(aCharacter.myPosition + Vector2<float>(60.0f, 0.0f), text.str(),
                                 "Damage-Scrolling");
}
