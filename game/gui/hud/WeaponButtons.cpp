/*
 * Runs an ability button: a click that hits it either calls the character's callback or, for a
 * moonshine weapon with none left, posts a floating refusal. The count arrives by message and is
 * kept here, where both the click and the drawing read it. myUsesMoonshine must be set before
 * Init, which subscribes to the counter only if it is true.
 */
#include "hud/WeaponButtons.h"

#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "camera/Camera.h"
#include "core/Functor.h"
#include "core/GameContext.h"
#include "manager/GuiFactory.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "render/SpriteManager.h"

#include <string>

namespace
{
// The counter's text takes its depth from its position, cast to an int: past this no int holds it.
const float MOST_POSITION = 1.0e9f;
const int MOUSE_PRIORITY = 6;
const int MESSAGE_PRIORITY = 8;
const int CALLBACK_SLOT = 4;
const int ALIGN_LEFT = 0;
const int COLOUR_GREEN = 2;
const int COLOUR_RED = 1;
// How far above the button the refusal starts to rise.
const float REFUSAL_RISE = 40.0f;
} // namespace

WeaponButtons::WeaponButtons(GameContext* aContext)
    : Button(aContext), myStateType(0), myMoonshineCounter(0), myUsesMoonshine(false),
      myCounterSprite(nullptr), myCounterImagePosition(0.0f, 0.0f), myCounterTextOffset(0.0f, 0.0f),
      myCounterTextScale(1.0f), myCharacterId(-1)
{
    myIsActive = false;
}

WeaponButtons::~WeaponButtons()
{
    PostMaster* postMaster = myContext->myPostMaster;
    // Tests the same flag under which Init subscribed, so the flag must not change in between.
    if (myUsesMoonshine && !postMaster->myIsLocked)
    {
        postMaster->myPostLists[MOONSHINE_COUNTER].Unsubscribe(this);
    }
}

bool WeaponButtons::ReceiveMessage(Message aMessage)
{
    // Comes before the check below, so hovering is tracked even while the button is inactive or it
    // is not the players' turn.
    TrackHover(aMessage);
    if (!myIsActive || !myIsPlayersTurn)
    {
        return true;
    }
    if (aMessage.myType == MOUSE_CLICK && HandleClick(aMessage, Vector2<float>(0.0f, 0.0f)))
    {
        // Tested before the callback, so a character without moonshine is never asked to act. A
        // weapon that uses none skips this, although its count stays at 0.
        if (myMoonshineCounter <= 0 && myUsesMoonshine)
        {
            PostRefusal();
        }
        else if (myFunctors[CALLBACK_SLOT] != nullptr && myFunctors[CALLBACK_SLOT]->Execute(myStateType))
        {
            // Reached only if the slot holds a callback and it returned true; a declined request
            // leaves the cursor as it was.
            Message cursor(CURSOR_STATE_CHANGE);
            cursor.Set("state-change", FIRE_CURSOR);
            myContext->myPostMaster->Post(cursor);
        }
        // A hit returns false in each case: refused, carried out, declined or without a callback.
        return false;
    }
    if (myUsesMoonshine)
    {
        // The counter message is recognised by its field, not by its type.
        aMessage.TryGet("moonshine_counter", myMoonshineCounter);
    }
    if (aMessage.myType == MOUSE_POSITION && IsInside(aMessage))
    {
        SendTooltip(this);
    }
    return true;
}

bool WeaponButtons::Render()
{
    Button::Render();
    RenderList* list = myContext->myRenderList;
    if (myUsesMoonshine)
    {
        if (myCounterSprite != nullptr)
        {
            // The depths are steps from the button's own: with a myZValue of 100 the button is at
            // -100, the counter image at -110 and the number at -116.
            list->Add(RenderObject(myCounterImagePosition, myCounterSprite, -10 - myZValue, 0.0f, 0xFFFFFFFF,
                                   1.0f));
        }
        RenderObject text(std::to_string(myMoonshineCounter), myCounterImagePosition + myCounterTextOffset,
                          -16 - myZValue, 0xFFFFFFFF, RenderObject::NO_BOX, RenderObject::NO_BOX,
                          myCounterTextScale);
        // Red starts at the same limit as the refusal, 0 or less, so the colour tells whether a
        // click will be accepted.
        list->AddText(ALIGN_LEFT, text, myMoonshineCounter > 0 ? COLOUR_GREEN : COLOUR_RED);
    }
    if (mySprite != nullptr)
    {
        list->Add(RenderObject(myPosition, mySprite, -myZValue, 0.0f, 0xFFFFFFFF, myScale));
    }
    return true;
}

bool WeaponButtons::Init()
{
    PostMaster* postMaster = myContext->myPostMaster;
    postMaster->myPostLists[MOUSE_CLICK].Subscribe(this, MOUSE_PRIORITY);
    postMaster->myPostLists[MOUSE_POSITION].Subscribe(this, MOUSE_PRIORITY);
    if (myUsesMoonshine)
    {
        postMaster->myPostLists[MOONSHINE_COUNTER].Subscribe(this, MESSAGE_PRIORITY);
    }
    // Runs for every button, also for those that use no moonshine and so never draw the counter.
    LoadMoonshineSettings();
    return true;
}

void WeaponButtons::LoadMoonshineSettings()
{
    XmlDocument document(SETTINGS_PATH);
    document.GoToElement("Mooonshine-xml-settings");
    myCounterImagePosition.x =
        ReadFloatInRange(document, "moonshine-image-render-pos", "x", -MOST_POSITION, MOST_POSITION);
    myCounterImagePosition.y =
        ReadFloatInRange(document, "moonshine-image-render-pos", "y", -MOST_POSITION, MOST_POSITION);
    // The result is not checked: Render leaves out a null sprite and still draws the number.
    myContext->mySpriteManager->TryGetSprite(COUNTER_SPRITE_PATH, myCounterSprite, true);
    myCounterTextOffset.x =
        ReadFloatInRange(document, "text-render-offset-pos", "x", -MOST_POSITION, MOST_POSITION);
    myCounterTextOffset.y =
        ReadFloatInRange(document, "text-render-offset-pos", "y", -MOST_POSITION, MOST_POSITION);
    // Any scale: the text is drawn at it without a box to fill.
    myCounterTextScale = ReadAttribute<float>(document, "text-scale-ratio");
    document.Close();
}

// Builds the message from a ready-made text definition, then replaces what does not suit a refusal
// before posting it. The fields must be set after CreateText, which is what gives the description
// its contents.
void WeaponButtons::PostRefusal()
{
    Message description(ADD_GUI_COMPONENT);
    myContext->myGuiFactory->CreateText(REFUSAL_DEFINITION, description);
    // The definition is the damage number's, which has no text and stands at the map's origin:
    // the refusal gets words and rises from the button, which the text turns from world to screen.
    std::string text;
    // A text from the definition wins; the built-in one is used only if the field is missing or
    // empty.
    if (!description.TryGet("text-output", text) || text.empty())
    {
        description.Set("text-output", std::string(REFUSAL_TEXT));
    }
    // Screen y grows downwards, so subtracting moves up: for a button at y 600 the text starts at
    // 560.
    const Vector2<float> screen(myPosition.x, myPosition.y - REFUSAL_RISE);
    description.Set("base-position", myContext->myCamera->ScreenToWorld(screen));
    myContext->myPostMaster->Post(description);
}
