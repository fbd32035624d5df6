// Loading scenes: every bundled scene through LoadScene (every file of its folder read, its
// characters, objects, effects and, at the lake, the boss built), each into a fresh sprite cache, so
// that every texture the scene brings is read and prepared in the measured time as at the first
// load of a game; the farmstead again with the cache warm, as a restart of the level loads it; and
// scene.xml alone for a 128 x 128 map through TileMap::Load. Aim: a cold load within 2.5 times the
// time its files take to read, a warm one within 5 times the time its scene's files take to parse.
//
// Each case runs beside its baseline (Project is the loader): for a cold load, reading every file
// that load reads (the scene's folder and every texture it caches) into memory on one thread and
// nothing else; for the warm load and the big map, TinyXML parsing the same files.
#include "../tests/support/TileMapWorld.h"
#include "SideBySide.h"

#include "FactoryWrapper.h"
#include "Paths.h"
#include "TextureStore.h"
#include "camera/Camera.h"
#include "loading/LoadScene.h"
#include "render/FrameSync.h"
#include "render/RenderList.h"
#include "render/SpriteManager.h"
#include "sound/SoundManager.h"
#include "state/Scene.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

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
        mySounds = std::make_unique<SoundManager>();
        myWorld->myContext->myRenderList = myRenderList.get();
        myWorld->myContext->myCamera = myCamera.get();
        // The depot's script loads a cutscene with its music.
        myWorld->myContext->mySoundManager = mySounds.get();
    }

    ~SceneContext()
    {
        myWorld->myPostMaster.ClearMessages();
        myRenderList->Stop();
        myRenderList->ReleaseFonts();
    }

    Scene* Load(const char* aFolder = FARMSTEAD)
    {
        Scene* scene = LoadScene(aFolder, myWorld->myContext->myFactoryWrapper->mySceneLoader);
        myWorld->myPostMaster.ClearMessages();
        return scene;
    }

    FrameSync myFrameSync;
    std::unique_ptr<World> myWorld;
    std::unique_ptr<RenderList> myRenderList;
    std::unique_ptr<Camera> myCamera;
    std::unique_ptr<SoundManager> mySounds;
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

void ColdLoad(benchmark::State& aState, const char* aFolder)
{
    EnterScratchFolder();
    for (auto _ : aState)
    {
        aState.PauseTiming();
        auto context = std::make_unique<SceneContext>();
        aState.ResumeTiming();
        Scene* scene = context->Load(aFolder);
        aState.PauseTiming();
        delete scene;
        context.reset();
        aState.ResumeTiming();
    }
}

// Every file a cold load of aFolder reads: its own folder's and the textures it caches.
const std::vector<std::string>& FilesOfScene(const char* aFolder)
{
    static std::map<std::string, std::vector<std::string>> files;
    std::vector<std::string>& list = files[aFolder];
    if (list.empty())
    {
        SceneContext context;
        delete context.Load(aFolder);
        for (const auto& entry : context.myWorld->myContext->mySpriteManager->mySprites)
        {
            list.push_back(TextureStore::ResolvePath(entry.first));
        }
        for (const auto& entry : std::filesystem::directory_iterator(platform::ResolvePath(aFolder)))
        {
            list.push_back(entry.path().string());
        }
    }
    return list;
}

void ReadFiles(benchmark::State& aState, const char* aFolder)
{
    EnterScratchFolder();
    const std::vector<std::string>& files = FilesOfScene(aFolder);
    size_t bytes = 0;
    for (auto _ : aState)
    {
        for (const std::string& file : files)
        {
            std::vector<uint8_t> content;
            TextureStore::ReadFile(file, content);
            bytes += content.size();
            benchmark::DoNotOptimize(content.data());
        }
    }
    aState.counters["files"] = double(files.size());
    aState.counters["MB"] = double(bytes) / 1e6 / double(aState.iterations());
}

#define COLD_SCENE(aName, aFolder)                                                                           \
    void Cold##aName##Project(benchmark::State& aState)                                                      \
    {                                                                                                        \
        ColdLoad(aState, aFolder);                                                                           \
    }                                                                                                        \
    void Cold##aName##Baseline(benchmark::State& aState)                                                     \
    {                                                                                                        \
        ReadFiles(aState, aFolder);                                                                          \
    }                                                                                                        \
    BENCHMARK(Cold##aName##Project)->Unit(benchmark::kMillisecond)->UseRealTime();                           \
    BENCHMARK(Cold##aName##Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()
COLD_SCENE(Farmstead, FARMSTEAD);
COLD_SCENE(Sawmill, "Data\\Scenes\\scene_sawmill\\");
COLD_SCENE(Depot, "Data\\Scenes\\scene_depot\\");
COLD_SCENE(Boss, BOSS_SCENE_FOLDER);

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
    EnterScratchFolder();
    ParseFiles(aState, "Data/Scenes/scene_farmstead/", true);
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

BENCHMARK(BundledSceneWarmProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BundledSceneWarmBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneXml128Project)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneXml128Baseline)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return bench::RunSideBySide(argc, argv);
}
