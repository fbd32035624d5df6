// One scene frame on the main thread, as the frame loop runs it: Scene::Update, Scene::Render
// (the render list's fill buffer is what it builds) and the delivery of what the frame posted.
// Maps of 64 x 64 and 128 x 128 grass tiles with wall rows, three player characters, 20 enemies
// and 200 objects (static, destroyable and pick-ups), the fog on: the squad sees its part of
// the map and the rest is drawn fogged. The aim is under 1 ms on the 64 x 64 map.
//
// Project draws the tile map through its visible window; Baseline is the same frame drawing every
// tile of the map, as a renderer without the window would.
#include "../tests/support/RecordingContext.h"
#include "../tests/support/TileMapWorld.h"
#include "SideBySide.h"

#include "FactoryWrapper.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "camera/Camera.h"
#include "events/EndSceneConditions.h"
#include "manager/GuiManager.h"
#include "map/TileMapRenderer.h"
#include "objects/DestroyableObject.h"
#include "objects/ObjectTypeFactory.h"
#include "objects/PickupObject.h"
#include "objects/VisualLayerObject.h"
#include "players/PlayerControlledCharacter.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/SpriteManager.h"
#include "state/Scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace
{
const char* const FLOOR = "Data\\Tiles\\Floor\\grass.dds";
const char* const WALL = "Data\\Tiles\\Walls\\wall_south.dds";
const float FRAME = 1.0f / 60.0f;

std::string YardScene(int aSize)
{
    std::string tiles;
    std::string walls;
    for (int row = 0; row < aSize; ++row)
    {
        for (int col = 0; col < aSize; ++col)
        {
            const bool wall = row % 8 == 3 && col % 16 < 12;
            tiles += tilemaptest::TileXml(col, row, wall ? "south_wall" : "walkable", FLOOR);
            if (wall)
            {
                walls += tilemaptest::ObjectXml(col, row, WALL, 0.0f, 0.0f, -64.0f);
            }
        }
    }
    return tilemaptest::SceneXml(aSize, aSize, tiles, "<layer>" + walls + "</layer><layer/>");
}

AnimationContainer* Figure(hgeSprite* aFrame)
{
    AnimationContainer* container = new AnimationContainer();
    for (int direction = 0; direction < AnimationContainer::NR_OF_DIRECTIONS; ++direction)
    {
        for (int kind = 0; kind < AnimationContainer::NR_OF_ANIMATION_KINDS; ++kind)
        {
            Animation* animation = new Animation();
            animation->myFPS = 10;
            animation->myReplay = true;
            animation->myFrames.Add(aFrame);
            animation->myFrames.Add(aFrame);
            container->SetAnimation(direction, kind, animation);
        }
    }
    return container;
}

// The engine objects around the scenes, made once for the program in a scratch folder.
class Bench
{
public:
    Bench()
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "moonshine-bench-scene";
        std::filesystem::create_directories(folder);
        if (chdir(folder.c_str()) != 0)
        {
            std::abort();
        }
        myContext = std::make_unique<testsupport::RecordingContext>();
        myContext->mySettings.myScreenWidth = 1024;
        myContext->mySettings.myScreenHeight = 768;
        myRenderList = std::make_unique<RenderList>(myContext->myHge, &myFrameSync);
        myCamera = std::make_unique<Camera>(&myContext->myPostMaster, Vector2<float>(0.0f, 0.0f),
                                            Vector2<float>(0.0f, 0.0f), Vector2<float>(1024.0f, 768.0f));
        GameContext* context = myContext->myContext.get();
        context->myRenderList = myRenderList.get();
        context->myCamera = myCamera.get();
        context->myDeltaTime = FRAME;
    }

    // One scene at a time, as in the game: the HUD belongs to the scene that lives.
    Scene& Get(int aSize)
    {
        if (myScene == nullptr || mySize != aSize)
        {
            myScene.reset();
            myScene = Build(aSize);
            mySize = aSize;
        }
        return *myScene;
    }

    // One frame; the fill buffer is emptied as the render thread's hand-over would.
    void Frame(Scene& aScene, bool aWholeMap)
    {
        aScene.Update(FRAME);
        if (aWholeMap)
        {
            DrawWholeMap(aScene);
        }
        else
        {
            aScene.Render();
        }
        myContext->myPostMaster.DeliverMessages();
        myRenderList->myBuffers[myRenderList->myFillIndex].RemoveAll();
    }

private:
    std::unique_ptr<Scene> Build(int aSize)
    {
        GameContext* context = myContext->myContext.get();
        const std::string path = "scenes/bench" + std::to_string(aSize) + "/scene.xml";
        tilemaptest::WriteText(path, YardScene(aSize));
        auto scene = std::make_unique<Scene>(context);
        TileMap& map = scene->myTileMap;
        map.Load(path);
        scene->myEndSceneConditions = new EndSceneConditions(context);
        hgeSprite* frame = myContext->mySprites->GetSprite(FLOOR, false);
        SceneHandler& handler = scene->mySceneHandler;
        const int middle = aSize / 2 + (aSize / 2) * aSize;
        auto place = [&](GameObject& aObject, int aIndex)
        {
            const Vector2<float> position = map.GetTilePosition(aIndex);
            aObject.SetPosition(position.x, position.y, 0.0f);
            aObject.myTileIndex = aIndex;
        };
        for (int i = 0; i < 3; ++i)
        {
            PlayerControlledCharacter* player = new PlayerControlledCharacter(context);
            player->SetAnimations(Figure(frame));
            player->myPickRandomFacing = false;
            place(*player, middle + i);
            map.SetTileType(middle + i, TILE_PLAYER_CHARACTER);
            handler.myPlayerCharacters.Add(player);
        }
        for (int i = 0; i < 20; ++i)
        {
            Character* enemy = new Character(context);
            enemy->SetAnimations(Figure(frame));
            enemy->myPickRandomFacing = false;
            const int index = middle + aSize * (2 + i / 5) + (i % 5) * 2 - 4;
            place(*enemy, index);
            map.SetTileType(index, TILE_CHARACTER);
            handler.myEnemies.Add(enemy);
        }
        ObjectTypeFactory& types = context->myFactoryWrapper->myObjectTypeFactory;
        for (int i = 0; i < 200; ++i)
        {
            const int index = (i * 7919) % (aSize * aSize);
            if (i % 10 == 0)
            {
                PickupObject* pickup = types.CreatePickupObject("stash_crate");
                place(*pickup, index);
                handler.myPickups.Add(pickup);
            }
            else if (i % 5 == 0)
            {
                DestroyableObject* crate = types.CreateDestroyableObject("crate");
                place(*crate, index);
                handler.myDestroyableObjects.Add(crate);
            }
            else
            {
                Object* object = types.CreateObject("crate_stack");
                place(*object, index);
                handler.myStaticObjects.Add(object);
            }
        }
        scene->Setup();
        const Vector2<float> centre = map.GetTilePosition(middle) + Vector2<float>(64.0f, 32.0f);
        myCamera->myPosition = centre - Vector2<float>(512.0f, 384.0f);
        // The first frame posts the fog update: from then on the fog is on.
        Frame(*scene, false);
        return scene;
    }

    void DrawWholeMap(Scene& aScene)
    {
        TileMap& map = aScene.myTileMap;
        TileMapRenderer renderer(myContext->myContext.get(), map);
        for (int i = 0; i < map.GetWidth() * map.GetHeight(); ++i)
        {
            renderer.RenderTile(*map.GetTile(i));
            if (VisualLayerObject* wall = map.GetLayerObject(0, i))
            {
                wall->RenderSprite(renderer.WallColour(i), false);
            }
        }
        aScene.mySceneHandler.Render(aScene.myMousePosition);
        myContext->myContext->myGuiManager->Render();
    }

    std::unique_ptr<testsupport::RecordingContext> myContext;
    FrameSync myFrameSync;
    std::unique_ptr<RenderList> myRenderList;
    std::unique_ptr<Camera> myCamera;
    std::unique_ptr<Scene> myScene;
    int mySize = 0;
};

Bench& GetBench()
{
    static Bench* bench = new Bench();
    return *bench;
}

void BM_SceneFrame_Project(benchmark::State& aState)
{
    Scene& scene = GetBench().Get(static_cast<int>(aState.range(0)));
    for (auto _ : aState)
    {
        GetBench().Frame(scene, false);
    }
}

void BM_SceneFrame_Baseline(benchmark::State& aState)
{
    Scene& scene = GetBench().Get(static_cast<int>(aState.range(0)));
    for (auto _ : aState)
    {
        GetBench().Frame(scene, true);
    }
}

BENCHMARK(BM_SceneFrame_Project)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrame_Baseline)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrame_Project)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrame_Baseline)->Arg(128)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return bench::RunSideBySide(argc, argv);
}
