#include "gui/states/LoadingState.h"

#include "FactoryWrapper.h"
#include "XmlDocument.h"
#include "core/GameContext.h"
#include "containers/Stack.h"
#include "messaging/PostMaster.h"
#include "scene/state/Scene.h"

LoadingState::LoadingState(GameContext* aContext)
    : myContext(aContext), myThread(aContext->myPostMaster), myIsStartWanted(false)
{
}

bool LoadingState::ReceiveMessage(Message)
{
    return false;
}

bool LoadingState::Update(const float&)
{
    if (!myThread.IsStarted())
    {
        if (!myIsStartWanted)
        {
            myContext->myPostMaster->myIsLocked = false;
            return false;
        }
        std::string folder;
        {
            XmlDocument scenes(SCENES_FILE);
            scenes.GoToElement("scenes", "scene");
            folder = ReadAttribute<std::string>(scenes, "scene", "id");
        }
        myThread.Start(folder, myContext->myFactoryWrapper->mySceneLoader);
        return true;
    }
    if (!myThread.IsDone())
    {
        return true;
    }
    myContext->myStateStack->Push(myThread.TakeScene());
    return false;
}

bool LoadingState::Render()
{
    return false;
}

void LoadingState::StartThread()
{
    myIsStartWanted = true;
}
