#include "DataTreeCheck.h"

#include "CampaignState.h"
#include "ChildRead.h"
#include "EventLinkCheck.h"
#include "FactoryWrapper.h"
#include "FrameGapCheck.h"
#include "GameOverState.h"
#include "HeadlessGame.h"
#include "LoadingState.h"
#include "MenuState.h"
#include "ObjectiveTextCheck.h"
#include "Paths.h"
#include "PauseMenuState.h"
#include "SceneGoalCheck.h"
#include "SplashScreen.h"
#include "TextFitCheck.h"
#include "TileOverlapCheck.h"
#include "Warning.h"
#include "WidgetBoundsCheck.h"
#include "XmlDocument.h"
#include "core/GameContext.h"
#include "editor/Editor.h"
#include "events/SaveToFileEvent.h"
#include "loading/LoadScene.h"
#include "manager/GuiFactory.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "messaging/Subscriber.h"
#include "state/Scene.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <poll.h>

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
    std::string error;
    if (XmlDocument::TryParse(SCENES_FILE, document, error) && document.RootElement() != nullptr)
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

// Holds back every scripted event: the check reads what the game reads but does not play it, and a
// script may write flag files (save-to-file events) into the folder being checked.
class ScriptHold : public Subscriber
{
public:
    explicit ScriptHold(PostMaster& aPostMaster) : myPostMaster(aPostMaster)
    {
        myPostMaster.myPostLists[SCRIPTED_EVENT].Subscribe(this, 0);
    }

    ~ScriptHold() override { myPostMaster.myPostLists[SCRIPTED_EVENT].Unsubscribe(this); }

    ScriptHold(const ScriptHold&) = delete;
    ScriptHold& operator=(const ScriptHold&) = delete;

    bool ReceiveMessage(Message) override { return false; }

private:
    PostMaster& myPostMaster;
};

// Delivers what the read posted, as the frame after a load does.
void Deliver(GameContext& aContext)
{
    aContext.myPostMaster->myIsLocked = false;
    aContext.myPostMaster->DeliverMessages();
}

// A scene as the campaign has it: loaded with delivery held back, then what the load posted
// delivered (the HUD's widgets are built then) and the scene drawn once. Then what its script
// reads in play: each save-to-file event opens its flag file before it rewrites it.
void ReadScene(GameContext& aContext, const std::string& aFolder)
{
    aContext.myPostMaster->myIsLocked = true;
    Scene* scene = LoadScene(aFolder, aContext.myFactoryWrapper->mySceneLoader);
    Deliver(aContext);
    scene->Render();
    const GrowingArray<Event*>& events = scene->mySceneHandler.myEvents;
    for (int i = 0; i < events.Count(); ++i)
    {
        if (const auto* save = dynamic_cast<const SaveToFileEvent*>(events[i]))
        {
            XmlDocument flag(save->GetFilePath());
        }
    }
}

// A front-end state as the game starts it: built, then its first frame (a menu reads its file
// then), drawn, and what it posted delivered.
void ReadState(GameContext& aContext, State* aState)
{
    Deliver(aContext);
    aState->Update(HeadlessGame::FRAME_TIME);
    aState->Render();
    aContext.myPostMaster->DeliverMessages();
}

// Every widget definition the GUI factory's index files list, made by the factory: most of them
// are made only in play (a damage text when something is hit), when a fault in one would stop the
// game in the middle of a scene.
void ReadGuiDefinitions(GameContext& aContext)
{
    struct Family
    {
        int myFamily;
        const char* myIndexFile;
        const char* myIndexElement;
    };
    const Family families[] = {{GuiFactory::FAMILY_BUTTON, "Data\\Gui\\Button\\Button.xml", "Button"},
                               {GuiFactory::FAMILY_TEXT, "Data\\Gui\\Text\\Text.xml", "Text"},
                               {GuiFactory::FAMILY_IMAGE, "Data\\Gui\\Image\\Image.xml", "Image"},
                               {GuiFactory::FAMILY_PANEL, "Data\\Gui\\Panel\\Panel.xml", "Panel"}};
    for (const Family& family : families)
    {
        // The names only; the factory reads the index and the definitions itself. An index the
        // game cannot read stops it in these words when the factory first looks into it.
        TiXmlDocument index;
        std::string error;
        if (!XmlDocument::TryParse(family.myIndexFile, index, error))
        {
            FatalError(error);
        }
        if (index.RootElement() == nullptr)
        {
            continue;
        }
        const TiXmlElement* list = index.RootElement()->FirstChildElement(family.myIndexElement);
        for (const TiXmlElement* entry = list != nullptr ? list->FirstChildElement() : nullptr;
             entry != nullptr; entry = entry->NextSiblingElement())
        {
            Message description(ADD_GUI_COMPONENT);
            aContext.myFactoryWrapper->myGuiFactory.Create(family.myFamily, entry->Value(), description);
        }
    }
}

// The texts of a check of the data as warnings, as the game writes its own.
void WarnEach(const char* aArea, const std::vector<std::string>& aTexts)
{
    for (const std::string& text : aTexts)
    {
        platform::Warning(aArea, text);
    }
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

DataTreeCheck::DataTreeCheck(double aSecondsPerRead, int aReadsAtOnce)
    : mySecondsPerRead(aSecondsPerRead), myReadsAtOnce(std::max(1, aReadsAtOnce))
{
}

const std::vector<DataFault>& DataTreeCheck::Run()
{
    myFaults.clear();
    myReported.clear();
    mySceneFolders.clear();
    myListedFolders.clear();
    myCutsceneFiles.clear();
    if (!fs::is_directory(platform::ResolvePath("Data")))
    {
        Add(DataFault::ERROR, "the game folder", "there is no Data folder in the game folder");
        return myFaults;
    }
    FindSceneFolders();
    FindCutsceneFiles();
    std::vector<GameRead> reads = Reads();
    Check({reads.front()});
    // A game that does not start reads nothing more.
    if (!HasErrors())
    {
        Check(std::vector<GameRead>(reads.begin() + 1, reads.end()));
    }
    return myFaults;
}

std::vector<DataTreeCheck::GameRead> DataTreeCheck::Reads()
{
    // A read that uses another's files comes after it, so that what is wrong there is reported
    // with the read of its own (the loading screen plays the first intro, the campaign loads the
    // first scene).
    std::vector<GameRead> reads = {{START_UP, [](GameContext&) {}}};
    reads.push_back({"the GUI definitions", [](GameContext& aContext) { ReadGuiDefinitions(aContext); }});
    for (const std::string& file : myCutsceneFiles)
    {
        reads.push_back({"the cutscene file [" + file + "]", [file](GameContext& aContext)
                         {
                             aContext.myFactoryWrapper->myCutsceneFactory.LoadCutscenes(file);
                             Deliver(aContext);
                         }});
    }
    for (const std::string& folder : mySceneFolders)
    {
        const std::string scene = "the scene folder [" + folder + "]";
        const bool unplayed = myListedFolders.count(folder) == 0;
        reads.push_back(
            {scene, [folder](GameContext& aContext) { ReadScene(aContext, folder); }, "", unplayed});
        reads.push_back({"the objective texts of [" + folder + "]",
                         [folder](GameContext&) { ObjectiveTextCheck(folder).Warn(); }, "", unplayed});
        reads.push_back({"the script of [" + folder + "]",
                         [folder](GameContext&) { WarnEach("script", EventLinkCheck(folder).Run()); }, scene,
                         unplayed});
        reads.push_back({"the placing of [" + folder + "]",
                         [folder](GameContext&) { WarnEach("scene", TileOverlapCheck(folder).Run()); }, scene,
                         unplayed});
        reads.push_back({"the goals of [" + folder + "]",
                         [folder](GameContext&) { WarnEach("scene", SceneGoalCheck(folder).Run()); }, scene,
                         unplayed});
    }
    reads.push_back({"the texts in their boxes",
                     [folders = mySceneFolders, files = myCutsceneFiles](GameContext& aContext)
                     { TextFitCheck(aContext, folders, files).Warn(); }});
    reads.push_back({"the widget boxes", [](GameContext&) { WarnEach("gui", WidgetBoundsCheck().Run()); }});
    reads.push_back({"the frame series", [](GameContext&) { WarnEach("animation", FrameGapCheck().Run()); }});
    reads.push_back({"the splash screen",
                     [](GameContext& aContext) { ReadState(aContext, new SplashScreen(&aContext)); }});
    reads.push_back(
        {"the main menu", [](GameContext& aContext) { ReadState(aContext, new MenuState(&aContext)); }});
    reads.push_back({"the pause menu",
                     [](GameContext& aContext) { ReadState(aContext, new PauseMenuState(&aContext)); }});
    reads.push_back({"the game-over menu",
                     [](GameContext& aContext) { ReadState(aContext, new GameOverState(&aContext, "")); }});
    reads.push_back({"the loading screen", [](GameContext& aContext)
                     {
                         // Its first frame would start building the campaign: that is the campaign's read.
                         new LoadingState(&aContext);
                         Deliver(aContext);
                     }});
    reads.push_back({"the tile editor's palettes [" + std::string(Editor::SETTINGS_PATH) + "]",
                     [](GameContext& aContext)
                     {
                         Scene* scene = new Scene(&aContext);
                         new Editor(&aContext, scene->myTileMap, scene->mySceneHandler);
                     }});
    reads.push_back({"the campaign [" + std::string(SCENES_FILE) + "] with its first scene",
                     [](GameContext& aContext)
                     {
                         aContext.myPostMaster->myIsLocked = true;
                         new CampaignState(&aContext);
                         Deliver(aContext);
                     }});
    return reads;
}

void DataTreeCheck::Check(const std::vector<GameRead>& aReads)
{
    std::vector<std::unique_ptr<ChildRead>> children(aReads.size());
    size_t next = 0;
    size_t running = 0;
    while (next < aReads.size() || running > 0)
    {
        while (running < static_cast<size_t>(myReadsAtOnce) && next < aReads.size())
        {
            const GameRead& read = aReads[next];
            children[next++] = std::make_unique<ChildRead>(
                [&read]
                {
                    HeadlessGame game;
                    ChildRead::MarkStart();
                    ScriptHold hold(game.GetPostMaster());
                    read.myRead(*game.GetContext());
                },
                mySecondsPerRead);
            ++running;
        }
        std::vector<pollfd> waits;
        int timeout = -1;
        for (size_t i = 0; i < next; ++i)
        {
            if (!children[i]->IsDone())
            {
                waits.push_back({children[i]->GetDescriptor(), POLLIN, 0});
                const int left = children[i]->GetMillisecondsLeft();
                timeout = timeout < 0 ? left : std::min(timeout, left);
            }
        }
        if (!waits.empty())
        {
            ::poll(waits.data(), waits.size(), timeout);
        }
        running = 0;
        for (size_t i = 0; i < next; ++i)
        {
            if (!children[i]->IsDone() && !children[i]->Continue())
            {
                ++running;
            }
        }
    }
    std::set<std::string> stopped;
    for (size_t i = 0; i < aReads.size(); ++i)
    {
        const ChildRead::Outcome& outcome = children[i]->GetOutcome();
        if (!outcome.myFatal.empty() || !outcome.myIsFinished)
        {
            stopped.insert(aReads[i].myWhat);
        }
    }
    for (size_t i = 0; i < aReads.size(); ++i)
    {
        const std::string& what = aReads[i].myWhat;
        const ChildRead::Outcome& outcome = children[i]->GetOutcome();
        if (stopped.count(aReads[i].myBeyond) > 0)
        {
            continue;
        }
        if (what == START_UP)
        {
            for (const std::string& line : outcome.myWarningsBeforeStart)
            {
                Add(DataFault::WARNING, what, line);
            }
        }
        for (const std::string& line : outcome.myWarnings)
        {
            Add(DataFault::WARNING, what, line);
        }
        std::string stop;
        if (!outcome.myFatal.empty())
        {
            stop = outcome.myFatal;
        }
        else if (!outcome.myIsFinished)
        {
            stop = CrashText(outcome, mySecondsPerRead);
        }
        if (!stop.empty() && aReads[i].myIsUnplayed)
        {
            Add(DataFault::WARNING, what,
                std::string("the game never reads this, as [") + SCENES_FILE +
                    "] does not list it; listed, it would stop the game:\n" + stop);
        }
        else if (!stop.empty())
        {
            Add(DataFault::ERROR, what, stop);
        }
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
    // A listed folder that is not there is the campaign's fault, which names scenes.xml and its line.
    for (const std::string& folder : ListedInScenesFile("scene", "id"))
    {
        std::error_code missing;
        if (fs::is_directory(platform::ResolvePath(folder), missing))
        {
            AddOnce(mySceneFolders, seen, folder);
            myListedFolders.insert(folder);
        }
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
