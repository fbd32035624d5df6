/*
 * Shows a title and a quit hint with a cursor, and ends when Escape is pressed. The key handler
 * just sets a flag, which the next Update turns into the false answer that ends the state. The
 * constructor subscribes to key presses and initialises the cursor, which the destructor deletes.
 */
#include "gui/states/MenuState.h"

#include "KeyCodes.h"
#include "app/ConfigSettings.h"
#include "app/GameContext.h"
#include "containers/Stack.h"
#include "gui/widgets/MouseIcon.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

namespace
{
const int TEXT_CENTRED = 2;
const int COLOUR_WHITE = 0;
const int COLOUR_AMBER = 7;
} // namespace

MenuState::MenuState(GameContext* aContext)
    : myContext(aContext), myMouseIcon(new MouseIcon(aContext)), myIsQuitting(false)
{
    myContext->myPostMaster->myPostLists[KEY_PRESSED].Subscribe(this, 8);
    myMouseIcon->Init();
}

MenuState::~MenuState()
{
    if (!myContext->myPostMaster->myIsLocked)
    {
        myContext->myPostMaster->myPostLists[KEY_PRESSED].Unsubscribe(this);
    }
    delete myMouseIcon;
}

bool MenuState::ReceiveMessage(Message aMessage)
{
    int key = 0;
    // key stays 0 when the message carries none. The myTop test comes before Top, so an empty
    // stack is not asked for its top, and the last test ignores an Escape pressed while another
    // state lies above.
    if (aMessage.myType == KEY_PRESSED && aMessage.TryGet("Key", key) && key == platform::KEY_ESCAPE &&
        myContext->myStateStack->myTop > 0 && myContext->myStateStack->Top() == this)
    {
        myIsQuitting = true;
    }
    return true;
}

bool MenuState::Update(const float& /*aDeltaTime*/)
{
    return !myIsQuitting;
}

bool MenuState::Render()
{
    // Both lines hang on the screen's centre: at a height of 1080 the title sits at 500 and the
    // hint at 550.
    const float centreX = static_cast<float>(myContext->mySettings->myScreenWidth) / 2.0f;
    const float centreY = static_cast<float>(myContext->mySettings->myScreenHeight) / 2.0f;
    myContext->myRenderList->AddText(
        TEXT_CENTRED, RenderObject(Vector2<float>(centreX, centreY - 40.0f), 0, "%s", "Moonshine Squad"),
        COLOUR_AMBER);
    myContext->myRenderList->AddText(
        TEXT_CENTRED, RenderObject(Vector2<float>(centreX, centreY + 10.0f), 0, "%s", "Press Escape to quit"),
        COLOUR_WHITE);
    myMouseIcon->Render();
    return false;
}
