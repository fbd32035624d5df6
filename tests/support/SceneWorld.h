#pragma once
// What a scene test needs around a Scene: the recording engine with a render list and a camera in
// the context, the game's Data reachable from the working directory, a scene built from an ASCII
// map with player characters and enemies placed on it, frames run the way the campaign runs them,
// and a recorder of the message types asked for.
#include "CharacterWorld.h"
#include "RecordingContext.h"
#include "TileMapWorld.h"

#include "camera/Camera.h"
#include "core/ConfigSettings.h"
#include "events/EndSceneConditions.h"
#include "players/PlayerControlledCharacter.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "state/Scene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace scenetest
{
class SceneWorld : public testsupport::RecordingContext
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr const char* FLOOR = "Data\\Tiles\\Floor\\grass.dds";

    SceneWorld()
    {
        mySettings.myScreenWidth = 1024;
        mySettings.myScreenHeight = 768;
        myRenderList = std::make_unique<RenderList>(myHge, &myFrameSync);
        myCamera = std::make_unique<Camera>(&myPostMaster, Vector2<float>(0.0f, 0.0f),
                                            Vector2<float>(0.0f, 0.0f), Vector2<float>(1024.0f, 768.0f));
        myContext->myRenderList = myRenderList.get();
        myContext->myCamera = myCamera.get();
        myContext->myDeltaTime = FRAME;
    }

    ~SceneWorld()
    {
        for (int type : myRecordedTypes)
        {
            myPostMaster.myPostLists[type].Unsubscribe(&myRecorder);
        }
        myScene.reset();
        myPostMaster.ClearMessages();
        myRenderList->Stop();
        myRenderList->ReleaseFonts();
    }

    // A scene over the ASCII map (see tilemaptest::AsciiTiles, every tile drawn with the grass
    // floor), built the way the loader builds one, without Setup.
    Scene& Build(const std::vector<std::string>& aRows, const std::string& aSprite = FLOOR,
                 const std::string& aLayers = "<layer/><layer/>")
    {
        myScene.reset();
        std::string tiles;
        for (int row = 0; row < static_cast<int>(aRows.size()); ++row)
        {
            for (int col = 0; col < static_cast<int>(aRows[row].size()); ++col)
            {
                tiles += tilemaptest::TileXml(col, row, TypeName(aRows[row][col]), aSprite);
            }
        }
        const std::string path = tilemaptest::WriteText(
            "scenes/test/scene.xml", tilemaptest::SceneXml(static_cast<int>(aRows[0].size()),
                                                           static_cast<int>(aRows.size()), tiles, aLayers));
        myScene = std::make_unique<Scene>(myContext.get());
        myScene->myTileMap.Load(path);
        myScene->myEndSceneConditions = new EndSceneConditions(myContext.get());
        return *myScene;
    }

    // A player character on aIndex, the tile marked as taken.
    PlayerControlledCharacter* AddPlayer(int aIndex)
    {
        PlayerControlledCharacter* player = new PlayerControlledCharacter(myContext.get());
        Place(*player, aIndex);
        player->myCharacterIndex = myScene->mySceneHandler.myPlayerCharacters.Count();
        myScene->mySceneHandler.myPlayerCharacters.Add(player);
        return player;
    }

    // An enemy on aIndex with two-frame animations of every kind.
    Character* AddEnemy(int aIndex)
    {
        Character* enemy = new Character(myContext.get());
        enemy->SetAnimations(charactertest::MakeFrameContainer(mySprites->GetSprite(FLOOR, false), 2));
        enemy->myOccupantTileType = TILE_CHARACTER;
        Place(*enemy, aIndex);
        myScene->mySceneHandler.myEnemies.Add(enemy);
        return enemy;
    }

    void Place(Character& aCharacter, int aIndex)
    {
        const Vector2<float> position = myScene->myTileMap.GetTilePosition(aIndex);
        aCharacter.SetPosition(position.x, position.y, 0.0f);
        aCharacter.myTileIndex = aIndex;
        aCharacter.myPickRandomFacing = false;
        myScene->myTileMap.SetTileType(aIndex, aCharacter.myOccupantTileType);
    }

    // One frame as the campaign runs it: the scene's update and drawing, then the delivery. The
    // render list's fill buffer is emptied first, so Queued() holds this frame's items.
    bool Frame()
    {
        myRenderList->myBuffers[myRenderList->myFillIndex].RemoveAll();
        const bool running = myScene->Update(FRAME);
        if (running && myRenders)
        {
            myScene->Render();
        }
        myPostMaster.DeliverMessages();
        return running;
    }

    void Record(std::initializer_list<int> aTypes)
    {
        for (int type : aTypes)
        {
            if (std::find(myRecordedTypes.begin(), myRecordedTypes.end(), type) != myRecordedTypes.end())
            {
                continue;
            }
            myPostMaster.myPostLists[type].Subscribe(&myRecorder, 0);
            myRecordedTypes.push_back(type);
        }
    }

    // The recorded messages of one type, in delivery order.
    std::vector<Message> Recorded(int aType) const
    {
        std::vector<Message> found;
        for (const Message& message : myRecorder.myMessages)
        {
            if (message.myType == aType)
            {
                found.push_back(message);
            }
        }
        return found;
    }

    // The text under aKey of each recorded message of one type, in delivery order ("" where a
    // message has none).
    std::vector<std::string> RecordedTexts(int aType, const std::string& aKey) const
    {
        std::vector<std::string> texts;
        for (const Message& message : Recorded(aType))
        {
            std::string text;
            message.TryGet(aKey, text);
            texts.push_back(text);
        }
        return texts;
    }

    GrowingArray<RenderObject>& Queued() { return myRenderList->myBuffers[myRenderList->myFillIndex]; }

    // What the aim of this frame says at the cursor: a hit chance ("62%") or "BLOCKED LOS".
    std::vector<std::string> AimTexts()
    {
        std::vector<std::string> texts;
        GrowingArray<RenderObject>& queued = Queued();
        for (int i = 0; i < queued.Count(); ++i)
        {
            const std::string& text = queued[i].myText;
            if (!text.empty() && (text.back() == '%' || text == "BLOCKED LOS"))
            {
                texts.push_back(text);
            }
        }
        return texts;
    }

    static std::string TypeName(char aCell)
    {
        switch (aCell)
        {
        case '#':
            return "not_walkable";
        case 'S':
            return "south_wall";
        case 'E':
            return "east_wall";
        case '2':
            return "ne_corner";
        case '3':
            return "se_corner";
        case '4':
            return "sw_corner";
        case 'N':
            return "north_wall";
        default:
            return "walkable";
        }
    }

    // Off for tests whose figures would draw shadows: a destroyed object's last shadow copy is kept
    // for the rest of the process with its hold on the engine, so no later test could make one.
    bool myRenders = true;
    FrameSync myFrameSync;
    std::unique_ptr<RenderList> myRenderList;
    std::unique_ptr<Camera> myCamera;
    std::unique_ptr<Scene> myScene;
    charactertest::MessageRecorder myRecorder;
    std::vector<int> myRecordedTypes;
};
} // namespace scenetest
