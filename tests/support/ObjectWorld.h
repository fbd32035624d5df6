#pragma once
// What a map object test needs: the tile map world (recording engine, context, the game's Data
// linked), a render list and a camera in the context, and a recorder that keeps every message
// the post office delivers, so that a test can read what an object posted. Pictures made at test
// time are written below the working directory by their game-style paths.
#include "MessageRecorder.h"
#include "TestDds.h"
#include "TileMapWorld.h"

#include "camera/Camera.h"
#include "messaging/MessageType.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "render/SpriteManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace objecttest
{
using MessageRecorder = testsupport::MessageRecorder;

class ObjectWorld : public tilemaptest::World
{
public:
    ObjectWorld()
    {
        myRenderList = std::make_unique<RenderList>(myHge, &myFrameSync);
        myCamera = std::make_unique<Camera>(&myPostMaster, Vector2<float>(100.0f, 50.0f),
                                            Vector2<float>(0.0f, 0.0f), Vector2<float>(1024.0f, 768.0f));
        myContext->myRenderList = myRenderList.get();
        myContext->myCamera = myCamera.get();
        for (int type = 0; type < NR_OF_MESSAGE_TYPES; ++type)
        {
            myPostMaster.myPostLists[type].Subscribe(&myRecorder, 100);
        }
    }

    ~ObjectWorld()
    {
        for (int type = 0; type < NR_OF_MESSAGE_TYPES; ++type)
        {
            myPostMaster.myPostLists[type].Unsubscribe(&myRecorder);
        }
        myRenderList->Stop();
        myRenderList->ReleaseFonts();
    }

    // Delivers the queue and hands back the messages of aType that came through, in order.
    std::vector<Message> Deliver(int aType)
    {
        myPostMaster.DeliverMessages();
        std::vector<Message> ofType;
        for (const Message& message : myRecorder.myMessages)
        {
            if (message.myType == aType)
            {
                ofType.push_back(message);
            }
        }
        myRecorder.myMessages.clear();
        return ofType;
    }

    // A one-colour picture at aPath, loaded into the sprite cache.
    hgeSprite* MakeSprite(const std::string& aPath, uint32_t aColour = 0xFF808080, int aWidth = 8,
                          int aHeight = 8)
    {
        std::string file = aPath;
        for (char& c : file)
        {
            c = c == '\\' ? '/' : c;
        }
        testsupport::WriteSolidDds(file, aWidth, aHeight, aColour);
        return mySprites->GetSprite(aPath, false);
    }

    // What has been queued for the frame being built.
    GrowingArray<RenderObject>& Queued() { return myRenderList->myBuffers[myRenderList->myFillIndex]; }

    FrameSync myFrameSync;
    std::unique_ptr<RenderList> myRenderList;
    std::unique_ptr<Camera> myCamera;
    MessageRecorder myRecorder;
};

template <typename T> T Value(const Message& aMessage, const std::string& aKey)
{
    T value{};
    EXPECT_TRUE(aMessage.TryGet(aKey, value)) << "no " << aKey;
    return value;
}
} // namespace objecttest
