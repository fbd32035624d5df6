#pragma once
// The check over a whole game Data tree, for level designers and the test suite: every XML file
// under Data must parse with the root "Global"; every file any of them names ("Data\...") must be
// there and load (XML parses, DDS pictures decode, sounds decode through the sound system when
// one is given, a frame prefix has its first frame "<prefix>01.dds", a path ending in a backslash
// is a folder; a file the game writes need only have its folder); and in every scene folder (those scenes.xml lists and every folder under
// Data\Scenes with a scene.xml) every event id that something raises is answered by an event,
// spawner, condition or end-of-scene condition of that scene or by the game itself, and every id a
// condition waits for is raised by something, and every objective text draws something in the
// objectives panel (ObjectiveTextCheck). Each fault names the file, the line, the element
// and the attribute. Paths are relative to the working directory, which must be the game folder.
//
// Owned by its caller for one run; single-threaded.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace FMOD
{
class System;
}
class TiXmlElement;

struct DataFault
{
    std::string myFile;    // the data file, as the game names it ("Data\Scenes\x\objects.xml")
    int myLine = 0;        // 0 when the fault is the file's own
    std::string myElement; // "<sprite filepath>", or empty
    std::string myText;

    std::string ToString() const;
};

class DataTreeCheck
{
public:
    // With a sound system, every sound file named is decoded; without one it need only be there.
    explicit DataTreeCheck(FMOD::System* aSoundSystem = nullptr);

    // Checks the tree under "Data" and returns the faults found, in file order.
    const std::vector<DataFault>& Run();

    const std::vector<DataFault>& GetFaults() const { return myFaults; }
    // The scene folders found by the last run, as the game names them ("Data\Scenes\x\").
    const std::vector<std::string>& GetSceneFolders() const { return mySceneFolders; }
    // Every fault on a line of its own, or the empty string.
    std::string Report() const;

private:
    struct IdUse
    {
        std::string myId;
        std::string myFile;
        int myLine;
        std::string myElement;
    };
    struct SceneIds
    {
        std::vector<IdUse> myRaised;
        std::vector<IdUse> myAwaited;
        std::set<std::string> myAnswered;
        std::set<std::string> myRaisedIds;
    };

    void CheckXmlFile(const std::string& aPath);
    // Checks every file the element and those below it name.
    void CheckElement(const std::string& aFile, const TiXmlElement& aElement);
    void CheckReference(const std::string& aFile, const TiXmlElement& aElement, const std::string& aAttribute,
                        const std::string& aValue);
    // An empty text when the file loads, else what is wrong with it; results are kept per path.
    std::string LoadProblem(const std::string& aPath);
    std::string PictureProblem(const std::string& aResolved);
    std::string SoundProblem(const std::string& aPath);
    void FindSceneFolders();
    void CheckSceneEvents(const std::string& aFolder);
    // Files the event id of one element under the role it plays: raised, answered or awaited.
    void CollectId(const std::string& aFile, const TiXmlElement& aElement, SceneIds& aIds);
    void AddFault(const std::string& aFile, const TiXmlElement* aElement, const std::string& aAttribute,
                  const std::string& aText);

    FMOD::System* mySoundSystem;
    std::vector<DataFault> myFaults;
    std::vector<std::string> mySceneFolders;
    std::map<std::string, std::string> myLoadResults;
};
