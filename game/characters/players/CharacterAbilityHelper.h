#pragma once
// One frame of a player character's ability animation: the animation's current frame goes to the
// ability, which applies its effect once the frame has passed its execute frame; the ability's
// cursor stays shown; at the animation's last frame the animation is rewound for the next use and
// the use is over. Held by value in the SceneCharacterHandler. Main thread.
class Ability;
class GameContext;
class PlayerControlledCharacter;

class CharacterAbilityHelper
{
public:
    CharacterAbilityHelper();
    virtual ~CharacterAbilityHelper();

    // True when the animation has ended (also when the user has nothing to play).
    bool StepAbilityAnimation(Ability* aAbility, PlayerControlledCharacter* aUser);

    GameContext* myContext;
};
