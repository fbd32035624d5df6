// One whole enemies' side on a 64 x 64 map with seeded random walls, wall sides and blockers: 20
// awake enemies spread over the map go for a squad of three in the middle, each choosing its target
// (a path search per player character, sight lines and hit chances), finding its approach path
// (the free tiles around the target and the walk there) and walking and shooting frame by frame
// until the side is over. Every run starts from the same places, action points and seed, so each
// runs the same side. The frames run as the scene runs them: every character's update, then the
// handler's step. Reported: the time of a side and, as counters, the frames it took.
#include "../tests/support/TileMapWorld.h"

#include "Character.h"
#include "animation/Animation.h"
#include "animation/AnimationContainer.h"
#include "enemies/EnemyHandler.h"
#include "map/TileType.h"
#include "players/PlayerControlledCharacter.h"
#include "random/Random.h"
#include "state/SceneHandler.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <unistd.h>

using namespace tilemaptest;

namespace
{
const int SIZE = 64;
const int ENEMIES = 20;
const unsigned SEED = 4321;
// Long frames keep the walks short in frames; the choices and searches are the same.
const float FRAME = 0.1f;

std::string WalledScene()
{
    std::mt19937 random(SEED);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> wallSide(0, 7);
    std::string tiles;
    for (int row = 0; row < SIZE; ++row)
    {
        for (int col = 0; col < SIZE; ++col)
        {
            std::string type = "walkable";
            const int roll = percent(random);
            // Long walls every eight rows with gaps, and scattered blockers and wall sides between.
            if (row % 8 == 4 && col % 10 != 0)
            {
                type = "not_walkable";
            }
            else if (roll < 10)
            {
                type = "not_walkable";
            }
            else if (roll < 16)
            {
                type = TileMap::TileTypeToString(wallSide(random));
            }
            tiles += TileXml(col, row, type);
        }
    }
    return SceneXml(SIZE, SIZE, tiles);
}

AnimationContainer* MakeContainer(int aFrames)
{
    AnimationContainer* container = new AnimationContainer();
    for (int direction = 0; direction < AnimationContainer::NR_OF_DIRECTIONS; ++direction)
    {
        for (int kind = 0; kind < AnimationContainer::NR_OF_ANIMATION_KINDS; ++kind)
        {
            Animation* animation = new Animation();
            animation->myFPS = 12;
            animation->myReplay = true;
            for (int frame = 0; frame < aFrames; ++frame)
            {
                animation->myFrames.Add(nullptr);
            }
            container->SetAnimation(direction, kind, animation);
        }
    }
    return container;
}

class Side
{
public:
    Side()
    {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "moonshine-bench-enemies";
        std::filesystem::create_directories(folder);
        if (chdir(folder.c_str()) != 0)
        {
            std::abort();
        }
        myWorld = std::make_unique<World>();
        myMap = myWorld->Load(WalledScene());
        myMap->ClearFogAllTiles();
        myScene = std::make_unique<SceneHandler>(myWorld->myContext.get(), myMap.get(), &myBoss);
        myEnemies.Init(ENEMIES, 10);
        myPlayers.Init(3, 1);
        myHandler =
            std::make_unique<EnemyHandler>(myWorld->myContext.get(), &myEnemies, myMap.get(), &myPlayers);

        std::mt19937 random(SEED + 1);
        const int middle = SIZE / 2 + (SIZE / 2) * SIZE;
        for (int i = 0; i < 3; ++i)
        {
            auto* player = new PlayerControlledCharacter(myWorld->myContext.get());
            Prepare(*player);
            myPlayers.Add(player);
            myPlayerTiles.push_back(FreeTileNear(middle + i * 2, random));
        }
        std::uniform_int_distribution<int> anywhere(0, SIZE * SIZE - 1);
        for (int i = 0; i < ENEMIES; ++i)
        {
            auto* enemy = new Character(myWorld->myContext.get());
            Prepare(*enemy);
            enemy->myOccupantTileType = TILE_CHARACTER;
            enemy->myAttackDamage = 1.0f;
            enemy->myAttackCost = 4.0f;
            enemy->myAccuracyDecrease = 12.0f;
            enemy->myAttackFrame = 1;
            myEnemies.Add(enemy);
            myEnemyTiles.push_back(FreeTileNear(anywhere(random), random));
        }
        Reset();
    }

    ~Side()
    {
        myHandler.reset();
        myEnemies.DeleteAll();
        myPlayers.DeleteAll();
        myScene.reset();
        myMap.reset();
    }

    // Everybody back on their first tiles with full health, the seed as at the first run.
    void Reset()
    {
        for (int i = 0; i < myEnemies.Count(); ++i)
        {
            myMap->SetTileType(myEnemies[i]->myTileIndex, TILE_WALKABLE);
        }
        for (int i = 0; i < myPlayers.Count(); ++i)
        {
            Put(*myPlayers[i], myPlayerTiles[i]);
            myPlayers[i]->myHealth = 1000000.0f;
        }
        for (int i = 0; i < myEnemies.Count(); ++i)
        {
            Put(*myEnemies[i], myEnemyTiles[i]);
            myEnemies[i]->myState = 0;
            myEnemies[i]->myPath.RemoveAll();
        }
        Random::Seed(SEED);
    }

    // One side to its end; the frames it took.
    int Run()
    {
        myHandler->StartTurn();
        int frames = 0;
        for (bool goesOn = true; goesOn; ++frames)
        {
            for (int i = 0; i < myEnemies.Count(); ++i)
            {
                myEnemies[i]->Update(FRAME, *myScene, *myMap, Vector2<float>());
            }
            goesOn = myHandler->Update(FRAME, *myMap);
            myWorld->myPostMaster.ClearMessages();
        }
        return frames;
    }

private:
    void Prepare(Character& aCharacter)
    {
        aCharacter.SetAnimations(MakeContainer(3));
        aCharacter.myPickRandomFacing = false;
        aCharacter.myHealth = 1000000.0f;
        aCharacter.myMaxHealth = 1000000.0f;
    }

    void Put(Character& aCharacter, int aTile)
    {
        const Vector2<float> position = myMap->GetTilePosition(aTile);
        aCharacter.SetPosition(position.x, position.y, 0.0f);
        aCharacter.myTileIndex = aTile;
        myMap->SetTileType(aTile, aCharacter.myOccupantTileType);
    }

    int FreeTileNear(int aTile, std::mt19937& aRandom)
    {
        std::uniform_int_distribution<int> anywhere(0, SIZE * SIZE - 1);
        for (int tile = aTile;; tile = anywhere(aRandom))
        {
            bool taken = false;
            for (int used : myPlayerTiles)
            {
                taken = taken || used == tile;
            }
            for (int used : myEnemyTiles)
            {
                taken = taken || used == tile;
            }
            if (!taken && myMap->GetTileType(tile) == TILE_WALKABLE)
            {
                return tile;
            }
        }
    }

    std::unique_ptr<World> myWorld;
    std::unique_ptr<TileMap> myMap;
    BossCharacter* myBoss = nullptr;
    std::unique_ptr<SceneHandler> myScene;
    GrowingArray<Character*> myEnemies;
    GrowingArray<PlayerControlledCharacter*> myPlayers;
    std::unique_ptr<EnemyHandler> myHandler;
    std::vector<int> myPlayerTiles;
    std::vector<int> myEnemyTiles;
};

void EnemiesSideOfTwentyOn64x64(benchmark::State& aState)
{
    static Side side;
    int frames = 0;
    for (auto _ : aState)
    {
        aState.PauseTiming();
        side.Reset();
        aState.ResumeTiming();
        frames = side.Run();
    }
    aState.counters["frames"] = frames;
}
} // namespace

BENCHMARK(EnemiesSideOfTwentyOn64x64)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
