#pragma once
// The cues the tentacles and the boss give while they act: a sound group played once, the
// camera sent to where they are, and the floating text of the damage they take. Free functions over the
// context's post office; main thread (the boss's first cues are queued on the scene-loading thread while the
// post office is locked).
#include "containers/Vector2.h"

#include <string>

class Character;
class GameContext;

// PLAY_SOUND_GROUP {"Group"}.
void PostSoundGroup(GameContext* aContext, const std::string& aGroup);
// CAMERA_WAYPOINT {"desired-pos", "fast-mode": true}.
void PostFastCameraWaypoint(GameContext* aContext, const Vector2<float>& aPosition);
// The amount as a default stream writes it ("-30"), from the "Damage-Scrolling" definition, a
// little to the right of the character's position.
void PostDamageText(Character& aCharacter, float aAmount);
