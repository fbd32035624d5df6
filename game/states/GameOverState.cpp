/*
 * Runs the game over menu: a text, buttons, decals and the mouse icon. The constructor only
 * subscribes and creates the holders; the first Update reads the menu file through Init and starts
 * the music. When a button is chosen, Update stops the music and LeaveWith posts EXIT_LEVEL with
 * the key that CampaignState reads, so this state asks for the restart or the exit but does not
 * carry it out.
 */
#include "GameOverState.h"

#include "MenuButton.h"
#include "MenuButtonList.h"
#include "MenuFileReader.h"
#include "XmlDocument.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/Decal.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "widgets/MouseIcon.h"

namespace
{
const char* GAME_OVER_FILE = "Data\\Menu\\GameOverMenu.xml";
const int MOUSE_PRIORITY = 4;
// Used for both subscribing and unsubscribing, so a type added here is also taken off again.
const int MOUSE_TYPES[] = {MOUSE_CLICK, MOUSE_POSITION, MOUSE_BUTTON_STATE};
const int TEXT_CENTRED = 2;
const int COLOUR_WHITE = 0;
const int TEXT_DEPTH = -5500000;
} // namespace

GameOverState::GameOverState(GameContext* aContext, const std::string& aText)
    : myContext(aContext), myButtons(new MenuButtonList(aContext)), myMouseIcon(new MouseIcon(aContext)),
      myIsInitialised(false), myText(aText)
{
    myMouseIcon->Init();
    myDecals.Init(2, 2);
    for (int type : MOUSE_TYPES)
    {
        myContext->myPostMaster->myPostLists[type].Subscribe(this, MOUSE_PRIORITY);
    }
}

GameOverState::~GameOverState()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        for (int type : MOUSE_TYPES)
        {
            myContext->myPostMaster->myPostLists[type].Unsubscribe(this);
        }
    }
    myButtons->DeleteButtons();
    delete myButtons;
    delete myMouseIcon;
    MenuFileReader::DeleteDecals(myDecals);
}

// Mouse positions are passed on to the subscribers that follow; clicks and button states are
// answered with false, so that what lies beneath the menu does not react to them.
bool GameOverState::ReceiveMessage(Message aMessage)
{
    return aMessage.myType == MOUSE_POSITION;
}

void GameOverState::Init()
{
    // Has to be posted before PlayMusic posts its sound, or the stop would silence the menu's own
    // music too.
    MenuFileReader::PostStopAllSounds(myContext);
    XmlDocument document(GAME_OVER_FILE);
    document.GoToElement("Data");
    myMusicPath = MenuFileReader::ReadMusic(document, myContext);
    PlayMusic();
    MenuFileReader::ReadButtons(document, myContext, *myButtons);
    MenuFileReader::ReadDecals(document, myContext, myDecals);
    document.Close();
    myButtons->Reset();
    myIsInitialised = true;
}

void GameOverState::PlayMusic()
{
    if (!myMusicPath.empty())
    {
        MenuFileReader::PostSound(myContext, PLAY_SOUND, myMusicPath);
    }
}

bool GameOverState::Update(const float&)
{
    if (!myIsInitialised)
    {
        Init();
    }
    // False from the button list means that one was chosen, and GetSelected then tells which.
    if (!myButtons->Update())
    {
        if (!myMusicPath.empty())
        {
            MenuFileReader::PostSound(myContext, STOP_SOUND, myMusicPath);
        }
        // Kept as a string of its own, because LeaveWith deletes the buttons.
        const std::string name = myButtons->GetSelected()->GetName();
        if (name == "continue")
        {
            LeaveWith("restart_level");
            return false;
        }
        if (name == "exit")
        {
            LeaveWith("exit_to_menu");
            return false;
        }
    }
    for (int i = 0; i < myDecals.Count(); ++i)
    {
        myDecals[i]->Update(myContext->myDeltaTime);
    }
    return true;
}

// The key is set to true because CampaignState reads its value as well as its presence. With
// myIsInitialised cleared, another Update would read the menu file anew instead of using the
// deleted buttons.
void GameOverState::LeaveWith(const char* aKey)
{
    myIsInitialised = false;
    myButtons->DeleteButtons();
    Message leave(EXIT_LEVEL);
    leave.Set(aKey, true);
    myContext->myPostMaster->Post(leave);
}

bool GameOverState::Render()
{
    myButtons->Render();
    myMouseIcon->Render();
    for (int i = 0; i < myDecals.Count(); ++i)
    {
        myDecals[i]->Render();
    }
    // Centred across and a third of the way down: a screen of 1024 by 768 puts the text at 512,
    // 256.
    const Vector2<float> position(static_cast<float>(myContext->mySettings->myScreenWidth) * 0.5f,
                                  static_cast<float>(myContext->mySettings->myScreenHeight) / 3.0f);
    myContext->myRenderList->AddText(TEXT_CENTRED,
                                     RenderObject(myText, position, TEXT_DEPTH, 0xFFFFFFFF,
                                                  RenderObject::NO_BOX, RenderObject::NO_BOX, 1.0f),
                                     COLOUR_WHITE);
    return false;
}
