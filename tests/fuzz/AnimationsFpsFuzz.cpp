// A character type's animationsFPS.xml through the animation container loader.
#include "FuzzContext.h"
#include "FuzzSupport.h"

#include "animation/Animation.h"
#include "animation/AnimationContainer.h"

namespace
{
// Each input is written to PATH, loaded under the folder name "fuzz", and every resulting
// animation is advanced once and freed.
const char* const PATH = "Data\\AnimationContainerTypes\\fuzz\\animationsFPS.xml";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::Setup(PATH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    fuzzsupport::WriteInput(PATH, aData, aSize);
    // Declared outside the lambda, so the sprite cache outlives the animations and the container
    // deleted inside it.
    fuzzsupport::FuzzContext context;
    fuzzsupport::RunLoader(
        [&]
        {
            AnimationContainer* container = LoadAnimationContainer("fuzz", context.myContext.get());
            for (int direction = 0; direction < AnimationContainer::NR_OF_DIRECTIONS; ++direction)
            {
                for (int kind = 0; kind < AnimationContainer::NR_OF_ANIMATION_KINDS; ++kind)
                {
                    // There is no null check, so this relies on the loader filling every direction
                    // and kind.
                    Animation* animation = container->myAnimations[direction][kind];
                    animation->Update(0.5f);
                    // From here until the container is deleted, its slot holds a dangling pointer.
                    delete animation;
                }
            }
            delete container;
        });
    return 0;
}
