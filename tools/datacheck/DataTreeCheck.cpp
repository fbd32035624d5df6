#include "DataTreeCheck.h"

#include "ChildRead.h"
#include "FactoryWrapper.h"
#include "HeadlessGame.h"
#include "Paths.h"
#include "core/GameContext.h"
#include "gui/states/CampaignState.h"
#include "gui/states/GameOverState.h"
#include "gui/states/LoadingState.h"
#include "gui/states/MenuState.h"
#include "gui/states/PauseMenuState.h"
#include "gui/states/SplashScreen.h"
#include "messaging/PostMaster.h"
#include "scene/editor/Editor.h"
#include "scene/loading/LoadScene.h"
#include "scene/state/Scene.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

const char* const START_UP = "the start-up";
const char* const SCENES_FOLDER = "Data\\Scenes\\";
const char* const CUTSCENES_FOLDER = "Data\\Scenes\\Cutscenes\\";
const char* const SCENES_FILE = "Data\\Scenes\\scenes.xml";

std::string Lower(std::string aText)
{
    std::transform(aText.begin(), aText.end(), aText.begin(),
                   [](unsigned char aChar) { return static_cast<char>(std::tolower(aChar)); });
    return aText;
}

// Every value of aAttribute on the elements named aElement, in document order.
void CollectAttributes(const TiXmlElement& aParent, const char* aElement, const char* aAttribute,
                       std::vector<std::string>& aValues)
{
    for (const TiXmlElement* child = aParent.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const char* value = child->Attribute(aAttribute);
        if (value != nullptr && std::strcmp(child->Value(), aElement) == 0)
        {
            aValues.push_back(value);
        }
        CollectAttributes(*child, aElement, aAttribute, aValues);
    }
}

// The values of scenes.xml, which is only looked into here to find what the game will read; that
// it reads right is the campaign's read.
std::vector<std::string> ListedInScenesFile(const char* aElement, const char* aAttribute)
{
    std::vector<std::string> values;
    TiXmlDocument document;
    if (document.LoadFile(platform::ResolvePath(SCENES_FILE).c_str()) && document.RootElement() != nullptr)
    {
        CollectAttributes(*document.RootElement(), aElement, aAttribute, values);
    }
    return values;
}

void AddOnce(std::vector<std::string>& aList, std::set<std::string>& aSeen, const std::string& aValue)
{
    if (aSeen.insert(Lower(aValue)).second)
    {
        aList.push_back(aValue);
    }
}

// Delivers what the read posted, as the frame after a load does.
void Deliver(GameContext& aContext)
{
    aContext.myPostMaster->myIsLocked = false;
    aContext.myPostMaster->DeliverMessages();
}

// A scene as the campaign has it: loaded with delivery held back, then its first frame.
void ReadScene(GameContext& aContext, const std::string& aFolder)
{
    aContext.myPostMaster->myIsLocked = true;
    Scene* scene = LoadScene(aFolder, aContext.myFactoryWrapper->mySceneLoader);
    Deliver(aContext);
    scene->Update(HeadlessGame::FRAME_TIME);
    scene->Render();
    aContext.myPostMaster->DeliverMessages();
}

// What the game said, without the mark the child's end adds.
std::string CrashText(const ChildRead::Outcome& aOutcome, double aSeconds)
{
    if (aOutcome.myIsTimedOut)
    {
        return "the game is still reading after " + std::to_string(static_cast<int>(aSeconds)) +
               " seconds: it would hang there";
    }
    if (aOutcome.mySignal != 0)
    {
        return "the game crashes while reading it (signal " + std::to_string(aOutcome.mySignal) + ", " +
               strsignal(aOutcome.mySignal) + ")";
    }
    if (aOutcome.myExitCode != 0)
    {
        return "the game ends with exit code " + std::to_string(aOutcome.myExitCode) + " while reading it";
    }
    return "the game ends while reading it";
}
} // namespace

std::string DataFault::ToString() const
{
    std::string text = std::string(myKind == ERROR ? "error" : "warning") + " reading " + myRead + ": ";
    for (char character : myText)
    {
        text += character;
        if (character == '\n')
        {
            text += "    ";
        }
    }
    return text;
}

DataTreeCheck::DataTreeCheck(double aSecondsPerRead) : mySecondsPerRead(aSecondsPerRead) {}

const std::vector<DataFault>& DataTreeCheck::Run()
{
    myFaults.clear();
    myReported.clear();
    mySceneFolders.clear();
    myCutsceneFiles.clear();
    if (!fs::is_directory(platform::ResolvePath("Data")))
    {
        Add(DataFault::ERROR, "the game folder", "there is no Data folder in the game folder");
        return myFaults;
    }
    FindSceneFolders();
    FindCutsceneFiles();
    for (const GameRead& read : Reads())
    {
        Check(read);
        // A game that does not start reads nothing more.
        if (read.myWhat == START_UP && HasErrors())
        {
            break;
        }
    }
    return myFaults;
}

std::vector<DataTreeCheck::GameRead> DataTreeCheck::Reads()
{
    std::vector<GameRead> reads = {
        {START_UP, [](GameContext&) {}},
        {"the splash screen",
         [](GameContext& aContext)
         {
             new SplashScreen(&aContext);
             Deliver(aContext);
         }},
        {"the main menu",
         [](GameContext& aContext)
         {
             new MenuState(&aContext);
             Deliver(aContext);
         }},
        {"the pause menu",
         [](GameContext& aContext)
         {
             new PauseMenuState(&aContext);
             Deliver(aContext);
         }},
        {"the game-over menu",
         [](GameContext& aContext)
         {
             new GameOverState(&aContext, "");
             Deliver(aContext);
         }},
        {"the loading screen",
         [](GameContext& aContext)
         {
             new LoadingState(&aContext);
             Deliver(aContext);
         }},
        {"the tile editor's palettes [" + std::string(Editor::SETTINGS_PATH) + "]",
         [](GameContext& aContext)
         {
             Scene* scene = new Scene(&aContext);
             new Editor(&aContext, scene->myTileMap, scene->mySceneHandler);
         }},
    };
    for (const std::string& file : myCutsceneFiles)
    {
        reads.push_back({"the cutscene file [" + file + "]",
                         [file](GameContext& aContext)
                         {
                             aContext.myFactoryWrapper->myCutsceneFactory.LoadCutscenes(file);
                             Deliver(aContext);
                         }});
    }
    for (const std::string& folder : mySceneFolders)
    {
        reads.push_back({"the scene folder [" + folder + "]",
                         [folder](GameContext& aContext) { ReadScene(aContext, folder); }});
    }
    // Last, so that what is wrong in the first scene is reported with its folder.
    reads.push_back({"the campaign [" + std::string(SCENES_FILE) + "] with its first scene",
                     [](GameContext& aContext)
                     {
                         aContext.myPostMaster->myIsLocked = true;
                         new CampaignState(&aContext);
                         Deliver(aContext);
                     }});
    return reads;
}

void DataTreeCheck::Check(const GameRead& aRead)
{
    const ChildRead::Outcome outcome = ChildRead::Run(
        [&aRead]
        {
            HeadlessGame game;
            ChildRead::MarkStart();
            aRead.myRead(*game.GetContext());
        },
        mySecondsPerRead);
    if (aRead.myWhat == START_UP)
    {
        for (const std::string& line : outcome.myWarningsBeforeStart)
        {
            Add(DataFault::WARNING, aRead.myWhat, line);
        }
    }
    for (const std::string& line : outcome.myWarnings)
    {
        Add(DataFault::WARNING, aRead.myWhat, line);
    }
    if (!outcome.myFatal.empty())
    {
        Add(DataFault::ERROR, aRead.myWhat, outcome.myFatal);
    }
    else if (!outcome.myIsFinished)
    {
        Add(DataFault::ERROR, aRead.myWhat, CrashText(outcome, mySecondsPerRead));
    }
}

bool DataTreeCheck::HasErrors() const
{
    return std::any_of(myFaults.begin(), myFaults.end(),
                       [](const DataFault& aFault) { return aFault.myKind == DataFault::ERROR; });
}

std::string DataTreeCheck::Report() const
{
    std::string report;
    for (const DataFault& fault : myFaults)
    {
        report += fault.ToString() + "\n";
    }
    return report;
}

void DataTreeCheck::Add(DataFault::Kind aKind, const std::string& aRead, const std::string& aText)
{
    // The text already names its file, so the same text is the same fault.
    if (myReported.insert(std::string(aKind == DataFault::ERROR ? "E" : "W") + aText).second)
    {
        myFaults.push_back({aKind, aRead, aText});
    }
}

void DataTreeCheck::FindSceneFolders()
{
    std::set<std::string> seen;
    // The campaign's own list first, in its order and its spelling (the boss scene is known by it).
    for (const std::string& folder : ListedInScenesFile("scene", "id"))
    {
        AddOnce(mySceneFolders, seen, folder);
    }
    // Then every folder that holds a scene, listed or not: a scene being made is checked too.
    std::vector<std::string> folders;
    std::error_code error;
    for (fs::directory_iterator it(platform::ResolvePath(SCENES_FOLDER), error), end; !error && it != end;
         it.increment(error))
    {
        if (it->is_directory(error) && fs::is_regular_file(it->path() / "scene.xml", error))
        {
            folders.push_back(it->path().filename().string());
        }
    }
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders)
    {
        AddOnce(mySceneFolders, seen, SCENES_FOLDER + folder + "\\");
    }
}

void DataTreeCheck::FindCutsceneFiles()
{
    std::set<std::string> seen;
    for (const std::string& file : ListedInScenesFile("intro-cutscene", "cutscene-path"))
    {
        AddOnce(myCutsceneFiles, seen, file);
    }
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(platform::ResolvePath(CUTSCENES_FOLDER), error), end; !error && it != end;
         it.increment(error))
    {
        if (it->is_regular_file(error) && Lower(it->path().extension().string()) == ".xml")
        {
            files.push_back(it->path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
    {
        AddOnce(myCutsceneFiles, seen, CUTSCENES_FOLDER + file);
    }
}
