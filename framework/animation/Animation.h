#pragma once
// A frame animation: an ordered list of sprites from the sprite cache played at a fixed number
// of frames per second. Every moving picture of the game is one (characters, enemies, effects,
// doors, traps, menu decorations, the selection marker). LoadAnimation builds one from a
// numbered series of DDS files; the owner advances it with Update every frame and draws
// GetCurrentFrame as a sprite item. Loaded on whichever thread builds its owner (often a loading
// thread), used on the main thread afterwards. The frames belong to the sprite cache.
#include "DataOrigin.h"
#include "containers/GrowingArray.h"

#include <string>
#include <vector>

class GameContext;
class hgeSprite;

class Animation
{
public:
    Animation();
    // Frees the frame list, not the sprites.
    ~Animation() = default;

    // Advances by at most one frame however long aDeltaTime is. False for an animation that does
    // not replay and has finished, on this and every later update.
    bool Update(const float& aDeltaTime);
    // The end test of one step. A replaying animation at or past its last frame wraps here (to
    // its first frame, or to its last when reversed) and never finishes; so it is asked only as
    // part of a step, by Update.
    bool IsFinished();
    // Back to the first frame with the timer at 0.
    void Reset();
    hgeSprite* GetCurrentFrame();

    GrowingArray<hgeSprite*> myFrames;
    int myFPS;
    // Grows by frames per second times the frame time; a step is due at 1.0.
    float myTimer;
    int myCurrentFrame;
    std::string myPath;
    bool myReplay;
    // A replaying animation that wraps goes back to its last frame, and so stays on it.
    bool myIsReversed;
};

// A replaying animation of aPathPrefix01.dds, aPathPrefix02.dds and onwards up to the first
// number whose file does not exist (possibly none); the caller owns it. A frame file that exists
// but cannot be loaded as a texture is a fatal error naming the file.
// aOrigin: where the data named the prefix, for what is said of a frame that does not load.
Animation* LoadAnimation(const std::string& aPathPrefix, const int& aFPS, GameContext* aContext,
                         const platform::DataOrigin& aOrigin = platform::DataOrigin());
// Reads the frames of every animation of aPathPrefixes into the sprite cache at once, side by side
// over the cores, so that their LoadAnimation finds them there: a character's dozens of
// animations are then one batch instead of dozens of small ones.
void PreloadAnimations(const std::vector<std::string>& aPathPrefixes, GameContext* aContext);
