#include "scene/loading/LoadScene.h"

#include "FactoryWrapper.h"
#include "core/GameContext.h"
#include "gui/manager/GuiManager.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "scene/loading/CharactersFile.h"
#include "scene/loading/EventFileReader.h"
#include "scene/loading/ObjectPlacement.h"
#include "scene/loading/SceneFileReaders.h"
#include "scene/loading/SceneLoader.h"
#include "scene/state/Scene.h"

#include <memory>

Scene* LoadScene(const std::string& aFolder, SceneLoader& aLoader)
{
    GameContext* context = aLoader.GetContext();
    if (context->myGuiManager != nullptr)
    {
        context->myGuiManager->Clear();
    }
    // Owned here until it is whole: a load that ends in an exception takes the half-built scene
    // with it.
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(context);

    scene->myTileMap.Load(aFolder + "scene.xml");
    LoadCamera(aLoader, scene->myTileMap, aFolder + "camera.xml");
    LoadCharacters(aLoader, *scene, aFolder + "characters.xml");
    LoadEnemies(aLoader, *scene, aFolder + "enemies.xml");
    LoadObjects(aLoader, *scene, aFolder + "objects.xml");
    LoadEvents(aLoader, scene.get(), aFolder + "events.xml");
    LoadEndSceneConditions(aLoader, *scene, aFolder + "endconditions.xml");
    LoadObjectives(aLoader, *scene, aFolder + "objectives.xml");
    // Once the end conditions and the objectives' targets are in: ids they answer or raise count.
    CheckEventReferences(*scene, aFolder + "events.xml");
    scene->mySceneHandler.myAnimationHandler.LoadAnimatedEffects(aFolder + "animatedeffects.xml");
    LoadBackgroundMusic(aLoader, *scene, aFolder + "general.xml");

    if (aFolder == BOSS_SCENE_FOLDER)
    {
        scene->myBoss = context->myFactoryWrapper->myBossFactory.CreateBoss(*scene);
    }
    scene->Setup();

    Message start(SCRIPTED_EVENT);
    start.Set("event-id", std::string("start_event"));
    start.Set("action", std::string("toggle"));
    context->myPostMaster->Post(start);
    return scene.release();
}
