#pragma once
// What a character test needs around a Character: the tile map world (recording engine, sprite
// cache, post office, the game's Data), a render list and a camera in the context, a scene
// handler, animation containers built in memory with a chosen number of frames per kind, and a
// recorder that keeps every message of the types asked for in delivery order.
#include "MessageRecorder.h"
#include "TileMapWorld.h"

#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "camera/Camera.h"
#include "messaging/Message.h"
#include "messaging/PostMaster.h"
#include "messaging/Subscriber.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "state/SceneHandler.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace charactertest
{
using MessageRecorder = testsupport::MessageRecorder;

// A container whose every kind shows aFrame aFrames times in every direction; the one-shot kinds
// (exit, hit, the two ability kinds and death) hold their last frame, as loaded ones do.
inline AnimationContainer* MakeFrameContainer(hgeSprite* aFrame, int aFrames, int aFps = 10)
{
    AnimationContainer* container = new AnimationContainer();
    for (int direction = 0; direction < AnimationContainer::NR_OF_DIRECTIONS; ++direction)
    {
        for (int kind = 0; kind < AnimationContainer::NR_OF_ANIMATION_KINDS; ++kind)
        {
            Animation* animation = new Animation();
            animation->myFPS = aFps;
            animation->myReplay = true;
            animation->myIsReversed = kind == 5 || kind == 6 || kind == 7 || kind == 8 || kind == 9;
            for (int frame = 0; frame < aFrames; ++frame)
            {
                animation->myFrames.Add(aFrame);
            }
            container->SetAnimation(direction, kind, animation);
        }
    }
    return container;
}

class CharacterWorld : public tilemaptest::World
{
public:
    // The camera sits at the world's origin, so screen and world points are the same unless a
    // test moves it.
    CharacterWorld()
    {
        myRenderList = std::make_unique<RenderList>(myHge, &myFrameSync);
        myCamera = std::make_unique<Camera>(&myPostMaster, Vector2<float>(0.0f, 0.0f),
                                            Vector2<float>(0.0f, 0.0f), Vector2<float>(1024.0f, 768.0f));
        myContext->myRenderList = myRenderList.get();
        myContext->myCamera = myCamera.get();
        myFrameSprite = mySprites->GetSprite("Data\\Tiles\\Floor\\grass.dds", false);
        EXPECT_NE(myFrameSprite, nullptr);
        myHandler = std::make_unique<SceneHandler>(myContext.get(), nullptr, &myBoss);
        // This handler has no map to place effects on: the tests read the effect events the
        // characters post as messages instead.
        myPostMaster.myPostLists[SCRIPTED_EVENT].Unsubscribe(&myHandler->myAnimationHandler);
    }

    ~CharacterWorld()
    {
        for (int type : myRecordedTypes)
        {
            myPostMaster.myPostLists[type].Unsubscribe(&myRecorder);
        }
        myHandler.reset();
        myRenderList->Stop();
        myRenderList->ReleaseFonts();
    }

    // A container whose every kind has aFrames frames in every direction; the one-shot kinds
    // (exit, hit, the two ability kinds and death) hold their last frame, as loaded ones do.
    AnimationContainer* MakeContainer(int aFrames, int aFps = 10)
    {
        return MakeFrameContainer(myFrameSprite, aFrames, aFps);
    }

    void Record(std::initializer_list<int> aTypes)
    {
        for (int type : aTypes)
        {
            myPostMaster.myPostLists[type].Subscribe(&myRecorder);
            myRecordedTypes.push_back(type);
        }
    }

    // Delivers the queue and returns what the recorder has seen so far.
    std::vector<Message>& Deliver()
    {
        myPostMaster.DeliverMessages();
        return myRecorder.myMessages;
    }

    // What has been queued for the frame being built.
    GrowingArray<RenderObject>& Queued() { return myRenderList->myBuffers[myRenderList->myFillIndex]; }

    FrameSync myFrameSync;
    std::unique_ptr<RenderList> myRenderList;
    std::unique_ptr<Camera> myCamera;
    hgeSprite* myFrameSprite = nullptr;
    BossCharacter* myBoss = nullptr;
    std::unique_ptr<SceneHandler> myHandler;
    MessageRecorder myRecorder;
    std::vector<int> myRecordedTypes;
};
} // namespace charactertest
