/*
 * Keeps a map from id to cutscene that owns its entries until they are started. Registration fills
 * the map, and a START_CUTSCENE message looks an entry up, pushes it and then erases it, which
 * hands its ownership to the state stack. The mutex guards only the map and is held for single
 * lookups and changes, not while a cutscene is loaded, pushed or deleted. Finding the file that
 * belongs to an id works on the folder alone and touches none of this state.
 */
#include "cutscenes/CutsceneHandler.h"

#include "FatalError.h"
#include "Paths.h"
#include "containers/Stack.h"
#include "core/GameContext.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneFactory.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>
#include <vector>

namespace
{
bool IsXmlFile(const std::filesystem::path& aPath)
{
    std::string extension = aPath.extension().string();
    // tolower is defined only for unsigned char values and EOF, hence the parameter type: a plain
    // char above 127 may be negative.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char aChar) { return static_cast<char>(std::tolower(aChar)); });
    return extension == ".xml";
}

// The id of the file's first cutscene as the cutscene loader reads it; empty when there is none.
std::string CutsceneIdOf(const std::filesystem::path& aFile)
{
    TiXmlDocument document;
    if (!document.LoadFile(aFile.string().c_str()))
    {
        return "";
    }
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || std::string(root->Value()) != "Global")
    {
        return "";
    }
    const TiXmlElement* cutscenes = root->FirstChildElement("cutscenes");
    // A missing element yields null, which each following line passes on, so a gap at any level
    // ends in the empty id.
    const TiXmlElement* cutscene = cutscenes != nullptr ? cutscenes->FirstChildElement("cutscene") : nullptr;
    const TiXmlElement* id = cutscene != nullptr ? cutscene->FirstChildElement("cutscene-id") : nullptr;
    const TiXmlAttribute* first = id != nullptr ? id->FirstAttribute() : nullptr;
    return first != nullptr ? first->Value() : "";
}
} // namespace

CutsceneHandler::CutsceneHandler(GameContext* aContext) : myContext(aContext)
{
    myContext->myPostMaster->myPostLists[START_CUTSCENE].Subscribe(this, 8);
}

CutsceneHandler::~CutsceneHandler()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        myContext->myPostMaster->myPostLists[START_CUTSCENE].Unsubscribe(this);
    }
    // Started cutscenes were erased after their push; one still listed here would be deleted by
    // the state stack as well.
    for (auto& entry : myCutscenes)
    {
        delete entry.second;
    }
    myCutscenes.clear();
}

bool CutsceneHandler::ReceiveMessage(Message aMessage)
{
    if (aMessage.myType != START_CUTSCENE)
    {
        return true;
    }
    std::string id;
    if (!Message::TryGet(aMessage, "cutscene-id", std::string(), id))
    {
        return true;
    }
    std::string musicToStop;
    // The result can be ignored: without the entry the string is empty, which means that no music
    // is to be stopped or resumed.
    Message::TryGet(aMessage, "music-to-stop", std::string(), musicToStop);
    if (!musicToStop.empty())
    {
        Message stop(STOP_SOUND);
        stop.Set("Path", musicToStop);
        myContext->myPostMaster->Post(stop);
        PushCutscene(id, musicToStop);
    }
    else
    {
        PushCutscene(id);
    }
    // Must follow the push, which finds the cutscene through the map; erased first, the id would
    // be unknown and fatal.
    RemoveCutscene(id);
    return true;
}

// Locks the mutex itself, and a std::mutex is not recursive, so callers must not hold it already.
Cutscene* CutsceneHandler::FindForPush(const std::string& aId) const
{
    std::lock_guard<std::mutex> lock(myMutex);
    const auto found = myCutscenes.find(aId);
    if (found == myCutscenes.end())
    {
        // The return below relies on this call not coming back, since the end iterator must not be
        // dereferenced.
        FatalError("Tried to push a non-existing cutscene from CutsceneHandler\ncutscene-id: [" + aId + "]");
    }
    return found->second;
}

void CutsceneHandler::PushCutscene(const std::string& aId)
{
    myContext->myStateStack->Push(FindForPush(aId));
}

void CutsceneHandler::PushCutscene(const std::string& aId, std::string aMusicToResume)
{
    Cutscene* cutscene = FindForPush(aId);
    cutscene->SetMusicToResume(aMusicToResume);
    myContext->myStateStack->Push(cutscene);
}

void CutsceneHandler::RemoveCutscene(const std::string& aId)
{
    std::lock_guard<std::mutex> lock(myMutex);
    if (myCutscenes.erase(aId) == 0)
    {
        FatalError("Tried to remove a non-existing cutscene from CutsceneHandler\ncutscene-id: [" + aId +
                   "]");
    }
}

void CutsceneHandler::RegisterCutscene(Cutscene* aCutscene)
{
    Cutscene* replaced = nullptr;
    {
        std::lock_guard<std::mutex> lock(myMutex);
        // For a new id the map creates a null entry, so the later delete has nothing to do. For a
        // known id the old pointer is taken out here and deleted after the lock is released;
        // registering the same object twice deletes nothing.
        Cutscene*& slot = myCutscenes[aCutscene->GetId()];
        replaced = slot;
        slot = aCutscene;
    }
    if (replaced != aCutscene)
    {
        delete replaced;
    }
}

std::string CutsceneHandler::RegisterCutsceneFile(const std::string& aPath)
{
    Cutscene* cutscene = myContext->myCutsceneFactory->LoadCutscenes(aPath);
    // Copied before registering, because from then on the handler may push or delete the cutscene.
    const std::string id = cutscene->GetId();
    RegisterCutscene(cutscene);
    return id;
}

bool CutsceneHandler::HasCutscene(const std::string& aId) const
{
    std::lock_guard<std::mutex> lock(myMutex);
    return myCutscenes.count(aId) != 0;
}

std::string CutsceneHandler::FindCutsceneFile(const std::string& aId)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string folder = CUTSCENE_FOLDER;
    std::vector<fs::path> files;
    // Using the error code instead of exceptions, a missing folder gives an empty list and so an
    // empty result.
    for (fs::directory_iterator entry(platform::ResolvePath(folder), error), end; !error && entry != end;
         entry.increment(error))
    {
        if (entry->is_regular_file(error) && IsXmlFile(entry->path()))
        {
            files.push_back(entry->path());
        }
    }
    // The order of directory iteration is unspecified; sorting makes the same file win each time
    // when two share an id.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        // Unreadable files report an empty id, so an empty aId would otherwise match the first of
        // them.
        if (!aId.empty() && CutsceneIdOf(file) == aId)
        {
            // Built on the folder as the constant spells it, not on the resolved path that was
            // searched.
            return folder + file.filename().string();
        }
    }
    return "";
}
