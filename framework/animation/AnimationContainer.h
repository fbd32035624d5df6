#pragma once
// Everything a character or enemy type looks like: ten kinds of animation (idle, walk, aim,
// fire, ...) in each of eight facing directions, loaded from the type's folder under
// "Data\AnimationContainerTypes". The owner picks the current direction and kind by writing
// them directly, advances the current animation every frame and draws its current frame; it
// also owns the animations (the container never deletes them). Loaded on whichever thread
// builds the character (often a loading thread); used on the main thread afterwards.
#include <string>

#include "DataOrigin.h"
#include "containers/StaticArray.h"
#include "containers/Vector2.h"

class Animation;
class GameContext;

class AnimationContainer
{
public:
    static const int NR_OF_DIRECTIONS = 8;
    static const int NR_OF_ANIMATION_KINDS = 10;

    AnimationContainer();

    void SetAnimation(const int& aDirection, const int& aKind, Animation* aAnimation);
    Animation* GetCurrentAnimation();
    void Update(const float& aDeltaTime);

    int myCurrentDirection;
    int myCurrentAnimation;
    StaticArray<StaticArray<Animation*, NR_OF_ANIMATION_KINDS>, NR_OF_DIRECTIONS> myAnimations;
};

// A new container with every kind and direction of the type; the caller owns the container and
// its animations. A missing or incomplete "animationsFPS.xml" is fatal; missing frames are not
// (that slot gets an animation without frames). aNamedBy is where the data gave the type's name:
// a type without a folder is a name misspelt there, and its error names that place.
AnimationContainer* LoadAnimationContainer(const std::string& aTypeName, GameContext* aContext,
                                           const platform::DataOrigin& aNamedBy = platform::DataOrigin());

// The facing (0 to 7) of a screen-space vector (y grows downward). The sectors are centred on
// the isometric axes and on the screen's horizontal and vertical.
void GetDirectionFromVector(const Vector2<float>& aVector, int& aDirection);
