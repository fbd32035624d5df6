#include "loading/SceneFileReaders.h"

#include "Character.h"
#include "FactoryWrapper.h"
#include "FatalError.h"
#include "Paths.h"
#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"
#include "camera/Camera.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "events/EndSceneConditions.h"
#include "events/ObjectiveEntry.h"
#include "events/Objectives.h"
#include "loading/ObjectPlacement.h"
#include "loading/ReadTilePosition.h"
#include "loading/SceneLoader.h"
#include "map/TileMap.h"
#include "map/TileType.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "objects/DestroyableObject.h"
#include "objects/ObjectType.h"
#include "objects/ObjectTypeFactory.h"
#include "sound/SoundManager.h"
#include "state/Scene.h"
#include "state/SceneZone.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <tinyxml.h>

namespace
{
// The turn phase the enemy handler starts in when the scene has objectives for it.
const int OBJECTIVES_TURN_PHASE = 5;

void ReadZone(XmlDocument& aDocument, Scene& aScene)
{
    // Any four numbers: the zone is only asked whether it holds a tile (in wide arithmetic, so no
    // sum wraps); one that lies off the grid or is empty holds none.
    SceneZone zone;
    zone.myFirstColumn = ReadAttribute<int>(aDocument, "condition", "x");
    zone.myFirstRow = ReadAttribute<int>(aDocument, "condition", "y");
    zone.myColumnCount = ReadAttribute<int>(aDocument, "condition", "size-east");
    zone.myRowCount = ReadAttribute<int>(aDocument, "condition", "size-south");
    delete aScene.myZone;
    aScene.myZone = new SceneZone(zone);
}
} // namespace

bool DataFileExists(const std::string& aPath)
{
    std::ifstream file(platform::ResolvePath(aPath), std::ios::binary);
    return file.good();
}

void LoadCamera(SceneLoader& aLoader, TileMap& aTileMap, const std::string& aPath)
{
    GameContext* context = aLoader.GetContext();
    XmlDocument document(aPath);
    document.GoToElement("camera-data");
    const int row = ReadAttribute<int>(document, "position", "row");
    const int col = ReadAttribute<int>(document, "position", "col");
    const int tile = CheckTilePosition(document, aTileMap, "position", row, col);
    Camera& camera = *context->myCamera;
    // The view is kept over this map: from the first tile, one axis along its columns to the last
    // column, the other along its rows to the last row.
    const Vector2<float> first = aTileMap.GetTilePosition(0);
    const int lastColumn = aTileMap.GetWidth() - 1;
    const int lastRow = aTileMap.GetHeight() - 1;
    camera.SetViewBounds(first, aTileMap.GetTilePosition(lastColumn) - first,
                         aTileMap.GetTilePosition(lastRow * aTileMap.GetWidth()) - first);
    if (camera.myIsMoving)
    {
        return;
    }
    const Vector2<float> position = aTileMap.GetTilePosition(tile);
    camera.myPosition = Vector2<float>(position.x - context->mySettings->myScreenWidth * 0.5f,
                                       position.y - context->mySettings->myScreenHeight * 0.5f);
}

void LoadEnemies(SceneLoader& aLoader, Scene& aScene, const std::string& aPath)
{
    TileMap& tileMap = aScene.myTileMap;
    XmlDocument document(aPath);
    document.GoToElement("enemies");
    if (!document.TryChildElement("enemy"))
    {
        return;
    }
    do
    {
        const std::string type = ReadAttribute<std::string>(document, "type", "id");
        const int tile = ReadTilePosition(document, tileMap, "position");
        // In tiles, as the enemy handler measures the way to its target. Any number: one that no
        // distance undercuts (0, a negative one) leaves the enemy asleep until a noise or a blow.
        float aggroRange = 0.0f;
        const bool isDormant = TryReadAttribute<float>(document, "aggro-range", aggroRange);
        Character* enemy = aLoader.GetContext()->myFactoryWrapper->myEnemyTypeFactory.CreateEnemy(
            type, aPath, ChildRow(document, "type"));
        if (isDormant)
        {
            enemy->myAggroRange = aggroRange;
            enemy->myHasAggroRange = true;
        }
        enemy->myTileIndex = tile;
        const Vector2<float> position = tileMap.GetTilePosition(tile);
        enemy->SetPosition(position.x, position.y, 0.0f);
        tileMap.SetTileTypes(tile, TILE_CHARACTER, tileMap.GetTileType(tile));
        enemy->myOccupantTileType = TILE_CHARACTER;
        aScene.mySceneHandler.myEnemies.Add(enemy);
    } while (document.NextSiblingElement("enemy"));
}

void LoadEndSceneConditions(SceneLoader& aLoader, Scene& aScene, const std::string& aPath)
{
    XmlDocument document(aPath);
    document.GoToElement("endscene-conditions", "endscene-condition");
    EndSceneConditions* conditions = new EndSceneConditions(aLoader.GetContext());
    // Held by the scene from the start, so that it goes with the scene whatever happens below.
    delete aScene.myEndSceneConditions;
    aScene.myEndSceneConditions = conditions;
    do
    {
        const std::string id = ReadAttribute<std::string>(document, "condition", "id");
        if (id == "turns_passed")
        {
            // Compared for equality with the round: -1 (or any round the scene never reaches) is never.
            aScene.myTurnLimit = ReadAttribute<int>(document, "condition", "turns");
        }
        else if (id == "alive_charactes_in_zone")
        {
            ReadZone(document, aScene);
        }
        conditions->AddCondition(id);
    } while (document.NextSiblingElement("endscene-condition"));
}

void LoadObjectives(SceneLoader& aLoader, Scene& aScene, const std::string& aPath)
{
    // A scene without objectives has no file; a file that is there must read, or its objectives
    // would quietly vanish.
    if (!DataFileExists(aPath))
    {
        return;
    }
    GameContext* context = aLoader.GetContext();
    XmlDocument document(aPath);
    document.GoToElement("objectives", "objective");
    aScene.mySceneHandler.myObjectives = std::make_unique<Objectives>(context);
    Objectives& objectives = *aScene.mySceneHandler.myObjectives;
    // Where each id was given first: the events find an objective by its id, so two with one id
    // would leave one of them out of reach.
    std::map<std::string, platform::DataOrigin> given;
    do
    {
        const std::string key = ReadAttribute<std::string>(document, "objective-id");
        const platform::DataOrigin origin = XmlOrigin(document, "objective-id");
        const auto first = given.emplace(key, origin);
        if (!first.second)
        {
            FatalError("Two objectives have the id [" + key + "]: " + origin.Describe() +
                       " gives it again after " + first.first->second.Describe());
        }
        ObjectiveEntry* entry = new ObjectiveEntry();
        entry->myKey = key;
        if (document.TryChildElement("object"))
        {
            // A target of an animated kind (the still) is built as one, or it would have no
            // picture; it still keeps its tiles and is reported to the enemies when it goes.
            const ObjectType* type = context->myFactoryWrapper->myObjectTypeFactory.FindType(
                ReadAttribute<std::string>(document, "type"));
            const bool animated = type != nullptr && !type->myAnimation.empty();
            DestroyableObject* target = LoadDestroyableObject(aLoader, aScene, document, animated);
            target->myFreesTilesWhenDestroyed = false;
            target->myReportsDestruction = true;
            target->OccupyTiles(aScene.myTileMap);
            aScene.mySceneHandler.myDestroyableObjects.Add(target);
            entry->myTarget = target;
            document.GoToParentElement();
        }
        objectives.AddObjective(key, entry);
        const std::string output = ReadAttribute<std::string>(document, "objective-output");
        const std::string won = ReadAttribute<std::string>(document, "objective-won-output");
        const std::string lost = ReadAttribute<std::string>(document, "objective-lost-output");
        entry->myOutputText = output;

        Message message(ADD_OBJECTIVE);
        std::string newMapPath;
        if (TryReadAttribute<std::string>(document, "new-map-path", newMapPath))
        {
            message.Set("new-map-path", newMapPath);
            // The panel loads the picture when the message comes: where it was named goes with it.
            message.Set("new-map-path-origin", XmlOrigin(document, "new-map-path"));
        }
        message.Set("id", key);
        message.Set("output", output);
        message.Set("objective-lost-msg", lost);
        message.Set("objective-won-msg", won);
        context->myPostMaster->Post(message);
    } while (document.NextSiblingElement("objective"));
    aScene.myEnemyHandler.myObjectives = &objectives;
    aScene.myEnemyHandler.myState = OBJECTIVES_TURN_PHASE;
}

void LoadBackgroundMusic(SceneLoader& aLoader, Scene& aScene, const std::string& aPath)
{
    XmlDocument document(aPath);
    document.GoToElement("sounds");
    const std::string music = ReadAttribute<std::string>(document, "BackgroundMusic");
    SoundManager* sounds = aLoader.GetContext()->mySoundManager;
    if (sounds != nullptr)
    {
        sounds->LoadSound(music, true, XmlOrigin(document, "BackgroundMusic"));
    }
    aScene.myMusicPath = music;
}

std::string PeekBackgroundMusic(const std::string& aPath)
{
    const std::string path = platform::ResolvePath(aPath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        return std::string();
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // TinyXML reads a few bytes past a text that ends inside a UTF-8 sequence.
    text.append(16, '\0');
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    const TiXmlElement* music = TiXmlHandle(&document)
                                    .FirstChildElement("Global")
                                    .FirstChildElement("sounds")
                                    .FirstChildElement("BackgroundMusic")
                                    .ToElement();
    const TiXmlAttribute* first = music != nullptr ? music->FirstAttribute() : nullptr;
    return first != nullptr && first->Value() != nullptr ? first->Value() : std::string();
}
