#pragma once
// The check over a whole game folder, for level designers and the test suite: it has the game's
// own readers read everything the game reads (the start-up's files, every GUI definition, every
// cutscene file and every scene folder, the front end's menus, the tile editor's palettes and the
// campaign), each read in a child process of its own, and reports what the game says: every
// error the game would stop with, in the game's own text, and every warning it would write to its
// log; and, as warnings, what a designer wants to hear before playing though the game says nothing
// of it (a branch of a scene's script that nothing joins, two things on one tile, a widget off the
// screen, a frame series with a gap). Every error is one the game stops with, so a tree without
// errors is one the game loads, and one with errors the game refuses in the same words. Scene folders are
// those scenes.xml lists and every folder under Data\Scenes with a scene.xml (what would stop the game in one
// that the list leaves out is a warning: the game never reads it); cutscene files those under
// Data\Scenes\Cutscenes and those scenes.xml names. Paths are relative to the working directory, which must
// be the game folder.
//
// A further check of the data is one more GameRead in Reads(): whatever it warns about through
// platform::Warning, or stops with, is reported like the game's own.
//
// Owned by its caller for one run; single-threaded (each read forks, see ChildRead).
#include <functional>
#include <set>
#include <string>
#include <vector>

class GameContext;

struct DataFault
{
    enum Kind
    {
        ERROR,
        WARNING
    };
    Kind myKind = ERROR;
    // What the game was reading: "the start-up", "the scene folder [Data\Scenes\x\]"...
    std::string myRead;
    // The game's own text (it names the file, the element and the line).
    std::string myText;

    // "error reading the start-up: <text>", each further line of the text indented.
    std::string ToString() const;
};

class DataTreeCheck
{
public:
    // One read of the game's data: what it reads, and the reading, given the context of a game
    // that has started (the start-up itself is the first read, with nothing to do after it).
    struct GameRead
    {
        std::string myWhat;
        std::function<void(GameContext&)> myRead;
        // The read this one looks further into (a scene folder's, for the designer's checks of
        // it): when that one stops, what this one says of the same files is left out.
        std::string myBeyond = std::string();
        // A read of what the game never reads (a scene folder that scenes.xml does not list): what
        // would stop the game is only a warning.
        bool myIsUnplayed = false;
    };

    static constexpr double DEFAULT_SECONDS_PER_READ = 120.0;
    static constexpr int DEFAULT_READS_AT_ONCE = 4;

    // Each read may take at most aSecondsPerRead; up to aReadsAtOnce run side by side.
    explicit DataTreeCheck(double aSecondsPerRead = DEFAULT_SECONDS_PER_READ,
                           int aReadsAtOnce = DEFAULT_READS_AT_ONCE);

    // Checks the game folder and returns the faults found, read by read.
    const std::vector<DataFault>& Run();

    const std::vector<DataFault>& GetFaults() const { return myFaults; }
    bool HasErrors() const;
    // The scene folders found by the last run, as the game names them ("Data\Scenes\x\").
    const std::vector<std::string>& GetSceneFolders() const { return mySceneFolders; }
    // Every fault on a line of its own, or the empty string.
    std::string Report() const;

    // Reads each of aReads in a child over a started game and adds what the game says to the
    // faults, read by read in their order; the warnings of the start-up itself are the start-up's
    // read's, not these.
    void Check(const std::vector<GameRead>& aReads);

private:
    // The reads of one run, in order: the start-up, the front end, the editor's palettes, every
    // cutscene file, every scene folder, the campaign.
    std::vector<GameRead> Reads();
    void FindSceneFolders();
    void FindCutsceneFiles();
    void Add(DataFault::Kind aKind, const std::string& aRead, const std::string& aText);

    double mySecondsPerRead;
    int myReadsAtOnce;
    std::vector<DataFault> myFaults;
    std::vector<std::string> mySceneFolders;
    // Those of mySceneFolders that scenes.xml lists.
    std::set<std::string> myListedFolders;
    std::vector<std::string> myCutsceneFiles;
    // What was reported already: a warning that several reads share (a picture every scene's HUD
    // uses) is reported with the first of them.
    std::set<std::string> myReported;
};
