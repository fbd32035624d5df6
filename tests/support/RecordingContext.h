#pragma once
// A GameContext for tests, over the recording engine: a sprite cache, a post office, settings and
// a state stack of its own. It is torn down the way the program shuts down: the objects the
// context created, then every sprite and texture, then the engine. Tests that need a render list
// or a camera put their own into myContext. The game's Data folder is linked into the working
// directory first, because the context's factories read their files while they are built.
#include "GameSetup.h"
#include "RecordingHge.h"
#include "TestGameData.h"
#include "containers/Stack.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "core/State.h"
#include "messaging/PostMaster.h"
#include "render/SpriteManager.h"

#include <memory>

namespace testsupport
{
class RecordingContext
{
public:
    RecordingContext()
    {
        LinkGameData(GAME_DIR);
        myHge = hgeCreateRecording();
        mySprites = std::make_unique<SpriteManager>(myHge);
        myContext = std::make_unique<GameContext>(&myStateStack, &myPostMaster, &mySettings, nullptr, nullptr,
                                                  mySprites.get(), nullptr, nullptr);
        GameSetup::CreateContextObjects(myContext.get());
    }

    ~RecordingContext()
    {
        GameSetup::DeleteContextObjects(myContext.get());
        myContext.reset();
        mySprites->myReleaseAllowed = true;
        mySprites->ReleaseAll();
        mySprites.reset();
        myHge->Release();
    }

    RecordingContext(const RecordingContext&) = delete;
    RecordingContext& operator=(const RecordingContext&) = delete;

    RecordingHge* myHge = nullptr;
    Stack<State*> myStateStack;
    PostMaster myPostMaster;
    ConfigSettings mySettings;
    std::unique_ptr<SpriteManager> mySprites;
    std::unique_ptr<GameContext> myContext;
};
} // namespace testsupport
