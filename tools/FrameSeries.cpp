/*
 * Lays drawn frames out as numbered DDS files, in one folder per kind and direction or as a single
 * series. Kinds supplies the table that WriteFrameSeries walks, calling the drawer once per file
 * and saving its canvas at once; WeaponRaise gives a drawer the weapon's height for a pose.
 */
#include "FrameSeries.h"

#include <cstdio>

namespace assetgen
{
const char* const DIRECTION_FOLDERS[8] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
// Indexed in step with DIRECTION_FOLDERS, so the two orders must stay matched. Even entries are
// the isometric axes, with "N" pointing up-right. The lengths differ, so normalise before using
// one as a unit vector.
const float DIRECTION_VECTORS[8][2] = {{2, -1}, {1, 0}, {2, 1}, {0, 1}, {-2, 1}, {-1, 0}, {-2, -1}, {0, -1}};

std::vector<KindArt> Kinds(const KindFrames& aFrames)
{
    return {
        {"idle", Pose::Idle, aFrames.myIdle, false},
        {"walk", Pose::Walk, aFrames.myWalk, true},
        {"aim", Pose::Aim, aFrames.myAim, false},
        {"fire", Pose::Fire, aFrames.myFire, false},
        {"aim_transition", Pose::AimTransition, aFrames.myAimTransition, false},
        {"exit_anim", Pose::ExitAim, aFrames.myExitAim, false},
        {"hit", Pose::Hit, aFrames.myHit, false},
        {"anim_1_active", Pose::AbilityOne, aFrames.myAbilityOne, true},
        {"anim_2_active", Pose::AbilityTwo, aFrames.myAbilityTwo, true},
        {"death", Pose::Death, aFrames.myDeath, false},
    };
}

float WeaponRaise(Pose aPose, int aFrame, int aFrames)
{
    // A one-frame pose counts as finished, which also avoids dividing by zero: a single transition
    // frame is fully raised, a single exit frame fully lowered.
    const float progress = aFrames > 1 ? float(aFrame) / float(aFrames - 1) : 1.0f;
    switch (aPose)
    {
    case Pose::Aim:
    case Pose::Fire:
        return 1.0f;
    case Pose::AimTransition:
        return progress;
    case Pose::ExitAim:
        return 1.0f - progress;
    default:
        return 0.0f;
    }
}

bool WriteFrameSeries(const std::string& aGameDir, const std::string& aTypeName,
                      const std::vector<KindArt>& aKinds, const FrameDrawer& aDraw, DdsFormat aFormat)
{
    const std::string base = aGameDir + "/Data/AnimationContainerTypes/" + aTypeName + "/";
    for (const KindArt& kind : aKinds)
    {
        for (int direction = 0; direction < 8; ++direction)
        {
            // Even indices are the four isometric facings, so the odd folders get no files for
            // these kinds.
            if (kind.myFourDirectionsOnly && direction % 2 != 0)
            {
                continue;
            }
            for (int frame = 0; frame < kind.myFrameCount; ++frame)
            {
                char name[32];
                std::snprintf(name, sizeof(name), "frame%02d.dds", frame + 1);
                const std::string path =
                    base + kind.myFolder + "/" + DIRECTION_FOLDERS[direction] + "/" + name;
                // The first failed save ends the run, leaving the files already written in place.
                if (!aDraw(kind, direction, frame).SaveDds(path, aFormat))
                {
                    return false;
                }
            }
        }
    }
    return true;
}

bool WriteNumberedSeries(const std::string& aPrefix, int aFrames,
                         const std::function<Canvas(int aFrame)>& aDraw)
{
    for (int frame = 0; frame < aFrames; ++frame)
    {
        char number[16];
        // Drawers count from 0 and file names from 1: frame 0 becomes "01". From frame 99 on the
        // number simply grows to three digits.
        std::snprintf(number, sizeof(number), "%02d", frame + 1);
        if (!aDraw(frame).SaveDds(aPrefix + number + ".dds"))
        {
            return false;
        }
    }
    return true;
}
} // namespace assetgen
