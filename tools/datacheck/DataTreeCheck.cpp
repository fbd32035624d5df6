#include "DataTreeCheck.h"

#include "Dds.h"
#include "ObjectiveTextCheck.h"
#include "Paths.h"
#include "SoundSystem.h"
#include "scene/events/Event.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

const char* const SCENES_FOLDER = "Data\\Scenes\\";
const char* const SCENES_FILE = "Data\\Scenes\\scenes.xml";
const char* const END_CONDITIONS_FILE = "endconditions.xml";

// What the game raises itself (the scene's start and loss, the tentacles' deaths, the boss's
// generators) and what it answers itself (the boss's damage, the effects of the animation handler).
const std::set<std::string> GAME_RAISED = {
    Event::START_EVENT_ID, Event::ALL_DIED_ID,   Event::SMALL_TENTACLE_DIED_ID,
    "generator_one_on",    "generator_one_off",  "generator_two_on",
    "generator_two_off",   "generator_three_on", "generator_three_off"};
const std::set<std::string> GAME_ANSWERED = {Event::DAMAGE_BOSS_ID, Event::ANIMATION_HANDLER_ID};

// Elements that name a file the game writes: it need not be there yet, only its folder.
const std::set<std::string> WRITTEN_FILES = {"filepath-to-save-to"};

const std::set<std::string> PICTURES = {"dds"};
const std::set<std::string> SOUNDS = {"wav", "mp3", "ogg", "flac"};
const std::set<std::string> OTHER_FILES = {"xml", "fnt", "png", "ttf", "txt"};

std::string Lower(std::string aText)
{
    std::transform(aText.begin(), aText.end(), aText.begin(),
                   [](unsigned char aChar) { return static_cast<char>(std::tolower(aChar)); });
    return aText;
}

bool IsSeparator(char aChar)
{
    return aChar == '\\' || aChar == '/';
}

// "Data/Scenes/x.xml" as the game names it: "Data\Scenes\x.xml".
std::string GamePath(const fs::path& aPath)
{
    std::string path = aPath.generic_string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The extension of the path's last component, in lower case, or empty.
std::string Extension(const std::string& aPath)
{
    const size_t name = aPath.find_last_of("\\/");
    const size_t dot = aPath.rfind('.');
    if (dot == std::string::npos || (name != std::string::npos && dot < name))
    {
        return std::string();
    }
    return Lower(aPath.substr(dot + 1));
}

bool IsGamePath(const std::string& aValue)
{
    return aValue.size() > 5 && Lower(aValue.substr(0, 4)) == "data" && IsSeparator(aValue[4]);
}

std::string ElementName(const TiXmlElement& aElement, const std::string& aAttribute)
{
    return "<" + std::string(aElement.Value()) + (aAttribute.empty() ? "" : " " + aAttribute) + ">";
}

const TiXmlElement* Parent(const TiXmlElement& aElement)
{
    const TiXmlNode* parent = aElement.Parent();
    return parent != nullptr ? parent->ToElement() : nullptr;
}

std::string NameOf(const TiXmlElement* aElement)
{
    return aElement != nullptr ? aElement->Value() : "";
}

// The id an event-id element gives: its "id" or "value" attribute, else its first one.
bool IdOf(const TiXmlElement& aElement, std::string& aId, std::string& aAttribute)
{
    for (const char* name : {"id", "value"})
    {
        if (const char* value = aElement.Attribute(name))
        {
            aId = value;
            aAttribute = name;
            return true;
        }
    }
    if (const TiXmlAttribute* first = aElement.FirstAttribute())
    {
        aId = first->Value();
        aAttribute = first->Name();
        return true;
    }
    return false;
}

// Calls aVisit on the element and on everything below it, in document order.
template <typename Visit> void ForEachElement(const TiXmlElement& aElement, const Visit& aVisit)
{
    aVisit(aElement);
    for (const TiXmlElement* child = aElement.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        ForEachElement(*child, aVisit);
    }
}

std::vector<fs::path> XmlFilesUnder(const fs::path& aFolder, bool aRecursive)
{
    std::vector<fs::path> files;
    std::error_code error;
    const auto add = [&](const fs::directory_entry& aEntry)
    {
        if (aEntry.is_regular_file(error) && Lower(aEntry.path().extension().string()) == ".xml")
        {
            files.push_back(aEntry.path());
        }
    };
    if (aRecursive)
    {
        for (fs::recursive_directory_iterator
                 it(aFolder, fs::directory_options::follow_directory_symlink, error),
             end;
             !error && it != end; it.increment(error))
        {
            add(*it);
        }
    }
    else
    {
        for (fs::directory_iterator it(aFolder, error), end; !error && it != end; it.increment(error))
        {
            add(*it);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

std::string DataFault::ToString() const
{
    std::string text = "[" + myFile + "]";
    if (myLine > 0)
    {
        text += ", line " + std::to_string(myLine);
    }
    if (!myElement.empty())
    {
        text += ", " + myElement;
    }
    return text + ": " + myText;
}

DataTreeCheck::DataTreeCheck(FMOD::System* aSoundSystem) : mySoundSystem(aSoundSystem) {}

const std::vector<DataFault>& DataTreeCheck::Run()
{
    myFaults.clear();
    mySceneFolders.clear();
    myLoadResults.clear();
    if (!fs::is_directory(platform::ResolvePath("Data")))
    {
        myFaults.push_back({"Data", 0, "", "there is no Data folder in the game folder"});
        return myFaults;
    }
    for (const fs::path& file : XmlFilesUnder(platform::ResolvePath("Data"), true))
    {
        CheckXmlFile(GamePath(file));
    }
    FindSceneFolders();
    for (const std::string& folder : mySceneFolders)
    {
        CheckSceneEvents(folder);
        const std::vector<DataFault> texts = ObjectiveTextCheck(folder).Run();
        myFaults.insert(myFaults.end(), texts.begin(), texts.end());
    }
    return myFaults;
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

void DataTreeCheck::AddFault(const std::string& aFile, const TiXmlElement* aElement,
                             const std::string& aAttribute, const std::string& aText)
{
    DataFault fault;
    fault.myFile = aFile;
    fault.myLine = aElement != nullptr ? aElement->Row() : 0;
    fault.myElement = aElement != nullptr ? ElementName(*aElement, aAttribute) : "";
    fault.myText = aText;
    myFaults.push_back(fault);
}

void DataTreeCheck::CheckXmlFile(const std::string& aPath)
{
    TiXmlDocument document;
    if (!document.LoadFile(platform::ResolvePath(aPath).c_str()))
    {
        DataFault fault{aPath, document.ErrorRow(), "",
                        "does not parse: " + std::string(document.ErrorDesc())};
        myFaults.push_back(fault);
        return;
    }
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || std::string(root->Value()) != "Global")
    {
        AddFault(aPath, root, "", "the root element is not \"Global\"");
        return;
    }
    CheckElement(aPath, *root);
}

void DataTreeCheck::CheckElement(const std::string& aFile, const TiXmlElement& aElement)
{
    ForEachElement(aElement,
                   [&](const TiXmlElement& aVisited)
                   {
                       for (const TiXmlAttribute* attribute = aVisited.FirstAttribute(); attribute != nullptr;
                            attribute = attribute->Next())
                       {
                           if (IsGamePath(attribute->Value()))
                           {
                               CheckReference(aFile, aVisited, attribute->Name(), attribute->Value());
                           }
                       }
                   });
}

void DataTreeCheck::CheckReference(const std::string& aFile, const TiXmlElement& aElement,
                                   const std::string& aAttribute, const std::string& aValue)
{
    std::error_code error;
    if (WRITTEN_FILES.count(aElement.Value()) > 0)
    {
        const size_t name = aValue.find_last_of("\\/");
        const std::string folder = aValue.substr(0, name);
        if (!platform::IsSafeWritePath(aValue))
        {
            AddFault(aFile, &aElement, aAttribute,
                     "writes [" + aValue + "], which is outside the game folder");
        }
        else if (!fs::is_directory(platform::ResolvePath(folder), error))
        {
            AddFault(aFile, &aElement, aAttribute,
                     "writes [" + aValue + "], whose folder [" + folder + "] is not there");
        }
        return;
    }
    if (IsSeparator(aValue.back()))
    {
        if (!fs::is_directory(platform::ResolvePath(aValue), error))
        {
            AddFault(aFile, &aElement, aAttribute, "names the folder [" + aValue + "], which is not there");
        }
        return;
    }
    const std::string extension = Extension(aValue);
    const bool known =
        PICTURES.count(extension) > 0 || SOUNDS.count(extension) > 0 || OTHER_FILES.count(extension) > 0;
    if (known)
    {
        const std::string problem = LoadProblem(aValue);
        if (!problem.empty())
        {
            AddFault(aFile, &aElement, aAttribute, "names the file [" + aValue + "], which " + problem);
        }
        return;
    }
    if (fs::is_directory(platform::ResolvePath(aValue), error))
    {
        return;
    }
    // Anything else is the prefix of a frame series, numbered from 01.
    const std::string first = aValue + "01.dds";
    const std::string problem = LoadProblem(first);
    if (!problem.empty())
    {
        AddFault(aFile, &aElement, aAttribute,
                 "names [" + aValue +
                     "], which is neither a file nor a folder, and as frames its first frame [" + first +
                     "] " + problem);
    }
}

std::string DataTreeCheck::LoadProblem(const std::string& aPath)
{
    const std::string resolved = platform::ResolvePath(aPath);
    const auto known = myLoadResults.find(resolved);
    if (known != myLoadResults.end())
    {
        return known->second;
    }
    std::string problem;
    std::error_code error;
    const std::string extension = Extension(aPath);
    if (!fs::is_regular_file(resolved, error))
    {
        problem = "is not there";
    }
    else if (extension == "xml")
    {
        TiXmlDocument document;
        if (!document.LoadFile(resolved.c_str()))
        {
            problem = "does not parse: " + std::string(document.ErrorDesc()) + " (line " +
                      std::to_string(document.ErrorRow()) + ")";
        }
    }
    else if (PICTURES.count(extension) > 0)
    {
        problem = PictureProblem(resolved);
    }
    else if (SOUNDS.count(extension) > 0)
    {
        problem = SoundProblem(aPath);
    }
    myLoadResults[resolved] = problem;
    return problem;
}

std::string DataTreeCheck::PictureProblem(const std::string& aResolved)
{
    std::ifstream file(aResolved, std::ios::binary | std::ios::ate);
    const std::streamoff size = file.tellg();
    std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    platform::DdsImage image;
    const platform::DdsResult result = platform::DecodeDds(bytes.data(), bytes.size(), image);
    if (result != platform::DdsResult::OK)
    {
        return "does not decode as a DDS picture: " + std::string(platform::DdsResultText(result));
    }
    return std::string();
}

std::string DataTreeCheck::SoundProblem(const std::string& aPath)
{
    if (mySoundSystem == nullptr)
    {
        return std::string();
    }
    FMOD::Sound* sound = nullptr;
    const FMOD_RESULT result = mySoundSystem->createSound(aPath.c_str(), FMOD_DEFAULT, nullptr, &sound);
    if (result != FMOD_OK)
    {
        return "does not load as a sound: " + std::string(FMOD_ErrorString(result));
    }
    sound->release();
    return std::string();
}

void DataTreeCheck::FindSceneFolders()
{
    std::set<std::string> seen;
    const auto add = [&](const std::string& aFolder)
    {
        if (seen.insert(Lower(aFolder)).second)
        {
            mySceneFolders.push_back(aFolder);
        }
    };
    // The campaign's own list first, in its order: every folder it names is a scene folder.
    TiXmlDocument scenes;
    if (scenes.LoadFile(platform::ResolvePath(SCENES_FILE).c_str()) && scenes.RootElement() != nullptr)
    {
        ForEachElement(*scenes.RootElement(),
                       [&](const TiXmlElement& aElement)
                       {
                           for (const TiXmlAttribute* attribute = aElement.FirstAttribute();
                                attribute != nullptr; attribute = attribute->Next())
                           {
                               const std::string value = attribute->Value();
                               if (!IsGamePath(value) || !IsSeparator(value.back()))
                               {
                                   continue;
                               }
                               std::error_code error;
                               if (fs::is_regular_file(platform::ResolvePath(value + "scene.xml"), error))
                               {
                                   add(value);
                               }
                               else
                               {
                                   AddFault(SCENES_FILE, &aElement, attribute->Name(),
                                            "lists the scene folder [" + value + "], which has no scene.xml");
                               }
                           }
                       });
    }
    // Then every folder that holds a scene, listed or not: a scene being made is checked too.
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(platform::ResolvePath(SCENES_FOLDER), error), end; !error && it != end;
         it.increment(error))
    {
        if (it->is_directory(error) &&
            fs::is_regular_file(platform::ResolvePath(GamePath(it->path()) + "\\scene.xml"), error))
        {
            folders.push_back(it->path().filename());
        }
    }
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders)
    {
        add(SCENES_FOLDER + folder.string() + "\\");
    }
}

void DataTreeCheck::CheckSceneEvents(const std::string& aFolder)
{
    SceneIds ids;
    for (const fs::path& file : XmlFilesUnder(platform::ResolvePath(aFolder), false))
    {
        TiXmlDocument document;
        // A file that does not parse is already reported.
        if (document.LoadFile(file.string().c_str()) && document.RootElement() != nullptr)
        {
            const std::string name = aFolder + file.filename().string();
            if (Lower(file.filename().string()) == END_CONDITIONS_FILE)
            {
                // Each end-of-scene condition is also an id that an event can raise to fulfil it.
                ForEachElement(*document.RootElement(),
                               [&](const TiXmlElement& aElement)
                               {
                                   const char* id = aElement.Attribute("id");
                                   if (id != nullptr && std::string(aElement.Value()) == "condition" &&
                                       NameOf(Parent(aElement)) == "endscene-condition")
                                   {
                                       ids.myAnswered.insert(id);
                                   }
                               });
            }
            ForEachElement(*document.RootElement(),
                           [&](const TiXmlElement& aElement) { CollectId(name, aElement, ids); });
        }
    }
    ids.myAnswered.insert(GAME_ANSWERED.begin(), GAME_ANSWERED.end());
    ids.myRaisedIds.insert(GAME_RAISED.begin(), GAME_RAISED.end());
    for (const IdUse& use : ids.myRaised)
    {
        if (ids.myAnswered.count(use.myId) == 0)
        {
            myFaults.push_back({use.myFile, use.myLine, use.myElement,
                                "raises the event id [" + use.myId +
                                    "], which no event, spawner, condition or end-of-scene condition of the "
                                    "scene answers"});
        }
    }
    for (const IdUse& use : ids.myAwaited)
    {
        if (ids.myRaisedIds.count(use.myId) == 0)
        {
            myFaults.push_back({use.myFile, use.myLine, use.myElement,
                                "waits for the event id [" + use.myId +
                                    "], which nothing in the scene or the game itself ever raises"});
        }
    }
}

void DataTreeCheck::CollectId(const std::string& aFile, const TiXmlElement& aElement, SceneIds& aIds)
{
    const std::string name = aElement.Value();
    std::string id;
    std::string attribute;
    if (name.find("event-id") != std::string::npos || name == "condition-id")
    {
        if (IdOf(aElement, id, attribute) && !id.empty())
        {
            const TiXmlElement* parent = Parent(aElement);
            const std::string parentName = NameOf(parent);
            const std::string grandparentName = parent != nullptr ? NameOf(Parent(*parent)) : "";
            const IdUse use{id, aFile, aElement.Row(), ElementName(aElement, attribute)};
            if (name == "condition-id" || (name == "event-id" && parentName == "condition"))
            {
                // A condition both answers its id and waits for it.
                aIds.myAnswered.insert(id);
                aIds.myAwaited.push_back(use);
            }
            else if (name == "event-id" &&
                     (grandparentName == "events" || grandparentName == "enemy-spawners" ||
                      grandparentName == "hentai-spawners"))
            {
                // The id an event or spawner answers to.
                aIds.myAnswered.insert(id);
            }
            else
            {
                aIds.myRaised.push_back(use);
                aIds.myRaisedIds.insert(id);
            }
        }
    }
}
