/*
 * Loads a map into a new Scene, places the squad, lets Scene::Setup select the first player and
 * centres the camera; afterwards it forwards each frame.
 */
#include "scene/state/FixtureScene.h"

#include "core/GameContext.h"
#include "camera/Camera.h"
#include "characters/players/PlayerControlledCharacter.h"
#include "scene/events/EndSceneConditions.h"
#include "scene/state/Scene.h"

namespace
{
const int SQUAD_SIZE = 3;
} // namespace

FixtureScene::FixtureScene(GameContext* aContext, const std::string& aSceneFile)
    : myScene(new Scene(aContext))
{
    TileMap& map = myScene->myTileMap;
    map.Load(aSceneFile);
    myScene->myEndSceneConditions = new EndSceneConditions(aContext);
    // Tiles are numbered row by row: a map 10 wide and 8 high gives 5 + 4 * 10 = 45.
    const int middle = map.GetWidth() / 2 + (map.GetHeight() / 2) * map.GetWidth();
    // The second bound leaves out players whose tile would lie past the map's last one.
    for (int i = 0; i < SQUAD_SIZE && middle + i < map.GetWidth() * map.GetHeight(); ++i)
    {
        PlayerControlledCharacter* player = new PlayerControlledCharacter(aContext);
        const Vector2<float> position = map.GetTilePosition(middle + i);
        player->SetPosition(position.x, position.y, 0.0f);
        player->myTileIndex = middle + i;
        player->myCharacterIndex = i;
        map.SetTileType(middle + i, player->myOccupantTileType);
        myScene->mySceneHandler.myPlayerCharacters.Add(player);
    }
    // Comes after the loop because Setup selects player 0.
    myScene->Setup();
    const Vector2<float> centre =
        map.GetTilePosition(middle) + Vector2<float>(map.GetTileWidth() / 2.0f, map.GetTileHeight() / 2.0f);
    // The position is the view's top left corner, hence half a screen back from the centre.
    aContext->myCamera->myPosition = centre - aContext->myCamera->GetScreenSize() / 2.0f;
}

FixtureScene::~FixtureScene()
{
    delete myScene;
}

bool FixtureScene::ReceiveMessage(Message /*aMessage*/)
{
    return true;
}

bool FixtureScene::Update(const float& aDeltaTime)
{
    return myScene->Update(aDeltaTime);
}

bool FixtureScene::Render()
{
    myScene->Render();
    return false;
}
