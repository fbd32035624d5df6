/*
 * Holds the pause menu open until a button or Escape ends it. The constructor subscribes to the
 * input messages, while the buttons and the panel are read by Init on the first Update. Closing
 * goes through Update's result: on Escape, ReceiveMessage drops the buttons and clears myIsOpen,
 * which Update later returns, whereas a chosen "continue" or "exit" returns false directly.
 */
#include "PauseMenuState.h"

#include "KeyCodes.h"
#include "MenuButton.h"
#include "MenuButtonList.h"
#include "MenuFileReader.h"
#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "core/GameContext.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "render/SpriteManager.h"
#include "widgets/MouseIcon.h"

namespace
{
const char* PAUSE_FILE = "Data\\Menu\\PauseMenu.xml";
const int MOUSE_PRIORITY = 4;
const int KEY_PRIORITY = 1;
// Shared by the constructor and the destructor, so a type added here is subscribed and
// unsubscribed alike; ReceiveMessage then stops it from going on unless it returns true for it.
const int MOUSE_TYPES[] = {MOUSE_CLICK, MOUSE_POSITION, MOUSE_BUTTON_STATE};
} // namespace

PauseMenuState::PauseMenuState(GameContext* aContext)
    : myContext(aContext), myButtons(new MenuButtonList(aContext)), myMouseIcon(new MouseIcon(aContext)),
      myIsInitialised(false), myBackgroundSprite(nullptr), myBackgroundDepth(0), myIsOpen(true)
{
    myMouseIcon->Init();
    for (int type : MOUSE_TYPES)
    {
        myContext->myPostMaster->myPostLists[type].Subscribe(this, MOUSE_PRIORITY);
    }
    myContext->myPostMaster->myPostLists[KEY_PRESSED].Subscribe(this, KEY_PRIORITY);
}

PauseMenuState::~PauseMenuState()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        for (int type : MOUSE_TYPES)
        {
            myContext->myPostMaster->myPostLists[type].Unsubscribe(this);
        }
        myContext->myPostMaster->myPostLists[KEY_PRESSED].Unsubscribe(this);
    }
    myButtons->DeleteButtons();
    delete myButtons;
    delete myMouseIcon;
}

void PauseMenuState::Init()
{
    XmlDocument document(PAUSE_FILE);
    document.GoToElement("Button");
    MenuFileReader::ReadButtonList(document, myContext, *myButtons);
    myButtons->Reset();
    document.GoToElement("Background");
    const std::string image = ReadAttribute<std::string>(document, "sprite", "");
    // The menu still works without its panel; the sprite cache tells the designer.
    myBackgroundSprite = myContext->mySpriteManager->GetSprite(image, false, XmlOrigin(document, "sprite"));
    // Any numbers: the picture is drawn at a float position and its depth goes to the render list as
    // it is.
    myBackgroundPosition.x = ReadAttribute<float>(document, "position", "x");
    myBackgroundPosition.y = ReadAttribute<float>(document, "position", "y");
    myBackgroundDepth = ReadAttribute<int>(document, "position", "z");
    document.Close();
    myIsInitialised = true;
}

bool PauseMenuState::ReceiveMessage(Message aMessage)
{
    if (aMessage.myType == MOUSE_POSITION)
    {
        return true;
    }
    // A key press without a "Key" value fails the TryGet and so does not count as Escape.
    int key = 0;
    if (aMessage.myType == KEY_PRESSED && aMessage.TryGet("Key", key) && key == platform::KEY_ESCAPE)
    {
        myButtons->DeleteButtons();
        myIsOpen = false;
    }
    return false;
}

bool PauseMenuState::Update(const float&)
{
    if (!myIsInitialised)
    {
        Init();
    }
    if (myButtons->Update())
    {
        // No button chosen yet: the menu stays up until Escape has cleared the flag.
        return myIsOpen;
    }
    // Copied out before DeleteButtons removes the button it belongs to.
    const std::string name = myButtons->GetSelected()->GetName();
    if (name == "continue")
    {
        myIsInitialised = false;
        myButtons->DeleteButtons();
        return false;
    }
    if (name == "exit")
    {
        MenuFileReader::PostStopAllSounds(myContext);
        Message leave(EXIT_LEVEL);
        leave.Set("exit_to_menu", true);
        myContext->myPostMaster->Post(leave);
        myIsInitialised = false;
        myButtons->DeleteButtons();
        return false;
    }
    // A name other than the two above closes nothing by itself.
    return myIsOpen;
}

bool PauseMenuState::Render()
{
    myButtons->Render();
    myMouseIcon->Render();
    // Null before the first Update too, so a Render that comes earlier draws no panel.
    if (myBackgroundSprite != nullptr)
    {
        myContext->myRenderList->Add(RenderObject(myBackgroundPosition, myBackgroundSprite, myBackgroundDepth,
                                                  0.0f, 0xFFFFFFFF, 1.0f));
    }
    return true;
}
