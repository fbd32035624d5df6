#include "animation/Animation.h"

#include "FatalError.h"
#include "FolderListing.h"
#include "WorkerPool.h"
#include "core/GameContext.h"
#include "render/SpriteManager.h"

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
// The series as it is on disk: one read of its folder. The cache then keeps it.
std::vector<std::string> FindFrames(const std::string& aPathPrefix, SpriteManager& aSprites)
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
    aSprites.KeepSeries(aPathPrefix, names);
    return names;
}

std::vector<std::string> FrameNames(const std::string& aPathPrefix, SpriteManager& aSprites)
{
    std::vector<std::string> names;
    return aSprites.FindSeries(aPathPrefix, names) ? names : FindFrames(aPathPrefix, aSprites);
}
} // namespace

void PreloadAnimations(const std::vector<std::string>& aPathPrefixes, GameContext* aContext)
{
    SpriteManager& sprites = *aContext->mySpriteManager;
    std::vector<std::vector<std::string>> frames(aPathPrefixes.size());
    // Only the series not known yet are looked for, side by side; a known one asks the disk nothing.
    std::vector<size_t> unknown;
    for (size_t i = 0; i < aPathPrefixes.size(); ++i)
    {
        if (!sprites.FindSeries(aPathPrefixes[i], frames[i]))
        {
            unknown.push_back(i);
        }
    }
    platform::WorkerPool::Shared().Run(
        unknown.size(), [&](size_t aIndex)
        { frames[unknown[aIndex]] = FindFrames(aPathPrefixes[unknown[aIndex]], sprites); });
    std::vector<std::string> names;
    for (const std::vector<std::string>& animation : frames)
    {
        names.insert(names.end(), animation.begin(), animation.end());
    }
    sprites.Preload(names, false);
}

Animation* LoadAnimation(const std::string& aPathPrefix, const int& aFPS, GameContext* aContext,
                         const platform::DataOrigin& aOrigin)
{
    Animation* animation = new Animation();
    animation->myFPS = aFPS;
    animation->myPath = aPathPrefix;
    animation->myReplay = true;
    animation->myIsReversed = false;

    const std::vector<std::string> names = FrameNames(aPathPrefix, *aContext->mySpriteManager);
    // The frames are read side by side over the cores; each is then found in the cache.
    aContext->mySpriteManager->Preload(names, false, aOrigin);
    for (const std::string& name : names)
    {
        hgeSprite* frame = aContext->mySpriteManager->GetSprite(name, false, aOrigin);
        if (frame == nullptr)
        {
            // A null frame would only be found when the render thread draws it, far from here.
            FatalError("Could not load animation frame [" + name + "]" +
                       (aOrigin.IsKnown() ? " of the frames named by " + aOrigin.Describe() : std::string()));
        }
        animation->myFrames.Add(frame);
    }
    return animation;
}
