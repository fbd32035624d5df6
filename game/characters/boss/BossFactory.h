#pragma once
// Builds the boss scene's two special units from "Data\boss.xml": the boss (once per load of the
// boss scene, placed on the scene's map, with the generator states that earlier scenes saved to
// their flag files) and the buffer tentacles (whenever the scene handler wants a new one). The
// tentacles' section is read on the first boss of the run and kept.
//
// Held by value in the FactoryWrapper for the whole run. CreateBoss runs on the scene-loading
// thread, CreateBufferTentacle on the main thread; a boss scene is never loaded while its
// tentacles are being made.
#include "boss/BufferTentacleSettings.h"
#include "containers/Vector2.h"

#include <string>

class BossCharacter;
class BufferTentacleCharacter;
class GameContext;
class Scene;

class BossFactory
{
public:
    static constexpr const char* BOSS_FILE = "Data\\boss.xml";
    // The flag files that earlier scenes' save-to-file events write, one per generator.
    static constexpr const char* GENERATOR_FILES[3] = {"Data\\Scenes\\scene_boss\\sprites.xml",
                                                       "Data\\Scenes\\scene_boss\\extraobjects.xml",
                                                       "Data\\Scenes\\scene_boss\\specifics.xml"};

    explicit BossFactory(GameContext* aContext);
    virtual ~BossFactory();

    BossFactory(const BossFactory&) = delete;
    BossFactory& operator=(const BossFactory&) = delete;

    // The boss of the boss scene being loaded, placed on its map; the scene owns it. Every
    // value of the file is required; a position that leaves the boss's block or the area it
    // keeps clear of fog off the map is an error naming the file.
    BossCharacter* CreateBoss(Scene& aScene);
    // A new buffer tentacle, hidden; the caller owns it.
    BufferTentacleCharacter* CreateBufferTentacle();
    // Reads the tentacles' section once per run.
    void LoadBufferTentacleSettings();
    // Generator aIndex (0 to 2) of aBoss from a flag file: without the file it keeps its default
    // (running); a file that is there but does not read is an error naming it.
    void LoadDataTag(BossCharacter& aBoss, const std::string& aPath, int aIndex);

    // The boss file and the flag files, as the game names them; tests point them at fixtures.
    std::string myFilePath;
    std::string myFlagFiles[3];
    GameContext* myContext;
    BufferTentacleSettings myTentacleSettings;
};
