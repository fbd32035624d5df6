#include "loading/LoadScene.h"

#include "FactoryWrapper.h"
#include "core/GameContext.h"
#include "loading/CharactersFile.h"
#include "loading/EventFileReader.h"
#include "loading/ObjectPlacement.h"
#include "loading/SceneFileReaders.h"
#include "loading/SceneLoader.h"
#include "manager/GuiManager.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "sound/SoundManager.h"
#include "state/Scene.h"

#include <memory>

namespace
{
// The scene's sounds decode beside the rest of its load; a load that ends in an exception files
// none of them.
class DeferredSounds
{
public:
    explicit DeferredSounds(SoundManager* aSounds) : mySounds(aSounds)
    {
        if (mySounds != nullptr)
        {
            mySounds->DeferLoads();
        }
    }
    ~DeferredSounds()
    {
        if (mySounds != nullptr)
        {
            mySounds->DropLoads();
        }
    }
    DeferredSounds(const DeferredSounds&) = delete;
    DeferredSounds& operator=(const DeferredSounds&) = delete;

    void Finish()
    {
        if (mySounds != nullptr)
        {
            mySounds->FinishLoads();
        }
        mySounds = nullptr;
    }

private:
    SoundManager* mySounds;
};
} // namespace

Scene* LoadScene(const std::string& aFolder, SceneLoader& aLoader)
{
    GameContext* context = aLoader.GetContext();
    if (context->myGuiManager != nullptr)
    {
        context->myGuiManager->Clear();
    }
    // Owned here until it is whole: a load that ends in an exception takes the half-built scene
    // with it.
    DeferredSounds sounds(context->mySoundManager);
    if (context->mySoundManager != nullptr)
    {
        const std::string music = PeekBackgroundMusic(aFolder + "general.xml");
        if (!music.empty())
        {
            context->mySoundManager->Prefetch(music, true);
        }
    }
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
    sounds.Finish();
    scene->Setup();

    Message start(SCRIPTED_EVENT);
    start.Set("event-id", std::string("start_event"));
    start.Set("action", std::string("toggle"));
    context->myPostMaster->Post(start);
    return scene.release();
}
