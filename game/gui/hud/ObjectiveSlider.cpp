/*
 * Turns posted objective messages into a list of lines and slides open the panel that shows them.
 * The constructor reads the settings and subscribes; Init then takes the closed position and the
 * panel's size from what was loaded, so it has to run before the panel moves. A slide is described
 * by three shared fields, the direction, the stop check and the slide state, and the TrySnap
 * methods end it by putting the panel exactly on its rest position. Lines and map are drawn only
 * in the open state. Finding, placing and drawing lines is left to the helper, which works on this
 * object's list.
 */
#include "hud/ObjectiveSlider.h"

#include "FatalError.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "core/GameContext.h"
#include "hgeSprite.h"
#include "hud/ObjectiveMessage.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "render/SpriteManager.h"
#include "sound/SoundManager.h"

#include <cmath>
#include <limits>

namespace
{
// The panel's texts take their depth from their position, cast to an int: past this no int holds
// it. A slide speed below 0 moves the panel away from where it stops, for good, until its position
// leaves that range too; any other speed is stopped where the slide ends.
const float MOST_POSITION = 1.0e9f;
const float MOST_SPEED = std::numeric_limits<float>::max();
// The constructor and the destructor both walk this list, which keeps subscribing and
// unsubscribing in step. A type added here also needs a case in ReceiveMessage, or it ends in the
// default branch and does nothing.
const int OBJECTIVE_TYPES[] = {ADD_OBJECTIVE,
                               DELETE_OBJECTIVE,
                               CLEAR_OBJECTIVES,
                               PRIMARY_OBJECTIVE_STATUS,
                               SECONDARY_OBJECTIVE_STATUS,
                               CHANGE_OBJECTIVE_TEXT};
// With a myZValue of 100 the map is drawn at depth -105, while the helper puts the lines' text at
// -115.
const int MAP_DEPTH_STEP = 5;

Vector2<float> ReadPoint(XmlDocument& aDocument, const std::string& aElement)
{
    // Reading x into a local first fixes the order of the two reads; C++ leaves the order of
    // evaluating constructor arguments open.
    const float x = ReadFloatInRange(aDocument, aElement, "x", -MOST_POSITION, MOST_POSITION);
    return Vector2<float>(x, ReadFloatInRange(aDocument, aElement, "y", -MOST_POSITION, MOST_POSITION));
}
} // namespace

// The helper is given the addresses of this object's own members, so it follows later changes to
// them. A copied panel's helper would still point into the first panel, which is why copying is
// deleted.
ObjectiveSlider::ObjectiveSlider(GameContext* aContext)
    : Slider(aContext), myHelper(&myTextDimensions, &myPosition, &myTextOffset, aContext),
      myMapSprite(nullptr), mySecondarySuccess(false), myPrimarySuccess(false), myTextOffset(-120.0f, 100.0f),
      myMapOffset(0.0f, 0.0f), mySecondaryFailed(false), myPrimaryFailed(false)
{
    myObjectives.Init(10, 5);
    LoadSettings(SETTINGS_PATH);
    PostMaster* postMaster = myContext->myPostMaster;
    for (int type : OBJECTIVE_TYPES)
    {
        postMaster->myPostLists[type].Subscribe(this, MOUSE_PRIORITY);
    }
}

ObjectiveSlider::~ObjectiveSlider()
{
    PostMaster* postMaster = myContext->myPostMaster;
    if (!postMaster->myIsLocked)
    {
        for (int type : OBJECTIVE_TYPES)
        {
            postMaster->myPostLists[type].Unsubscribe(this);
        }
    }
    // The panel owns its lines: ADD_OBJECTIVE creates them with new, so they have to be released
    // with it.
    myObjectives.DeleteAll();
}

// Mouse messages go on to the base class, whose result is returned. The objective messages are
// handled here and return true even when their id matches no line.
bool ObjectiveSlider::ReceiveMessage(Message aMessage)
{
    switch (aMessage.myType)
    {
    case MOUSE_POSITION:
        // The hover cursor is only an addition: the move goes to the base class whether or not it
        // hits the button.
        if (HitsSlideButton(aMessage))
        {
            RequestHoverCursor();
        }
        return Slider::ReceiveMessage(aMessage);
    case MOUSE_CLICK:
    case MOUSE_BUTTON_STATE:
        return Slider::ReceiveMessage(aMessage);
    case ADD_OBJECTIVE:
    {
        std::string id, output, lost, won, mapPath;
        aMessage.TryGet("id", id);
        aMessage.TryGet("output", output);
        aMessage.TryGet("objective-lost-msg", lost);
        aMessage.TryGet("objective-won-msg", won);
        // The map picture belongs to the panel, not to the line: an objective that names no map
        // leaves the current one showing, and deleting a line does not touch it.
        if (aMessage.TryGet("new-map-path", mapPath))
        {
            platform::DataOrigin origin;
            aMessage.TryGet("new-map-path-origin", origin);
            myContext->mySpriteManager->TryGetSprite(mapPath, myMapSprite, true, origin);
        }
        // The lost text goes before the won text. Both are strings, so swapped arguments would
        // compile and show the wrong outcome.
        myObjectives.Add(new ObjectiveMessage(output, id, lost, won));
        return true;
    }
    case DELETE_OBJECTIVE:
    {
        std::string id;
        aMessage.TryGet("id", id);
        // The result is not needed: for an unknown id the helper writes to the debug log and the
        // list stays as it was.
        myHelper.HandeDeleteObject(myObjectives, id);
        return true;
    }
    case CLEAR_OBJECTIVES:
        myObjectives.DeleteAll();
        return true;
    case PRIMARY_OBJECTIVE_STATUS:
    {
        std::string id;
        aMessage.TryGet("key-id", id);
        aMessage.TryGet("primary-objective-status-failed", myPrimaryFailed);
        aMessage.TryGet("primary-objective-status-success", myPrimarySuccess);
        ApplyStatus(id, myPrimaryFailed, myPrimarySuccess);
        return true;
    }
    case SECONDARY_OBJECTIVE_STATUS:
    {
        std::string id;
        aMessage.TryGet("key-id", id);
        aMessage.TryGet("secondary-objective-status-failed", mySecondaryFailed);
        aMessage.TryGet("secondary-objective-status-success", mySecondarySuccess);
        ApplyStatus(id, mySecondaryFailed, mySecondarySuccess);
        return true;
    }
    case CHANGE_OBJECTIVE_TEXT:
    {
        std::string id, action, text;
        // All three fields must be present and the action must be "change-text"; otherwise the
        // message is dropped without an error.
        if (aMessage.TryGet("key-id", id) && aMessage.TryGet("action", action) &&
            aMessage.TryGet("new-string", text) && action == "change-text")
        {
            myHelper.ChangeText(myObjectives, id, text);
        }
        return true;
    }
    default:
        return true;
    }
}

bool ObjectiveSlider::Render()
{
    Slider::Render();
    if (mySlideState == SLIDE_OPEN)
    {
        // Placing comes first because it writes the positions that the drawing reads. Doing it
        // every frame spreads the lines anew after one has been added or deleted.
        myHelper.PlaceObjectives(myObjectives);
        myHelper.RenderObjectives(myObjectives, myZValue);
        if (myMapSprite != nullptr)
        {
            myContext->myRenderList->Add(RenderObject(myPosition + myMapOffset, myMapSprite,
                                                      -MAP_DEPTH_STEP - myZValue, 0.0f, 0xFFFFFFFF, 1.0f));
        }
    }
    return true;
}

// The position loaded from "initial-position" becomes the closed rest position, so a call after
// the panel has moved would make it close in the wrong place. The sprite must already be loaded,
// since its size is read without a null check.
bool ObjectiveSlider::Init()
{
    mySlideState = SLIDE_CLOSED;
    myDrawnInPosition = myPosition;
    myPanelSize = Vector2<float>(mySprite->GetWidth(), mySprite->GetHeight());
    return true;
}

// Ends an opening slide once x has reached or passed the open position. With a drawn-out x of 900,
// a step that lands on 893 is put back to 900, so the size of the steps does not shift the resting
// place.
bool ObjectiveSlider::TrySnapOut()
{
    if (std::fabs(myPosition.x) <= std::fabs(myDrawnOutPosition.x))
    {
        mySlideState = SLIDE_OPEN;
        myPosition = myDrawnOutPosition;
        return true;
    }
    return false;
}

// The counterpart for closing. The comparison is strict: with a drawn-in x of 1270, a panel at
// exactly 1270 is not stopped yet, but one at 1275 is set back to 1270 and closed.
bool ObjectiveSlider::TrySnapIn()
{
    if (std::fabs(myPosition.x) > std::fabs(myDrawnInPosition.x))
    {
        mySlideState = SLIDE_CLOSED;
        myPosition = myDrawnInPosition;
        return true;
    }
    return false;
}

// The direction and the stop check must be changed together: -1 lowers x, and TrySnapOut waits for
// x to fall to the open position. Paired with the other check, the slide would run away from its
// end.
void ObjectiveSlider::StartSlideOut()
{
    myStopCheck = STOP_SNAP_OUT;
    myDirection = -1.0f;
    mySlideState = SLIDE_SLIDING;
}

void ObjectiveSlider::StartSlideIn()
{
    myStopCheck = STOP_SNAP_IN;
    myDirection = 1.0f;
    mySlideState = SLIDE_SLIDING;
}

// Chooses the way from where the panel stands. With a drawn-out x of 900, a panel at 950 slides in
// and one at 880 slides out, where TrySnapOut brings it back to 900. At exactly 900
// myPreferSlideIn decides.
void ObjectiveSlider::StartAutoSlide()
{
    const float x = std::fabs(myPosition.x);
    const float out = std::fabs(myDrawnOutPosition.x);
    if (x > out || (x == out && myPreferSlideIn))
    {
        StartSlideIn();
    }
    else
    {
        StartSlideOut();
    }
}

void ObjectiveSlider::LoadSettings(const std::string& aPath)
{
    XmlDocument document(aPath);
    document.GoToElement("ObjectiveXML-Settings");
    mySounds[VICTORY_SOUND] = ReadAttribute<std::string>(document, "victory-sound-path", "");
    mySounds[FAILED_SOUND] = ReadAttribute<std::string>(document, "failed-sound-path", "");
    // Contexts built without sound (the scene tests') skip the loading, as the scene does.
    if (myContext->mySoundManager != nullptr)
    {
        for (int i = 0; i < NR_OF_SOUNDS; ++i)
        {
            myContext->mySoundManager->LoadSound(mySounds[i], false, aPath);
        }
    }
    myPosition = ReadPoint(document, "initial-position");
    myTextDimensions = ReadPoint(document, "text-dimensions");
    myDrawnOutPosition = ReadPoint(document, "drawn-out-position");
    mySlideButtonOffset = ReadPoint(document, "input-button-offset");
    myHitboxExtents = ReadPoint(document, "input-button-halfwidth");
    myDragScrollSpeed = ReadFloatInRange(document, "drag-scroll-speed", "speed", 0.0f, MOST_SPEED);
    // Element names are looked up as written, spelling included, so a name can only be changed
    // together with the settings file.
    myDirectedScrollSpeed = ReadFloatInRange(document, "directed-scrool-speed", "speed", 0.0f, MOST_SPEED);
    const std::string panelPath = ReadAttribute<std::string>(document, "base-slider-sprite-path", "path");
    const std::string buttonPath = ReadAttribute<std::string>(document, "button-slider-sprite-path", "path");
    myMapOffset = ReadPoint(document, "map-offset-pos");
    document.Close();

    // Both pictures are drawn every frame and the panel's size is taken from the first: a panel
    // without them could neither be seen nor be grabbed where it shows.
    if (!SetSprite(panelPath))
    {
        FatalError("Could not load the objectives panel image [" + panelPath +
                   "] of element [base-slider-sprite-path] in [ObjectiveXML-Settings] in [" + aPath + "]");
    }
    if (!myContext->mySpriteManager->TryGetSprite(buttonPath, mySlideButtonSprite, true))
    {
        FatalError("Could not load the objectives panel's slide button image [" + buttonPath +
                   "] of element [button-slider-sprite-path] in [ObjectiveXML-Settings] in [" + aPath + "]");
    }
}

// Posts a message instead of calling the sound manager, so it needs no null check in a context
// built without sound. The index must be below NR_OF_SOUNDS.
void ObjectiveSlider::PlaySound(const int& aIndex)
{
    Message play(PLAY_SOUND);
    play.Set("Path", mySounds[aIndex]);
    myContext->myPostMaster->Post(play);
}

// Failure is tested first, so a message with both flags set marks the line as lost. With neither
// flag the panel still slides out, but no sound is played and the line keeps its status.
void ObjectiveSlider::ApplyStatus(const std::string& aId, bool aFailed, bool aSuccess)
{
    myDirection = -1.0f;
    myStopCheck = STOP_SNAP_OUT;
    mySlideState = SLIDE_SLIDING;
    if (aFailed)
    {
        PlaySound(FAILED_SOUND);
        myHelper.SetStatus(myObjectives, aId, ObjectiveMessage::LOST);
    }
    else if (aSuccess)
    {
        PlaySound(VICTORY_SOUND);
        myHelper.SetStatus(myObjectives, aId, ObjectiveMessage::WON);
    }
}
