#include "animation/Animation.h"

#include "FatalError.h"
#include "Paths.h"
#include "WorkerPool.h"
#include "core/GameContext.h"
#include "render/SpriteManager.h"

#include <filesystem>
#include <vector>

namespace
{
const int FRAME_LIST_SIZE = 100;

std::string FrameFileName(const std::string& aPathPrefix, int aNumber)
{
    return aPathPrefix + (aNumber < 10 ? "0" : "") + std::to_string(aNumber) + ".dds";
}

bool FileExists(const std::string& aPath)
{
    // A look at the folder entry alone: an animation of hundreds of frames asks it of each.
    std::error_code error;
    return std::filesystem::exists(platform::ResolvePath(aPath), error);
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
std::vector<std::string> FrameNames(const std::string& aPathPrefix)
{
    std::vector<std::string> names;
    for (int number = 1;; ++number)
    {
        const std::string name = FrameFileName(aPathPrefix, number);
        if (!FileExists(name))
        {
            return names;
        }
        names.push_back(name);
    }
}
} // namespace

void PreloadAnimations(const std::vector<std::string>& aPathPrefixes, GameContext* aContext)
{
    std::vector<std::vector<std::string>> frames(aPathPrefixes.size());
    platform::WorkerPool::Shared().Run(aPathPrefixes.size(), [&](size_t aIndex)
                                       { frames[aIndex] = FrameNames(aPathPrefixes[aIndex]); });
    std::vector<std::string> names;
    for (const std::vector<std::string>& animation : frames)
    {
        names.insert(names.end(), animation.begin(), animation.end());
    }
    aContext->mySpriteManager->Preload(names, false);
}

Animation* LoadAnimation(const std::string& aPathPrefix, const int& aFPS, GameContext* aContext,
                         const platform::DataOrigin& aOrigin)
{
    Animation* animation = new Animation();
    animation->myFPS = aFPS;
    animation->myPath = aPathPrefix;
    animation->myReplay = true;
    animation->myIsReversed = false;

    const std::vector<std::string> names = FrameNames(aPathPrefix);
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
