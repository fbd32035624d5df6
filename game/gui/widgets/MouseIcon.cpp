/*
 * Draws the mouse cursor at the latest mouse position and swaps its picture by name. Init reads a
 * table of picture paths from the settings file, then subscribes to positions and cursor changes.
 * ReceiveMessage resolves a name to an index and a sprite, and Render reads that index to decide
 * whether the cursor turns and pulses. Two crosshair variants share the plain crosshair's picture
 * and differ from it in motion.
 */
#include "widgets/MouseIcon.h"

#include "Warning.h"
#include "XmlDocument.h"
#include "XmlOrigin.h"
#include "XmlRangeReaders.h"
#include "core/GameContext.h"
#include "manager/MouseCursorCharacterHelper.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"
#include "render/SpriteManager.h"

#include <cmath>

namespace
{
const float TWO_PI = 6.28318530718f;
const float PI = 3.14159265359f;
const float PULSE_SPEED = 4.0f;
const float PULSE_DEPTH = 0.5f;
const float SLOW_TURN = 1.0f;
const float FAST_TURN = 3.0f;
const int CROSSHAIR = 3;
const int CROSSHAIR_TURNING = 4;
const int CROSSHAIR_FIRED = 5;
const int MOUSE_PRIORITY = 8;

struct CursorElement
{
    const char* myElement;
    int myIndex;
};

// The elements of the settings file in the order they are read, with the index each fills.
const CursorElement CURSOR_ELEMENTS[] = {{"crosshair", 3},
                                         {"idle", 0},
                                         {"trap", 6},
                                         {"health", 7},
                                         {"fire", 9},
                                         {"lockpick", 10},
                                         {"kick", 11},
                                         {"end-scene", 14},
                                         {"on-path", 12},
                                         {"door", 13},
                                         {"interact", 2},
                                         {"walk-highlight", 1},
                                         {"active-highlight-health", 8},
                                         {"hoover-button", 15}};
} // namespace

const char* const MouseIcon::SETTINGS_PATH = "Data\\Gui\\Mouse\\mouse.xml";
const char* const MouseIcon::DEFAULT_CURSOR_PATH = "Data\\Gui\\mouse\\cursor.dds";

MouseIcon::MouseIcon(GameContext* aContext)
    : Plate(aContext), myRotation(0.0f), myScale(1.0f), myPulsePhase(0.0f), myRotationSpeed(SLOW_TURN),
      myCursorIndex(0)
{
}

MouseIcon::~MouseIcon()
{
    PostMaster* postMaster = myContext->myPostMaster;
    if (!postMaster->myIsLocked)
    {
        postMaster->myPostLists[MOUSE_POSITION].Unsubscribe(this);
        postMaster->myPostLists[CURSOR_SPRITE].Unsubscribe(this);
    }
}

bool MouseIcon::ReceiveMessage(Message aMessage)
{
    aMessage.TryGet("Position", myPosition);

    std::string name;
    if (!aMessage.TryGet("cursor_sprite", name))
    {
        return true;
    }
    // Stays -1 for a name that matches nothing, and then the present picture and index are kept.
    int spriteIndex = -1;
    // The settings table fills no path for indexes 4 and 5, so both borrow the sprite of index 3.
    // myCursorIndex still keeps 4 or 5, which is what makes Render animate the cursor.
    if (name == MouseCursorCharacterHelper::CURSOR_NAMES[CROSSHAIR_TURNING])
    {
        myCursorIndex = CROSSHAIR_TURNING;
        myRotationSpeed = SLOW_TURN;
        spriteIndex = CROSSHAIR;
    }
    else if (name == MouseCursorCharacterHelper::CURSOR_NAMES[CROSSHAIR_FIRED])
    {
        myCursorIndex = CROSSHAIR_FIRED;
        // The shot restarts the pulse once; later frames of the same cursor keep it going.
        if (myRotationSpeed == SLOW_TURN)
        {
            myPulsePhase = 0.0f;
        }
        // Doubles as the mark that the shot has begun its pulse. SLOW_TURN, set again by the
        // turning crosshair or by Render for a plain cursor, lets the next shot restart it.
        myRotationSpeed = FAST_TURN;
        spriteIndex = CROSSHAIR;
    }
    else
    {
        for (int i = 0; i < NR_OF_CURSORS; ++i)
        {
            if (name == MouseCursorCharacterHelper::CURSOR_NAMES[i])
            {
                myCursorIndex = i;
                spriteIndex = i;
                break;
            }
        }
    }
    if (spriteIndex >= 0)
    {
        mySprite = myContext->mySpriteManager->GetSprite(myCursorPaths[spriteIndex], true);
    }
    return true;
}

bool MouseIcon::Render()
{
    if (myCursorIndex == CROSSHAIR_TURNING || myCursorIndex == CROSSHAIR_FIRED)
    {
        // The motion advances in Render, not in an update, so a second call within one frame would
        // make it run twice as fast.
        const float deltaTime = myContext->myDeltaTime;
        myRotation += myRotationSpeed * deltaTime;
        if (myPulsePhase < TWO_PI)
        {
            myPulsePhase += PULSE_SPEED * deltaTime;
        }
        else
        {
            myPulsePhase = 0.0f;
        }
        // The swing is 0.5 / 3.14, about 0.16, so the crosshair's scale runs between 0.84 and
        // 1.16.
        myScale = 1.0f + std::sin(myPulsePhase) / PI * PULSE_DEPTH;
    }
    else
    {
        // A plain cursor clears the motion, so a crosshair shown later starts unturned and at its
        // normal size.
        myPulsePhase = 0.0f;
        myRotation = 0.0f;
        myScale = 1.0f;
        myRotationSpeed = SLOW_TURN;
    }
    if (mySprite != nullptr)
    {
        myContext->myRenderList->Add(
            RenderObject(myPosition, mySprite, CURSOR_DEPTH, myRotation, 0xFFFFFFFF, myScale));
    }
    return true;
}

bool MouseIcon::Init()
{
    // The paths are read before subscribing, so that a CURSOR_SPRITE message finds them filled in.
    LoadSettings(SETTINGS_PATH);
    myContext->myPostMaster->myPostLists[MOUSE_POSITION].Subscribe(this, MOUSE_PRIORITY);
    myContext->myPostMaster->myPostLists[CURSOR_SPRITE].Subscribe(this, MOUSE_PRIORITY);
    // The starting picture has a fixed path of its own, apart from the settings table, so it does
    // not depend on the idle entry there.
    if (!myContext->mySpriteManager->TryGetSprite(DEFAULT_CURSOR_PATH, mySprite, false))
    {
        // Drawn as nothing until a cursor whose picture loads is asked for.
        mySprite = nullptr;
        platform::Warning("cursor", std::string("Could not load the default cursor [") + DEFAULT_CURSOR_PATH +
                                        "]: no cursor is drawn until another one is shown");
    }
    return true;
}

void MouseIcon::LoadSettings(const std::string& aPath)
{
    XmlDocument document(aPath);
    document.GoToElement("mouse-settings");
    for (const CursorElement& entry : CURSOR_ELEMENTS)
    {
        const std::string path = ReadAttribute<std::string>(document, entry.myElement, "");
        // A cursor without its picture is drawn as nothing while it is shown.
        myContext->mySpriteManager->GetSprite(path, true, XmlOrigin(document, entry.myElement));
        // Stored by index, not by reading order: crosshair is read first but fills slot 3. The
        // sprite itself is not kept here; ReceiveMessage asks for it again by this path.
        myCursorPaths[entry.myIndex] = path;
    }
    document.Close();
}
