#pragma once
// What the generators of animation container types share: the eight facing folders with the
// screen direction of each, the poses a figure is drawn in for the ten animation kinds, how a
// weapon is raised through them, and the writer that lays one type's frames out as
// Data/AnimationContainerTypes/<type>/<kind>/<direction>/frameNN.dds. Single-threaded, tools/.
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen
{
extern const char* const DIRECTION_FOLDERS[8];
// Facing of each direction on screen (y downward): the isometric axes and the screen axes.
extern const float DIRECTION_VECTORS[8][2];

enum class Pose
{
    Idle,
    Walk,
    Aim,
    Fire,
    AimTransition,
    ExitAim,
    Hit,
    AbilityOne,
    AbilityTwo,
    Death
};

struct KindArt
{
    const char* myFolder;
    Pose myPose;
    int myFrameCount;
    // Drawn facing up-right, down-right, down-left and up-left only (the loader shares them).
    bool myFourDirectionsOnly;
};

// The frame counts of a type's ten kinds.
struct KindFrames
{
    int myIdle;
    int myWalk;
    int myAim;
    int myFire;
    int myAimTransition;
    int myExitAim;
    int myHit;
    int myAbilityOne;
    int myAbilityTwo;
    int myDeath;
};

// The ten kinds every type is drawn in, in the loader's folder names, with the frame counts
// given; walking and the two abilities are drawn in four directions only.
std::vector<KindArt> Kinds(const KindFrames& aFrames);

// How far a figure's weapon is held up in frame aFrame of aFrames of a pose: 0 lowered, 1 aimed;
// it rises over the aim transition and falls over the exit.
float WeaponRaise(Pose aPose, int aFrame, int aFrames);

// Frame aFrame (from 0) of a kind in a direction.
using FrameDrawer = std::function<Canvas(const KindArt& aKind, int aDirection, int aFrame)>;

// Writes every frame of every kind of the type below aGameDir; false when a file could not be
// written. Large figures pass a block-compressed format: their frames are read and uploaded at
// every scene load.
bool WriteFrameSeries(const std::string& aGameDir, const std::string& aTypeName,
                      const std::vector<KindArt>& aKinds, const FrameDrawer& aDraw,
                      DdsFormat aFormat = DdsFormat::ARGB32);

// Writes a one-kind series aPrefixNN.dds (NN from 01) of aFrames frames drawn by aDraw(frame from
// 0), the form effects and props are named by; false when a file could not be written.
bool WriteNumberedSeries(const std::string& aPrefix, int aFrames,
                         const std::function<Canvas(int aFrame)>& aDraw);
} // namespace assetgen
