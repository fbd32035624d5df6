// Loading scenes: the bundled farmstead through LoadScene (every file of its folder read, its
// characters, objects and effects built), first into a fresh sprite cache, so that every texture
// the scene brings is decoded in the measured time as at the first load of a game, and then again
// with the cache warm, as a restart of the level loads it; and scene.xml alone for a 128 x 128 map
// through TileMap::Load. Aim: under 100 ms for the bundled scene.
//
// Each case runs beside its baseline: TinyXML parsing the same files and nothing else, the floor
// under any reader of them (Project is the loader, Baseline the bare parse).
#include "../tests/support/TileMapWorld.h"
#include "SideBySide.h"

#include "FactoryWrapper.h"
#include "camera/Camera.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "scene/loading/LoadScene.h"
#include "scene/state/Scene.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace tilemaptest;

namespace
{
const char* const FARMSTEAD = "Data\\Scenes\\scene_farmstead\\";
const char* const FARMSTEAD_FILES[] = {"scene.xml",      "camera.xml",          "characters.xml",
                                       "enemies.xml",    "objects.xml",         "endconditions.xml",
                                       "objectives.xml", "animatedeffects.xml", "general.xml"};
const char* const BIG_MAP = "scenes/bench128/scene.xml";

// A context as the game builds it, with the render list and camera the scene uses.
struct SceneContext
{
    SceneContext()
    {
        myWorld = std::make_unique<World>();
        myWorld->mySettings.myScreenWidth = 1024;
        myWorld->mySettings.myScreenHeight = 768;
        myRenderList = std::make_unique<RenderList>(myWorld->myHge, &myFrameSync);
        myCamera = std::make_unique<Camera>(&myWorld->myPostMaster, Vector2<float>(0.0f, 0.0f),
                                            Vector2<float>(0.0f, 0.0f), Vector2<float>(1024.0f, 768.0f));
        myWorld->myContext->myRenderList = myRenderList.get();
        myWorld->myContext->myCamera = myCamera.get();
    }

    ~SceneContext()
    {
        myWorld->myPostMaster.ClearMessages();
        myRenderList->Stop();
        myRenderList->ReleaseFonts();
    }

    Scene* Load()
    {
        Scene* scene = LoadScene(FARMSTEAD, myWorld->myContext->myFactoryWrapper->mySceneLoader);
        myWorld->myPostMaster.ClearMessages();
        return scene;
    }

    FrameSync myFrameSync;
    std::unique_ptr<World> myWorld;
    std::unique_ptr<RenderList> myRenderList;
    std::unique_ptr<Camera> myCamera;
};

void EnterScratchFolder()
{
    static bool entered = false;
    if (entered)
    {
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "moonshine-bench-loader";
    std::filesystem::create_directories(folder);
    if (chdir(folder.c_str()) != 0)
    {
        std::abort();
    }
    testsupport::LinkGameData(GAME_DIR);
    std::string tiles;
    for (int row = 0; row < 128; ++row)
    {
        for (int col = 0; col < 128; ++col)
        {
            tiles += TileXml(col, row, (col * 7 + row * 3) % 11 == 0 ? "not_walkable" : "walkable",
                             (col + row) % 3 == 0 ? "Data\\Tiles\\Floor\\grass.dds"
                                                  : "Data\\Tiles\\Floor\\dirt.dds");
        }
    }
    std::string layers = "<layer>";
    for (int i = 0; i < 128; ++i)
    {
        layers += ObjectXml(i, i, "Data\\Tiles\\Walls\\wall_north.dds");
    }
    layers += "</layer><layer/>";
    WriteText(BIG_MAP, SceneXml(128, 128, tiles, layers));
    entered = true;
}

void ParseFiles(benchmark::State& aState, const std::string& aFolder, bool aWholeFolder)
{
    for (auto _ : aState)
    {
        for (const char* file : FARMSTEAD_FILES)
        {
            TiXmlDocument document;
            benchmark::DoNotOptimize(document.LoadFile((aFolder + file).c_str()));
            if (!aWholeFolder)
            {
                break;
            }
        }
    }
}

void BundledSceneColdProject(benchmark::State& aState)
{
    EnterScratchFolder();
    for (auto _ : aState)
    {
        aState.PauseTiming();
        auto context = std::make_unique<SceneContext>();
        aState.ResumeTiming();
        Scene* scene = context->Load();
        aState.PauseTiming();
        delete scene;
        context.reset();
        aState.ResumeTiming();
    }
}

void BundledSceneColdBaseline(benchmark::State& aState)
{
    EnterScratchFolder();
    ParseFiles(aState, "Data/Scenes/scene_farmstead/", true);
}

void BundledSceneWarmProject(benchmark::State& aState)
{
    EnterScratchFolder();
    SceneContext context;
    delete context.Load();
    for (auto _ : aState)
    {
        Scene* scene = context.Load();
        aState.PauseTiming();
        delete scene;
        aState.ResumeTiming();
    }
}

void BundledSceneWarmBaseline(benchmark::State& aState)
{
    BundledSceneColdBaseline(aState);
}

void SceneXml128Project(benchmark::State& aState)
{
    EnterScratchFolder();
    World world;
    for (auto _ : aState)
    {
        TileMap map(world.myContext.get());
        map.Load(BIG_MAP);
        benchmark::DoNotOptimize(map.GetWidth());
    }
}

void SceneXml128Baseline(benchmark::State& aState)
{
    EnterScratchFolder();
    for (auto _ : aState)
    {
        TiXmlDocument document;
        benchmark::DoNotOptimize(document.LoadFile(BIG_MAP));
    }
}
} // namespace

BENCHMARK(BundledSceneColdProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BundledSceneColdBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BundledSceneWarmProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BundledSceneWarmBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneXml128Project)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneXml128Baseline)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::RunSideBySide(argc, argv);
}
