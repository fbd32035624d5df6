/*
 * Keeps an object's hit points and turns hits into messages and a change of state. ApplyDamage is
 * the centre: it changes the hit points, has ShowDamageText post the scrolling number and, on the
 * destroying hit, has SendDestroyedEvent post the scripted event. OccupyTiles and RemoveFromMap
 * mark and release the same footprint, so it must not change between them.
 */
#include "objects/DestroyableObject.h"

#include "core/GameContext.h"
#include "map/TileMap.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "objects/ObjectType.h"

#include <sstream>

namespace
{
// Where the damage number starts, to the right of the object's position.
const Vector2<float> DAMAGE_TEXT_OFFSET(60.0f, 0.0f);
const char* const DAMAGE_TEXT_DEFINITION = "Damage-Scrolling";
} // namespace

DestroyableObject::DestroyableObject(GameContext* aContext, const ObjectType& aType)
    : Object(aContext, aType), myHealth(aType.myHealth), myMaxHealth(aType.myHealth), myEventId(),
      myEventAction(), myTooltipText(aType.myTooltipText), myFreesTilesWhenDestroyed(false),
      myReportsDestruction(true), myDestroyedSprite(aType.mySecondSprite)
{
}

DestroyableObject::~DestroyableObject() {}

void DestroyableObject::OccupyTiles(TileMap& aTileMap)
{
    for (int i = 0; i < myFootprint.Count(); ++i)
    {
        aTileMap.SetTileType(myFootprint[i], TILE_DESTROYABLE_OBJECT);
    }
}

void DestroyableObject::RemoveFromMap(TileMap& aTileMap)
{
    myFreesTilesWhenDestroyed = false;
    for (int i = 0; i < myFootprint.Count(); ++i)
    {
        aTileMap.SetTileType(myFootprint[i], TILE_WALKABLE);
    }
}

void DestroyableObject::ApplyDamage(const float& aAmount)
{
    myHealth += aAmount;
    ShowDamageText(aAmount);
    // With 10 hit points, a hit of -15 leaves -5 and destroys the object; a further -5 leaves -10,
    // but myIsActive is already false.
    if (myHealth <= 0.0f && myIsActive)
    {
        SendDestroyedEvent();
        myIsActive = false;
        mySprite = myDestroyedSprite;
    }
}

void DestroyableObject::ShowDamageText(const float& aAmount)
{
    // The stream writes -20 as "-20", where std::to_string would give "-20.000000"; the minus sign
    // of damage is kept.
    std::ostringstream amount;
    amount << aAmount;
    Message description(ADD_GUI_COMPONENT);
    myContext->myDescribeText(DAMAGE_TEXT_DEFINITION, description);
    description.myData.Replace("base-position", myPosition + DAMAGE_TEXT_OFFSET);
    // A definition with a text of its own shows that instead of the number.
    if (!description.myData.HasKey("text-output"))
    {
        description.Set("text-output", amount.str());
    }
    myContext->myPostMaster->Post(description);
}

void DestroyableObject::SendDestroyedEvent()
{
    if (myEventId.empty())
    {
        return;
    }
    Message message(SCRIPTED_EVENT);
    message.Set("event-id", myEventId);
    message.Set("action", myEventAction);
    myContext->myPostMaster->Post(message);
}
