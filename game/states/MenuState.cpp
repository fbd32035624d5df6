/*
 * Runs the main menu as a state that builds its content on demand and drops it again before
 * another state goes above it. Update calls Init while myIsInitialised is false, animates the
 * picture and hands the name of a chosen button to Act. Act calls Leave before it pushes the next
 * state, so the first update after that state is gone reads the file afresh. Init fills the
 * buttons, decals and background without clearing them first, and so relies on the constructor or
 * Leave having left them empty.
 */
#include "MenuState.h"

#include "FactoryWrapper.h"
#include "LoadingState.h"
#include "MenuButton.h"
#include "MenuButtonList.h"
#include "MenuFileReader.h"
#include "XmlDocument.h"
#include "animation/Animation.h"
#include "containers/Stack.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneHandler.h"
#include "hgeSprite.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/Decal.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "widgets/MouseIcon.h"

namespace
{
const char* MENU_FILE = "Data\\Menu\\Menu.xml";
const char* CREDITS_FILE = "Data\\Scenes\\Cutscenes\\Credits.xml";
} // namespace

MenuState::MenuState(GameContext* aContext)
    : myBackgroundAnimation(nullptr), myContext(aContext), myButtons(new MenuButtonList(aContext)),
      myMouseIcon(new MouseIcon(aContext)), myIsInitialised(false)
{
    myDecals.Init(2, 1);
    myMouseIcon->Init();
}

MenuState::~MenuState()
{
    // Works after Leave as well: the decal list is then empty and the background null, so neither
    // is deleted twice.
    myButtons->DeleteButtons();
    delete myButtons;
    delete myMouseIcon;
    MenuFileReader::DeleteDecals(myDecals);
    delete myBackgroundAnimation;
}

bool MenuState::ReceiveMessage(Message)
{
    return true;
}

void MenuState::Init()
{
    // Posted before PlayMusic, or the stop would also ask for the menu's own music to end.
    MenuFileReader::PostStopAllSounds(myContext);
    XmlDocument document(MENU_FILE);
    document.GoToElement("Data");
    myMusicPath = MenuFileReader::ReadMusic(document, myContext);
    PlayMusic();
    if (document.TryChildElement("Animation"))
    {
        const std::string prefix = ReadAttribute<std::string>(document, "background", "");
        myBackgroundAnimation = MenuFileReader::LoadMenuAnimation(prefix, myContext, MENU_FILE, "Animation");
        // Back to "Data", whose children ReadButtons and ReadDecals look for; needed only on this
        // branch, where the cursor went down to "Animation".
        document.GoToParentElement();
    }
    MenuFileReader::ReadButtons(document, myContext, *myButtons);
    MenuFileReader::ReadDecals(document, myContext, myDecals);
    document.Close();
    myButtons->Reset();
    // A scripted event may ask for the credits by id too (the end of the campaign, say). The file
    // is read once, and again only after the handler has started (and given away) its copy.
    CutsceneHandler& handler = *myContext->myCutsceneHandler;
    if (myCreditsId.empty() || !handler.HasCutscene(myCreditsId))
    {
        myCreditsId = handler.RegisterCutsceneFile(CREDITS_FILE);
    }
    myIsInitialised = true;
}

void MenuState::Leave()
{
    if (!myMusicPath.empty())
    {
        MenuFileReader::PostSound(myContext, STOP_SOUND, myMusicPath);
    }
    myIsInitialised = false;
    myButtons->DeleteButtons();
    MenuFileReader::DeleteDecals(myDecals);
    delete myBackgroundAnimation;
    // Null again, because Update and Render test the pointer and the destructor deletes it.
    myBackgroundAnimation = nullptr;
}

void MenuState::PlayMusic()
{
    if (!myMusicPath.empty())
    {
        MenuFileReader::PostSound(myContext, PLAY_SOUND, myMusicPath);
    }
}

bool MenuState::Update(const float& aDeltaTime)
{
    if (!myIsInitialised)
    {
        Init();
    }
    if (myBackgroundAnimation != nullptr)
    {
        myBackgroundAnimation->Update(aDeltaTime);
    }
    if (!myButtons->Update())
    {
        // A string of its own, since Leave, called from Act, deletes the buttons the name came
        // from.
        const std::string name = myButtons->GetSelected()->GetName();
        if (name == "exit")
        {
            return false;
        }
        Act(name);
    }
    // When Act has just left the menu the list is empty and the loop touches nothing.
    for (int i = 0; i < myDecals.Count(); ++i)
    {
        myDecals[i]->Update(myContext->myDeltaTime);
    }
    return true;
}

void MenuState::Act(const std::string& aName)
{
    if (aName == "play")
    {
        // Leave posts its stop message here, before the lock below is set.
        Leave();
        LoadingState* loading = new LoadingState(myContext);
        // Before the worker exists, so that nothing it subscribes or posts is delivered meanwhile.
        myContext->myPostMaster->myIsLocked = true;
        loading->StartThread();
        myContext->myStateStack->Push(loading);
    }
    else if (aName == "credits")
    {
        Leave();
        myContext->myStateStack->Push(
            myContext->myFactoryWrapper->myCutsceneFactory.LoadCutscenes(CREDITS_FILE));
    }
}

bool MenuState::Render()
{
    myButtons->Render();
    myMouseIcon->Render();
    if (myBackgroundAnimation != nullptr)
    {
        hgeSprite* frame = myBackgroundAnimation->GetCurrentFrame();
        const int halfWidth = static_cast<int>(myContext->mySettings->myScreenWidth / 2);
        const int halfHeight = static_cast<int>(myContext->mySettings->myScreenHeight / 2);
        // Centred by taking half the frame from half the screen: a screen 1280 wide and a frame
        // 1000 wide give 640 - 500 = 140. An odd screen width loses its half pixel in the cast.
        const Vector2<float> position(static_cast<float>(halfWidth) - frame->GetWidth() * 0.5f,
                                      static_cast<float>(halfHeight) - frame->GetHeight() * 0.5f);
        myContext->myRenderList->Add(RenderObject(position, frame, 0, 0.0f, 0xFFFFFFFF, 1.0f));
    }
    for (int i = 0; i < myDecals.Count(); ++i)
    {
        myDecals[i]->Render();
    }
    return false;
}
