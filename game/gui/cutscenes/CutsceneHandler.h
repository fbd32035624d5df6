#pragma once
// Starts a cutscene in the middle of play when a scripted event asks for it (START_CUTSCENE with
// "cutscene-id" and, mostly, "music-to-stop"): it stops the level music the message names, pushes
// the cutscene registered under that id onto the state stack, where it runs over the scene and
// plays the level music again when it ends, and forgets it. A cutscene starts at most once per
// registration.
//
// Whoever loads data that names cutscenes registers them here before the scripted event can fire
// (RegisterCutscene with a loaded cutscene, or RegisterCutsceneFile with its file): the handler
// owns what is registered until it pushes it, and deletes at shutdown what was never started.
// Registering an id again replaces the earlier cutscene, so a scene that is loaded again (a
// restarted level) simply registers its cutscenes anew.
//
// One exists for the whole run: GameSetup creates it into the context (it subscribes itself) and
// deletes it at shutdown. Registration may come from a loading thread while the main thread runs,
// so the map takes a mutex; pushing happens on the main thread inside the post office's delivery.
#include "messaging/Subscriber.h"

#include <map>
#include <mutex>
#include <string>

class Cutscene;
class GameContext;

class CutsceneHandler : public Subscriber
{
public:
    explicit CutsceneHandler(GameContext* aContext);
    // Unsubscribes unless the post office is locked; deletes the cutscenes never started.
    ~CutsceneHandler() override;

    CutsceneHandler(const CutsceneHandler&) = delete;
    CutsceneHandler& operator=(const CutsceneHandler&) = delete;

    // START_CUTSCENE: stops "music-to-stop" (posted), pushes and forgets the cutscene of
    // "cutscene-id"; a message without an id is ignored. Always true.
    bool ReceiveMessage(Message aMessage) override;

    // Pushes the cutscene registered under aId onto the state stack; an unknown id is fatal.
    void PushCutscene(const std::string& aId);
    // The same, and the cutscene plays aMusicToResume when it ends.
    void PushCutscene(const std::string& aId, std::string aMusicToResume);
    // Forgets aId without deleting its cutscene (the state stack has it now); an unknown id is
    // fatal.
    void RemoveCutscene(const std::string& aId);

    // Takes ownership of aCutscene and files it under its own id.
    void RegisterCutscene(Cutscene* aCutscene);
    // Loads the cutscene file through the factory holder's cutscene loader and registers it;
    // returns its id.
    std::string RegisterCutsceneFile(const std::string& aPath);
    bool HasCutscene(const std::string& aId) const;

    // The game's cutscene files: every ".xml" file of this folder.
    static constexpr const char* CUTSCENE_FOLDER = "Data\\Scenes\\Cutscenes\\";
    // The path (folder and file name) of the first cutscene file, in name order, whose cutscene has
    // the id aId; empty when none has. Only the ids are read; a file that does not parse is passed
    // over here and refused where it is loaded. Any thread.
    static std::string FindCutsceneFile(const std::string& aId);

private:
    // The cutscene of aId, or fatal.
    Cutscene* FindForPush(const std::string& aId) const;

    GameContext* myContext;
    std::map<std::string, Cutscene*> myCutscenes;
    mutable std::mutex myMutex;
};
