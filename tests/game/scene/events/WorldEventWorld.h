#pragma once
// What the tests of the world-changing events and the spawners run on: a real scene (tile map,
// scene handler, camera, render list, sprite cache, post office) over a small map, a recorder of
// every delivered message, one-colour pictures written at test time and frame animations built
// from them, and one delivery pass per raised event.
#include "SceneWorld.h"
#include "ScriptWorld.h"
#include "TestDds.h"

#include "animation/Animation.h"
#include "messaging/MessageType.h"
#include "render/SpriteManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace worldevents
{
class WorldEventWorld : public scenetest::SceneWorld
{
public:
    // A 6 x 4 floor.
    WorldEventWorld()
    {
        Build({"......", "......", "......", "......"});
        for (int type = 0; type < NR_OF_MESSAGE_TYPES; ++type)
        {
            Record({type});
        }
    }

    SceneHandler* Handler() { return &myScene->mySceneHandler; }

    static Message Scripted(const std::string& aEventId, const std::string& aAction = "")
    {
        return scripttest::ScriptWorld::Scripted(aEventId, aAction);
    }

    // One delivery pass of the messages; answers the messages of aType it delivered, in order.
    std::vector<Message> Deliver(const std::vector<Message>& aMessages, int aType)
    {
        myRecorder.myMessages.clear();
        for (const Message& message : aMessages)
        {
            myPostMaster.Post(message);
        }
        myPostMaster.DeliverMessages();
        return Recorded(aType);
    }

    std::vector<Message> Raise(const std::string& aEventId, const std::string& aAction, int aType)
    {
        return Deliver({Scripted(aEventId, aAction)}, aType);
    }

    // The ids and actions of the type-50 messages among aMessages, as "id/action".
    static std::vector<std::string> Describe(const std::vector<Message>& aMessages)
    {
        std::vector<std::string> lines;
        for (const Message& message : aMessages)
        {
            std::string id = "-";
            std::string action = "-";
            message.TryGet("event-id", id);
            message.TryGet("action", action);
            lines.push_back(id + "/" + action);
        }
        return lines;
    }

    // A one-colour picture at aPath (a game-style path), loaded into the sprite cache.
    hgeSprite* MakeSprite(const std::string& aPath, uint32_t aColour = 0xFF808080)
    {
        std::string file = aPath;
        for (char& c : file)
        {
            c = c == '\\' ? '/' : c;
        }
        testsupport::WriteSolidDds(file, 8, 8, aColour);
        return mySprites->GetSprite(aPath, false);
    }

    // An animation of aFrames pictures under aPrefix at aFPS, replaying as asked; the caller owns it.
    Animation* MakeAnimation(const std::string& aPrefix, int aFrames, int aFPS, bool aReplay)
    {
        Animation* animation = new Animation();
        for (int i = 1; i <= aFrames; ++i)
        {
            animation->myFrames.Add(MakeSprite(aPrefix + std::to_string(i) + ".dds", 0xFF000000u + i));
        }
        animation->myFPS = aFPS;
        animation->myReplay = aReplay;
        return animation;
    }

    // The sprite items queued for this frame.
    std::vector<RenderObject> QueuedSprites()
    {
        std::vector<RenderObject> sprites;
        for (int i = 0; i < Queued().Count(); ++i)
        {
            if (Queued()[i].mySprite != nullptr)
            {
                sprites.push_back(Queued()[i]);
            }
        }
        return sprites;
    }

    void ClearQueued() { Queued().RemoveAll(); }
};

class WorldEventTest : public ::testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    WorldEventWorld myWorld;
};
} // namespace worldevents
