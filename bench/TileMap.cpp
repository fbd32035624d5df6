// Path searches and fog updates on maps of the size the scenes use and larger: 64 x 64 and
// 128 x 128 grids with seeded random blockers and wall sides. FindPath runs over fixed lists of
// random start and goal pairs anywhere on the map (the mean of a query) and within one turn's
// walk of each other (the common query), corner to corner, and towards a goal walled in on every
// side (the worst case: the whole reachable map is searched). UpdateFogAround fogs the map and
// unfogs around three characters, as a recomputation after a step does; their sight test is the
// stand-in that sees everything, so the figure is the fog's own cost.
//
// Every path case runs twice: through TileMap::FindPath (Project) and through a plain binary-heap
// A* written from the same rules (Baseline): node data in arrays of its own, a per-search stamp
// instead of clearing them, a standard priority queue with stale entries skipped instead of moved.
// Before the first run each case checks that both find the same path costs.
#include "../tests/support/TileMapWorld.h"
#include "SideBySide.h"

#include "Character.h"
#include "map/TileMap.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <queue>
#include <random>
#include <type_traits>
#include <unistd.h>

using namespace tilemaptest;

namespace
{
// The fog cleared around the character as the player side clears it: from its tile, by its line
// of sight.
void UnfogAround(TileMap& aMap, Character& aCharacter)
{
    aMap.UpdateFogAround(aCharacter.myTileIndex, [&aCharacter, &aMap](const Vector2<float>& aPoint)
                         { return aCharacter.HasLineOfSight(aPoint, aMap); });
}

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

// The baseline: the same neighbours, wall sides, costs and estimate, searched plainly.
class PlainSearch
{
public:
    explicit PlainSearch(TileMap& aMap)
        : myWidth(aMap.GetWidth()), myHeight(aMap.GetHeight()), myCostSoFar(Size()), myParent(Size()),
          myStamp(Size(), 0), myClosed(Size(), false)
    {
        for (int i = 0; i < myWidth * myHeight; ++i)
        {
            myTiles.push_back(aMap.GetTile(i));
        }
    }

    // The cost of the path found (as the search weighs it), or -1 when there is none.
    float Find(int aStart, int aGoal, int aMaxType, bool aFreeMove)
    {
        ++mySearch;
        const int goalCol = aGoal % myWidth;
        const int goalRow = aGoal / myWidth;
        auto estimate = [&](int aIndex)
        { return float((std::abs(aIndex % myWidth - goalCol) + std::abs(aIndex / myWidth - goalRow)) * 10); };
        Touch(aStart);
        myCostSoFar[size_t(aStart)] = 0.0f;
        myParent[size_t(aStart)] = -1;
        myOpen = {};
        myOpen.push({estimate(aStart), aStart});
        while (!myOpen.empty())
        {
            const int current = myOpen.top().second;
            myOpen.pop();
            if (myClosed[size_t(current)])
            {
                continue;
            }
            if (current == aGoal)
            {
                return myCostSoFar[size_t(current)];
            }
            myClosed[size_t(current)] = true;
            const int col = current % myWidth;
            const int row = current / myWidth;
            const int base = myTiles[size_t(current)]->myBaseType;
            auto relax = [&](int aNext, float aCost, bool aBlocked)
            {
                const int type = myTiles[size_t(aNext)]->myType;
                if (aBlocked || type < 0 || type > aMaxType)
                {
                    return;
                }
                const float costSoFar = myCostSoFar[size_t(current)] + aCost;
                if (Touch(aNext) || (!myClosed[size_t(aNext)] && costSoFar < myCostSoFar[size_t(aNext)]))
                {
                    myCostSoFar[size_t(aNext)] = costSoFar;
                    myParent[size_t(aNext)] = current;
                    myOpen.push({costSoFar + estimate(aNext), aNext});
                }
            };
            auto type = [&](int aIndex) { return myTiles[size_t(aIndex)]->myType; };
            auto oneOf = [](int aType, int aFirst, int aSecond, int aThird)
            { return aType == aFirst || aType == aSecond || aType == aThird; };
            const bool walls = !aFreeMove;
            if (row > 0)
            {
                const int north = current - myWidth;
                relax(north, 10.0f,
                      walls && (oneOf(type(north), TILE_SOUTH_WALL, TILE_SE_CORNER, TILE_SW_CORNER) ||
                                oneOf(base, TILE_NORTH_WALL, TILE_NW_CORNER, TILE_NE_CORNER)));
                if (aFreeMove && col > 0)
                {
                    relax(north - 1, 14.0f, false);
                }
                if (aFreeMove && col < myWidth - 1)
                {
                    relax(north + 1, 14.0f, false);
                }
            }
            if (row < myHeight - 1)
            {
                const int south = current + myWidth;
                relax(south, 10.0f,
                      walls && (oneOf(type(south), TILE_NORTH_WALL, TILE_NW_CORNER, TILE_NE_CORNER) ||
                                oneOf(base, TILE_SOUTH_WALL, TILE_SE_CORNER, TILE_SW_CORNER)));
                if (aFreeMove && col > 0)
                {
                    relax(south - 1, 14.0f, false);
                }
                if (aFreeMove && col < myWidth - 1)
                {
                    relax(south + 1, 14.0f, false);
                }
            }
            if (col > 0)
            {
                relax(current - 1, 10.0f,
                      walls && (oneOf(type(current - 1), TILE_EAST_WALL, TILE_NE_CORNER, TILE_SE_CORNER) ||
                                oneOf(base, TILE_WEST_WALL, TILE_NW_CORNER, TILE_SW_CORNER)));
            }
            if (col < myWidth - 1)
            {
                relax(current + 1, 10.0f,
                      walls && (oneOf(type(current + 1), TILE_WEST_WALL, TILE_NW_CORNER, TILE_SW_CORNER) ||
                                oneOf(base, TILE_EAST_WALL, TILE_NE_CORNER, TILE_SE_CORNER)));
            }
        }
        return -1.0f;
    }

private:
    size_t Size() const { return size_t(myWidth) * size_t(myHeight); }

    // True when the tile is new to this search.
    bool Touch(int aIndex)
    {
        if (myStamp[size_t(aIndex)] == mySearch)
        {
            return false;
        }
        myStamp[size_t(aIndex)] = mySearch;
        myClosed[size_t(aIndex)] = false;
        return true;
    }

    int myWidth;
    int myHeight;
    std::vector<Tile*> myTiles;
    std::vector<float> myCostSoFar;
    std::vector<int> myParent;
    std::vector<unsigned> myStamp;
    std::vector<bool> myClosed;
    unsigned mySearch = 0;
    std::priority_queue<std::pair<float, int>, std::vector<std::pair<float, int>>, std::greater<>> myOpen;
};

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

    PlainSearch& Plain(int aSize, bool aWalledGoal)
    {
        const int key = aSize * 2 + (aWalledGoal ? 1 : 0);
        auto found = myPlain.find(key);
        if (found == myPlain.end())
        {
            found = myPlain.emplace(key, std::make_unique<PlainSearch>(Get(aSize, aWalledGoal))).first;
        }
        return *found->second;
    }

    std::unique_ptr<World> myWorld;
    std::map<int, std::unique_ptr<TileMap>> myMaps;
    std::map<int, std::unique_ptr<PlainSearch>> myPlain;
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

// Which search a case runs.
struct Project
{
};
struct Baseline
{
};

// One search by either engine; false when there is no path. The project's path goes to aPath.
template <typename Engine>
bool Search(int aSize, bool aWalledGoal, int aStart, int aGoal, int aMaxType, bool aFreeMove,
            GrowingArray<PathStep>& aPath)
{
    if constexpr (std::is_same<Engine, Project>::value)
    {
        aPath.RemoveAll();
        return GetMaps().Get(aSize, aWalledGoal).FindPath(aStart, aGoal, aPath, aMaxType, aFreeMove);
    }
    else
    {
        return GetMaps().Plain(aSize, aWalledGoal).Find(aStart, aGoal, aMaxType, aFreeMove) >= 0.0f;
    }
}

// Both engines must agree on every query of a case before it is timed: found or not, and (with
// walls, where the estimate never overestimates) the same cost.
void CheckAgreement(int aSize, bool aWalledGoal, const std::vector<std::pair<int, int>>& aPairs, int aMaxType,
                    bool aFreeMove)
{
    TileMap& map = GetMaps().Get(aSize, aWalledGoal);
    PlainSearch& plain = GetMaps().Plain(aSize, aWalledGoal);
    GrowingArray<PathStep> path;
    path.Init(512, 64);
    for (const auto& pair : aPairs)
    {
        path.RemoveAll();
        const bool found = map.FindPath(pair.first, pair.second, path, aMaxType, aFreeMove);
        const float cost = found ? map.GetTile(pair.second)->myCostSoFar : -1.0f;
        const float plainCost = plain.Find(pair.first, pair.second, aMaxType, aFreeMove);
        if (found != (plainCost >= 0.0f) || (!aFreeMove && cost != plainCost))
        {
            std::fprintf(stderr, "The searches disagree from %d to %d: %g and %g\n", pair.first, pair.second,
                         double(cost), double(plainCost));
            std::abort();
        }
    }
}

template <typename Engine>
void RunPairs(benchmark::State& aState, int aSize, bool aWalledGoal,
              const std::vector<std::pair<int, int>>& aPairs, int aMaxType, bool aFreeMove)
{
    CheckAgreement(aSize, aWalledGoal, aPairs, aMaxType, aFreeMove);
    GrowingArray<PathStep> path;
    path.Init(512, 64);
    size_t next = 0;
    int found = 0;
    for (auto _ : aState)
    {
        const auto& pair = aPairs[next];
        next = (next + 1) % aPairs.size();
        found +=
            Search<Engine>(aSize, aWalledGoal, pair.first, pair.second, aMaxType, aFreeMove, path) ? 1 : 0;
        benchmark::DoNotOptimize(path.Count());
    }
    aState.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}

template <typename Engine> void FindPathRandomPairs(benchmark::State& aState)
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
    RunPairs<Engine>(aState, size, false, pairs, TILE_WALKABLE, false);
}

// A query as the game asks it most: a goal within one turn's walk (up to 10 tiles each way).
template <typename Engine> void FindPathWithinOneTurn(benchmark::State& aState)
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
    RunPairs<Engine>(aState, size, false, pairs, TILE_WALKABLE, false);
}

template <typename Engine> void FindPathCornerToCorner(benchmark::State& aState)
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
    const bool freeMove = aState.range(1) != 0;
    RunPairs<Engine>(aState, size, false, {{start, goal}}, freeMove ? 16 : TILE_WALKABLE, freeMove);
}

template <typename Engine> void FindPathUnreachable(benchmark::State& aState)
{
    const int size = static_cast<int>(aState.range(0));
    TileMap& map = GetMaps().Get(size, true);
    std::mt19937 random(SEED);
    const int start = RandomWalkable(map, random);
    RunPairs<Engine>(aState, size, true, {{start, Maps::WalledGoal(size)}}, TILE_WALKABLE, false);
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
            UnfogAround(map, *character);
        }
        benchmark::DoNotOptimize(map.IsTileFogged(0));
    }
}
} // namespace

#define PATH_CASES(Engine)                                                                                   \
    BENCHMARK_TEMPLATE(FindPathRandomPairs, Engine)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);       \
    BENCHMARK_TEMPLATE(FindPathWithinOneTurn, Engine)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);     \
    BENCHMARK_TEMPLATE(FindPathCornerToCorner, Engine)                                                       \
        ->Args({64, 0})                                                                                      \
        ->Args({128, 0})                                                                                     \
        ->Args({64, 1})                                                                                      \
        ->Args({128, 1})                                                                                     \
        ->Unit(benchmark::kMicrosecond);                                                                     \
    BENCHMARK_TEMPLATE(FindPathUnreachable, Engine)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond)

PATH_CASES(Project);
PATH_CASES(Baseline);
BENCHMARK(UpdateFogAroundThreeCharacters)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return bench::RunSideBySide(argc, argv);
}
