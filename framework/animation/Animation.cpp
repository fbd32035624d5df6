#include "animation/Animation.h"

#include "FatalError.h"
#include "FolderListing.h"
#include "WorkerPool.h"
#include "core/GameContext.h"
#include "render/SpriteManager.h"

#include <algorithm>
#include <vector>

namespace
{
const int FRAME_LIST_SIZE = 100;

std::string FrameFileName(const std::string& aPathPrefix, int aNumber)
{
    return aPathPrefix + (aNumber < 10 ? "0" : "") + std::to_string(aNumber) + ".dds";
}
} // namespace

Animation::Animation() : myFPS(0), myTimer(0.0f), myCurrentFrame(0), myReplay(false), myIsReversed(false)
{
    myFrames.Init(FRAME_LIST_SIZE, FRAME_LIST_SIZE);
}

bool Animation::Update(const float& aDeltaTime)
{
    myTimer += static_cast<float>(myFPS) * aDeltaTime;
    if (myTimer < 1.0f)
    {
        return true;
    }
    // The excess is dropped: a long frame still advances one frame only.
    myTimer = 0.0f;

    const int last = myFrames.Count() - 1;
    const bool wraps = myReplay && myFrames.Count() >= 2 && myCurrentFrame >= last;
    const bool isFinished = IsFinished();
    if (wraps)
    {
        // The frame wrapped to is shown for the next step.
        return true;
    }
    if (myCurrentFrame < last)
    {
        ++myCurrentFrame;
    }
    return !isFinished;
}

bool Animation::IsFinished()
{
    const int last = myFrames.Count() - 1;
    if (myFrames.Count() < 2)
    {
        return false;
    }
    if (myReplay)
    {
        if (myCurrentFrame >= last)
        {
            myCurrentFrame = myIsReversed ? last : 0;
        }
        return false;
    }
    return myCurrentFrame >= last;
}

void Animation::Reset()
{
    myTimer = 0.0f;
    myCurrentFrame = 0;
}

hgeSprite* Animation::GetCurrentFrame()
{
    return myFrames[myCurrentFrame];
}

namespace
{
// The frame files of a series as they are on disk: one read of its folder.
std::vector<std::string> FindFrames(const std::string& aPathPrefix)
{
    const std::string::size_type cut = aPathPrefix.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : aPathPrefix.substr(0, cut + 1);
    const platform::FolderListing listing(folder);
    std::vector<std::string> names;
    for (int number = 1;; ++number)
    {
        std::string name = FrameFileName(aPathPrefix, number);
        if (!listing.Exists(name.substr(folder.size())))
        {
            break;
        }
        names.push_back(std::move(name));
    }
    return names;
}
} // namespace

void PreloadAnimations(const std::vector<std::string>& aPathPrefixes, GameContext* aContext)
{
    SpriteManager& sprites = *aContext->mySpriteManager;
    // Only the series not kept yet are looked for, side by side; a kept one asks the disk nothing.
    std::vector<std::string> unknown;
    std::vector<hgeSprite*> kept;
    for (const std::string& prefix : aPathPrefixes)
    {
        if (!sprites.FindSeries(prefix, kept) &&
            std::find(unknown.begin(), unknown.end(), prefix) == unknown.end())
        {
            unknown.push_back(prefix);
        }
    }
    // Each series is looked for and loaded as one item: one loop over the cores for all of them.
    platform::WorkerPool::Shared().Run(
        unknown.size(),
        [&](size_t aIndex)
        {
            std::vector<hgeSprite*> series;
            sprites.Preload(FindFrames(unknown[aIndex]), false, platform::DataOrigin(), &series);
            // One with a frame that did not load is left to its LoadAnimation, which says so.
            if (std::find(series.begin(), series.end(), nullptr) == series.end())
            {
                sprites.KeepSeries(unknown[aIndex], series);
            }
        });
}

Animation* LoadAnimation(const std::string& aPathPrefix, const int& aFPS, GameContext* aContext,
                         const platform::DataOrigin& aOrigin)
{
    Animation* animation = new Animation();
    animation->myFPS = aFPS;
    animation->myPath = aPathPrefix;
    animation->myReplay = true;
    animation->myIsReversed = false;

    SpriteManager& sprites = *aContext->mySpriteManager;
    std::vector<hgeSprite*> frames;
    if (!sprites.FindSeries(aPathPrefix, frames))
    {
        const std::vector<std::string> names = FindFrames(aPathPrefix);
        // The frames are read side by side over the cores.
        sprites.Preload(names, false, aOrigin, &frames);
        for (size_t i = 0; i < names.size(); ++i)
        {
            // One that did not load is asked for once more, which names it in the log.
            if (frames[i] == nullptr && (frames[i] = sprites.GetSprite(names[i], false, aOrigin)) == nullptr)
            {
                // A null frame would only be found when the render thread draws it, far from here.
                FatalError("Could not load animation frame [" + names[i] + "]" + aOrigin.NamedBy());
            }
        }
        sprites.KeepSeries(aPathPrefix, frames);
    }
    for (hgeSprite* frame : frames)
    {
        animation->myFrames.Add(frame);
    }
    return animation;
}
