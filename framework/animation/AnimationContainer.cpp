#include "animation/AnimationContainer.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "Paths.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "animation/Animation.h"

namespace
{
const char* const TYPES_FOLDER = "Data\\AnimationContainerTypes\\";
const char* const SPEED_FILE = "animationsFPS.xml";

// Folder of each direction index. Kinds drawn in only four directions reuse the frames of the
// nearest of N, E, S and W counter-clockwise on screen.
const char* const DIRECTION_FOLDERS[AnimationContainer::NR_OF_DIRECTIONS] = {"N", "NE", "E", "SE",
                                                                             "S", "SW", "W", "NW"};
const char* const FOUR_WAY_FOLDERS[AnimationContainer::NR_OF_DIRECTIONS] = {"N", "N", "E", "E",
                                                                            "S", "S", "W", "W"};

struct KindDescription
{
    int myIndex;
    const char* myFolder;
    const char* mySpeedElement;
    bool myHasFourDirections;
    // One-shot kinds (hit, death, ...) must stay on their last frame instead of looping.
    bool myHoldsLastFrame;
    // The turn waits for this kind to reach its last frame (a shot, a hit, a door kicked, a death):
    // at less than one frame per second an animation of several frames never gets there, and the
    // turn would wait for ever.
    bool myIsWaitedFor;
};

// In the order the speeds are read and the kinds loaded.
const KindDescription KINDS[AnimationContainer::NR_OF_ANIMATION_KINDS] = {
    {1, "walk", "walk-fps", true, false, false},
    {0, "idle", "idle-fps", false, false, false},
    {2, "aim", "aim-fps", false, false, false},
    {3, "fire", "fire-fps", false, false, true},
    {4, "aim_transition", "aim_transition-fps", false, false, true},
    {5, "exit_anim", "exit_anim-fps", false, true, true},
    {6, "hit", "hit-fps", false, true, true},
    {7, "anim_1_active", "anim_1_active-fps", true, true, true},
    {8, "anim_2_active", "anim_2_active-fps", true, true, true},
    {9, "death", "death-fps", false, true, true},
};

// Sector boundaries in radians (-170.5, -123.7, -56.3, -9.5, 9.5, 56.3, 123.7 and 170.5 degrees)
// and the direction below each one.
struct Sector
{
    float myUpperBound;
    int myDirection;
};
const Sector SECTORS[] = {
    {-2.97578637f, 5}, {-2.15897228f, 6}, {-0.982620369f, 7}, {-0.165806279f, 0},
    {0.165806279f, 1}, {0.982620369f, 2}, {2.15897228f, 3},   {2.97578637f, 4},
};
const int DIRECTION_BEYOND_LAST_SECTOR = 5;
} // namespace

AnimationContainer::AnimationContainer() : myCurrentDirection(0), myCurrentAnimation(0)
{
    for (int direction = 0; direction < NR_OF_DIRECTIONS; ++direction)
    {
        for (int kind = 0; kind < NR_OF_ANIMATION_KINDS; ++kind)
        {
            myAnimations[direction][kind] = nullptr;
        }
    }
}

void AnimationContainer::SetAnimation(const int& aDirection, const int& aKind, Animation* aAnimation)
{
    myAnimations[aDirection][aKind] = aAnimation;
}

Animation* AnimationContainer::GetCurrentAnimation()
{
    return myAnimations[myCurrentDirection][myCurrentAnimation];
}

void AnimationContainer::Update(const float& aDeltaTime)
{
    // A character starts with an empty container until its creator loads one.
    Animation* current = GetCurrentAnimation();
    if (current != nullptr)
    {
        current->Update(aDeltaTime);
    }
}

AnimationContainer* LoadAnimationContainer(const std::string& aTypeName, GameContext* aContext,
                                           const platform::DataOrigin& aNamedBy)
{
    const std::string base = TYPES_FOLDER + aTypeName + "\\";
    std::error_code missing;
    if (aNamedBy.IsKnown() && !std::filesystem::is_directory(platform::ResolvePath(base), missing))
    {
        FatalError("There is no animation folder [" + base + "] for the name [" + aTypeName + "]" +
                   aNamedBy.NamedBy());
    }

    // Every speed is read before any frame, so a broken speed file stops the load at once.
    XmlDocument speedFile(base + SPEED_FILE);
    speedFile.GoToElement("AnimationSpeed");
    int speeds[AnimationContainer::NR_OF_ANIMATION_KINDS];
    for (int kind = 0; kind < AnimationContainer::NR_OF_ANIMATION_KINDS; ++kind)
    {
        // Any speed: it only scales the frame timer, which steps one frame at a time (0 or less
        // holds the first frame), but for the kinds a turn waits on (below).
        speeds[kind] = ReadAttribute<int>(speedFile, KINDS[kind].mySpeedElement, "");
    }

    std::vector<std::string> prefixes;
    for (int kind = 0; kind < AnimationContainer::NR_OF_ANIMATION_KINDS; ++kind)
    {
        const KindDescription& description = KINDS[kind];
        const char* const* folders = description.myHasFourDirections ? FOUR_WAY_FOLDERS : DIRECTION_FOLDERS;
        for (int direction = 0; direction < AnimationContainer::NR_OF_DIRECTIONS; ++direction)
        {
            prefixes.push_back(base + description.myFolder + "\\" + folders[direction] + "\\frame");
        }
    }
    PreloadAnimations(prefixes, aContext);

    AnimationContainer* container = new AnimationContainer();
    for (int kind = 0; kind < AnimationContainer::NR_OF_ANIMATION_KINDS; ++kind)
    {
        const KindDescription& description = KINDS[kind];
        const char* const* folders = description.myHasFourDirections ? FOUR_WAY_FOLDERS : DIRECTION_FOLDERS;
        for (int direction = 0; direction < AnimationContainer::NR_OF_DIRECTIONS; ++direction)
        {
            const std::string prefix = base + description.myFolder + "\\" + folders[direction] + "\\frame";
            Animation* animation = LoadAnimation(prefix, speeds[kind], aContext);
            if (description.myIsWaitedFor && animation->myFrames.Count() > 1 && speeds[kind] < 1)
            {
                delete animation;
                for (int slotDirection = 0; slotDirection < AnimationContainer::NR_OF_DIRECTIONS;
                     ++slotDirection)
                {
                    for (int slotKind = 0; slotKind < AnimationContainer::NR_OF_ANIMATION_KINDS; ++slotKind)
                    {
                        delete container->myAnimations[slotDirection][slotKind];
                    }
                }
                delete container;
                CheckInRange(speedFile, description.mySpeedElement, "", std::to_string(speeds[kind]),
                             speeds[kind], 1, std::numeric_limits<int>::max());
            }
            if (description.myHoldsLastFrame)
            {
                animation->myIsReversed = true;
            }
            container->SetAnimation(direction, description.myIndex, animation);
        }
    }
    speedFile.Close();
    return container;
}

void GetDirectionFromVector(const Vector2<float>& aVector, int& aDirection)
{
    const float angle = static_cast<float>(std::atan2(aVector.y, aVector.x));
    for (const Sector& sector : SECTORS)
    {
        if (angle < sector.myUpperBound)
        {
            aDirection = sector.myDirection;
            return;
        }
    }
    // Also where the angle is no number: no comparison above holds for it.
    aDirection = DIRECTION_BEYOND_LAST_SECTOR;
}
