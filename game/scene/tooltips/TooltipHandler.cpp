/*
 * Turns mouse and aim messages into tooltip and highlight messages. The constructor subscribes to
 * both message types and reads the box size; from then on ReceiveMessage drives everything. A
 * mouse message goes through OnMouse, which finds what lies under the point, picks the matching
 * Show method, has a static text function build the text and hands it to PostTooltip. An aim
 * message goes through OnAiming to MarkAimedCharacter. The lists are read through pointers on each
 * message, so things added or removed since the last one are taken into account, and nothing is
 * remembered between messages.
 */
#include "tooltips/TooltipHandler.h"

#include "Character.h"
#include "XmlAttributes.h"
#include "XmlDocument.h"
#include "XmlRangeReaders.h"
#include "boss/BossCharacter.h"
#include "boss/BufferTentacleCharacter.h"
#include "camera/Camera.h"
#include "core/GameContext.h"
#include "enemies/SmallTentacles.h"
#include "manager/GuiManager.h"
#include "map/HighlightData.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "objects/DestroyableObject.h"
#include "state/SceneHandler.h"

#include <sstream>

namespace
{
// A tooltip box is cast to whole frame pieces and filled piece by piece: wider or taller than any
// screen it would allocate without limit (one of 0 or less draws no middle pieces).
const float MOST_BOX = 4096.0f;
const int MESSAGE_PRIORITY = 8;
// Compared with a character's myState in OnAiming, so it has to follow the numbering Character
// uses.
const int DYING_STATE = 11;

// A thing without a hit box is never under the mouse (the hit test itself refuses to run).
bool IsUnder(GameObject* aObject, const Vector2<float>& aPoint)
{
    // The flag has to come first: the && keeps IsPointInHitbox from being called on an object
    // without a hit box.
    return aObject->myHasHitbox && aObject->IsPointInHitbox(aPoint);
}
} // namespace

// The boss comes as a pointer to the scene's own pointer, so one created or deleted later is seen
// without telling this class. mySceneHandler starts null and is not set here; until someone sets
// it, destroyable objects get no tooltip.
TooltipHandler::TooltipHandler(GameContext* aContext, GrowingArray<Character*>* aEnemies,
                               BossCharacter** aBoss, GrowingArray<SmallTentacles*>* aSmallTentacles,
                               GrowingArray<BufferTentacleCharacter*>* aBufferTentacles)
    : myEnemies(aEnemies), mySmallTentacles(aSmallTentacles), myBufferTentacles(aBufferTentacles),
      myBoss(aBoss), myContext(aContext), mySceneHandler(nullptr), myWidth(0.0f), myHeight(0.0f)
{
    PostMaster* postMaster = myContext->myPostMaster;
    postMaster->myPostLists[MOUSE_POSITION].Subscribe(this, MESSAGE_PRIORITY);
    postMaster->myPostLists[CHARACTER_AIMING].Subscribe(this, MESSAGE_PRIORITY);
    LoadSettings(SETTINGS_PATH);
}

TooltipHandler::~TooltipHandler()
{
    PostMaster* postMaster = myContext->myPostMaster;
    if (!postMaster->myIsLocked)
    {
        postMaster->myPostLists[MOUSE_POSITION].Unsubscribe(this);
        postMaster->myPostLists[CHARACTER_AIMING].Unsubscribe(this);
    }
}

bool TooltipHandler::ReceiveMessage(Message aMessage)
{
    if (aMessage.myType == MOUSE_POSITION)
    {
        OnMouse(aMessage);
    }
    else if (aMessage.myType == CHARACTER_AIMING)
    {
        OnAiming(aMessage);
    }
    return true;
}

// The attribute names are matched as spelled here, "heigth" included, so they can change only
// together with the settings file. The same holds for the message keys in PostTooltip and whoever
// reads them.
void TooltipHandler::LoadSettings(const std::string& aPath)
{
    XmlDocument document(aPath);
    document.GoToElement("Default-Enemy-Tooltip");
    myWidth = ReadFloatInRange(document, "width", "", -MOST_BOX, MOST_BOX);
    myHeight = ReadFloatInRange(document, "heigth", "", -MOST_BOX, MOST_BOX);
    myDefaultText = ReadAttribute<std::string>(document, "output", "");
    document.Close();
}

void TooltipHandler::ShowEnemyTooltip(Character* aEnemy)
{
    PostTooltip(EnemyText(aEnemy->myName, aEnemy->myHealth));
}

void TooltipHandler::ShowSmallTentacleTooltip(SmallTentacles* aTentacle)
{
    PostTooltip(SmallTentacleText(aTentacle->myHealth));
}

void TooltipHandler::ShowBufferTentacleTooltip(BufferTentacleCharacter* aTentacle)
{
    PostTooltip(BufferTentacleText(aTentacle->myHealth));
}

void TooltipHandler::ShowBossTooltip(BossCharacter* aBoss)
{
    PostTooltip(BossText(aBoss->myHealth));
}

void TooltipHandler::ShowObjectTooltip(DestroyableObject* aObject)
{
    PostTooltip(ObjectText(aObject->myTooltipText, aObject->myHealth, aObject->myMaxHealth));
}

// The type and the hit points stand on two lines here, while the other texts have no line break.
// "Imp" with 37.5 points gives "%sType: Imp", a line break, then "%rHP: 37.5".
std::string TooltipHandler::EnemyText(const std::string& aName, float aHealth)
{
    return "%sType: " + aName + "\n%rHP: " + FormatPoints(aHealth);
}

std::string TooltipHandler::SmallTentacleText(float aHealth)
{
    return "%wType: Tentacle %rHP: " + FormatPoints(aHealth);
}

std::string TooltipHandler::BufferTentacleText(float aHealth)
{
    return "%wType: Large Tentacle %rHP: " + FormatPoints(aHealth);
}

std::string TooltipHandler::BossText(float aHealth)
{
    return "%fGnar-Vel'o'thum%rHP: " + FormatPoints(aHealth);
}

// The one text that also shows the maximum: "Crate" with 15 of 40 points gives "%wCrate%rHP: 15 /
// 40".
std::string TooltipHandler::ObjectText(const std::string& aTooltipText, float aHealth, float aMaxHealth)
{
    return "%w" + aTooltipText + "%rHP: " + FormatPoints(aHealth) + " / " + FormatPoints(aMaxHealth);
}

void TooltipHandler::MarkAimedCharacter(Character* aCharacter)
{
    Message message(HIGHLIGHT_DATA);
    message.Set("character", aCharacter);
    message.Set("Highlight-Data", HighlightData(AIM_TINT, 1, true, HighlightData::MODE_CHARACTER));
    myContext->myPostMaster->Post(message);
}

std::string TooltipHandler::FormatPoints(float aPoints)
{
    std::ostringstream text;
    text << aPoints;
    return text.str();
}

void TooltipHandler::PostTooltip(const std::string& aText)
{
    Message message(NEW_TOOLTIP);
    message.Set("new-tooltip-width", myWidth);
    message.Set("new-tooltip-heigth", myHeight);
    message.Set("new-tooltip-output", aText);
    myContext->myPostMaster->Post(message);
}

// The groups are searched independently, so one mouse message can post several tooltips, in the
// order enemy, small tentacle, large tentacle, boss, objects. The first three groups stop at their
// first hit; the object loop runs on and posts one for each active object under the point. With
// nothing under the mouse no message goes out.
void TooltipHandler::OnMouse(const Message& aMessage)
{
    Vector2<float> screen(0.0f, 0.0f);
    aMessage.TryGet("Position", screen);
    // The hit boxes are tested against the map alone: the HUD drawn in front of it hides what is
    // behind, and a tooltip of that would pop up over the interface the player points at.
    const GuiManager* gui = myContext->myGuiManager;
    // The interface is tested with the screen position, the hit boxes below with the world
    // position, so this has to come before the conversion. Without a GUI manager the map is
    // searched straight away.
    if (gui != nullptr && gui->IsOverInterface(screen))
    {
        return;
    }
    const Vector2<float> point = myContext->myCamera->ScreenToWorld(screen);

    for (int i = 0; i < myEnemies->Count(); ++i)
    {
        Character* enemy = (*myEnemies)[i];
        if (IsUnder(enemy, point) && enemy->myIsVisible)
        {
            ShowEnemyTooltip(enemy);
            break;
        }
    }
    for (int i = 0; i < mySmallTentacles->Count(); ++i)
    {
        if (IsUnder((*mySmallTentacles)[i], point))
        {
            ShowSmallTentacleTooltip((*mySmallTentacles)[i]);
            break;
        }
    }
    for (int i = 0; i < myBufferTentacles->Count(); ++i)
    {
        if (IsUnder((*myBufferTentacles)[i], point))
        {
            ShowBufferTentacleTooltip((*myBufferTentacles)[i]);
            break;
        }
    }
    // Both levels may be null: no pointer was handed over, or the scene has no boss at the moment.
    BossCharacter* boss = myBoss != nullptr ? *myBoss : nullptr;
    if (boss != nullptr && IsUnder(boss, point))
    {
        ShowBossTooltip(boss);
    }
    if (mySceneHandler != nullptr)
    {
        GrowingArray<DestroyableObject*>& objects = mySceneHandler->myDestroyableObjects;
        for (int i = 0; i < objects.Count(); ++i)
        {
            if (IsUnder(objects[i], point) && objects[i]->myIsActive)
            {
                ShowObjectTooltip(objects[i]);
            }
        }
    }
}

// The aim point is tested as it arrives, without ScreenToWorld, so the sender has to give it in
// map coordinates. The conditions are stricter than for the tooltip: an enemy that is inactive or
// dying can still show its hit points under the mouse but is not tinted. The first match ends the
// search, so at most one enemy is marked per message.
void TooltipHandler::OnAiming(const Message& aMessage)
{
    Vector2<float> point(0.0f, 0.0f);
    aMessage.TryGet("character-aiming-pos", point);
    for (int i = 0; i < myEnemies->Count(); ++i)
    {
        Character* enemy = (*myEnemies)[i];
        if (IsUnder(enemy, point) && enemy->myIsVisible && enemy->myIsActive && enemy->myState != DYING_STATE)
        {
            MarkAimedCharacter(enemy);
            return;
        }
    }
}
