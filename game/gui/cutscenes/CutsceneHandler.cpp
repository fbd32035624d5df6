#include "gui/cutscenes/CutsceneHandler.h"

#include "FatalError.h"
#include "app/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

#include <string>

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
}

bool CutsceneHandler::ReceiveMessage(Message aMessage)
{
    std::string id;
    if (!Message::TryGet(aMessage, "cutscene-id", std::string(), id))
    {
        return true;
    }
    FatalError("Tried to push a non-existing cutscene from CutsceneHandler");
}
