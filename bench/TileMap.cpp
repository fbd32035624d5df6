// Path searches and fog updates on maps of the size the scenes use and larger: 64 x 64 and
// 128 x 128 grids with seeded random blockers and wall sides. FindPath runs over fixed lists of
// random start and goal pairs anywhere on the map (the mean of a query) and within one turn's
// walk of each other (the common query), corner to corner, and towards a goal walled in on every
// side (the worst case: the whole reachable map is searched). UpdateFogAround fogs the map and
// unfogs around three characters, as a recomputation after a step does; their sight test is the
// stand-in that sees everything, so the figure is the fog's own cost.
#include "../tests/support/TileMapWorld.h"

#include "characters/Character.h"
#include "scene/map/TileMap.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <random>
#include <unistd.h>

using namespace tilemaptest;

namespace
{
const unsigned SEED = 1234;

std::string RandomScene(int aSize, unsigned aSeed, int aWalledGoal)
{
    std::mt19937 random(aSeed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> wallSide(0, 7);
    std::string tiles;
    const int goalCol = aWalledGoal % aSize;
    const int goalRow = aWalledGoal / aSize;
    for (int row = 0; row < aSize; ++row)
    {
        for (int col = 0; col < aSize; ++col)
        {
            std::string type = "walkable";
            const int roll = percent(random);
            if (roll < 18)
            {
                type = "not_walkable";
            }
            else if (roll < 25)
            {
                type = TileMap::TileTypeToString(wallSide(random));
            }
            const bool ring = std::abs(col - goalCol) <= 1 && std::abs(row - goalRow) <= 1;
            if (aWalledGoal >= 0 && ring)
            {
                type = (col == goalCol && row == goalRow) ? "walkable" : "not_walkable";
            }
            tiles += TileXml(col, row, type);
        }
    }
    return SceneXml(aSize, aSize, tiles);
}

// One map per size, loaded once for the whole program, in a scratch folder of its own.
struct Maps
{
    Maps()
    {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "moonshine-bench-tilemap";
        std::filesystem::create_directories(folder);
        if (chdir(folder.c_str()) != 0)
        {
            std::abort();
        }
        myWorld = std::make_unique<World>();
    }

    TileMap& Get(int aSize, bool aWalledGoal)
    {
        const int key = aSize * 2 + (aWalledGoal ? 1 : 0);
        auto found = myMaps.find(key);
        if (found == myMaps.end())
        {
            const int goal = aWalledGoal ? WalledGoal(aSize) : -1;
            const std::string path = "scenes/bench" + std::to_string(key) + "/scene.xml";
            found = myMaps.emplace(key, myWorld->Load(RandomScene(aSize, SEED, goal), path)).first;
        }
        return *found->second;
    }

    static int WalledGoal(int aSize) { return aSize / 2 + (aSize / 2) * aSize; }

    std::unique_ptr<World> myWorld;
    std::map<int, std::unique_ptr<TileMap>> myMaps;
};

Maps& GetMaps()
{
    static Maps maps;
    return maps;
}

int RandomWalkable(TileMap& aMap, std::mt19937& aRandom)
{
    std::uniform_int_distribution<int> index(0, aMap.GetWidth() * aMap.GetHeight() - 1);
    for (;;)
    {
        const int candidate = index(aRandom);
        if (aMap.GetTileType(candidate) == TILE_WALKABLE)
        {
            return candidate;
        }
    }
}

void FindPathRandomPairs(benchmark::State& aState)
{
    const int size = static_cast<int>(aState.range(0));
    TileMap& map = GetMaps().Get(size, false);
    std::mt19937 random(SEED);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < 256; ++i)
    {
        const int start = RandomWalkable(map, random);
        pairs.emplace_back(start, RandomWalkable(map, random));
    }
    GrowingArray<PathStep> path;
    path.Init(256, 64);
    size_t next = 0;
    int found = 0;
    for (auto _ : aState)
    {
        path.RemoveAll();
        const auto& pair = pairs[next];
        next = (next + 1) % pairs.size();
        found += map.FindPath(pair.first, pair.second, path, TILE_WALKABLE, false) ? 1 : 0;
        benchmark::DoNotOptimize(path.Count());
    }
    aState.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}

// A query as the game asks it most: a goal within one turn's walk (up to 10 tiles each way).
void FindPathWithinOneTurn(benchmark::State& aState)
{
    const int size = static_cast<int>(aState.range(0));
    TileMap& map = GetMaps().Get(size, false);
    std::mt19937 random(SEED);
    std::vector<std::pair<int, int>> pairs;
    while (pairs.size() < 256)
    {
        const int start = RandomWalkable(map, random);
        const int goal = RandomWalkable(map, random);
        const Vector2<int> delta = map.GetColRow(goal) - map.GetColRow(start);
        if (std::abs(delta.x) <= 10 && std::abs(delta.y) <= 10)
        {
            pairs.emplace_back(start, goal);
        }
    }
    GrowingArray<PathStep> path;
    path.Init(256, 64);
    size_t next = 0;
    for (auto _ : aState)
    {
        path.RemoveAll();
        const auto& pair = pairs[next];
        next = (next + 1) % pairs.size();
        benchmark::DoNotOptimize(map.FindPath(pair.first, pair.second, path, TILE_WALKABLE, false));
    }
}

void FindPathCornerToCorner(benchmark::State& aState)
{
    const int size = static_cast<int>(aState.range(0));
    TileMap& map = GetMaps().Get(size, false);
    // The walkable tiles nearest to the two far corners.
    int start = 0;
    while (map.GetTileType(start) != TILE_WALKABLE)
    {
        ++start;
    }
    int goal = size * size - 1;
    while (map.GetTileType(goal) != TILE_WALKABLE)
    {
        --goal;
    }
    GrowingArray<PathStep> path;
    path.Init(512, 64);
    const bool freeMove = aState.range(1) != 0;
    for (auto _ : aState)
    {
        path.RemoveAll();
        benchmark::DoNotOptimize(map.FindPath(start, goal, path, freeMove ? 16 : TILE_WALKABLE, freeMove));
    }
    aState.counters["steps"] = path.Count();
}

void FindPathUnreachable(benchmark::State& aState)
{
    const int size = static_cast<int>(aState.range(0));
    TileMap& map = GetMaps().Get(size, true);
    std::mt19937 random(SEED);
    const int start = RandomWalkable(map, random);
    GrowingArray<PathStep> path;
    path.Init(64, 64);
    for (auto _ : aState)
    {
        benchmark::DoNotOptimize(map.FindPath(start, Maps::WalledGoal(size), path, TILE_WALKABLE, false));
    }
}

void UpdateFogAroundThreeCharacters(benchmark::State& aState)
{
    const int size = static_cast<int>(aState.range(0));
    TileMap& map = GetMaps().Get(size, false);
    std::mt19937 random(SEED);
    std::vector<std::unique_ptr<Character>> squad;
    for (int i = 0; i < 3; ++i)
    {
        squad.push_back(std::make_unique<Character>(GetMaps().myWorld->myContext.get()));
        squad.back()->myTileIndex = RandomWalkable(map, random);
    }
    for (auto _ : aState)
    {
        map.FogAllTiles();
        for (auto& character : squad)
        {
            map.UpdateFogAround(*character);
        }
        benchmark::DoNotOptimize(map.IsTileFogged(0));
    }
}
} // namespace

BENCHMARK(FindPathRandomPairs)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindPathWithinOneTurn)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindPathCornerToCorner)
    ->Args({64, 0})
    ->Args({128, 0})
    ->Args({64, 1})
    ->Args({128, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FindPathUnreachable)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateFogAroundThreeCharacters)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
