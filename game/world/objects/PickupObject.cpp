#include "objects/PickupObject.h"

#include "core/AutoGeneratorID.h"
#include "core/GameContext.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"

#include <string>

namespace
{
const Vector2<float> TEXT_OFFSET(60.0f, 0.0f);
const int SCROLLING_TEXT_GUI_TYPE = 5;
const float SCROLLING_SPEED = 50.0f;
const float SCROLLING_INTERVAL = 0.8f;
const char* const PICKUP_TEXT = "Picked up stash crate!";
const char* const PICKUP_ID_PREFIX = "character_pickup";
} // namespace

PickupObject::PickupObject(GameContext* aContext, const ObjectType& aType) : Object(aContext, aType) {}

PickupObject::~PickupObject() {}

void PickupObject::PickUp(GameObject& aPickup)
{
    // Every pick-up text is a widget of its own while it scrolls, and the GUI refuses two widgets
    // with one id, so the number comes from the run's id generator rather than a draw that could
    // repeat.
    AutoGeneratorID& ids = *myContext->myWidgetIds;
    const std::string number = ids.GetNextID().substr(ids.GetPrefix().size());
    Message message(ADD_GUI_COMPONENT);
    message.Set("base-position", aPickup.GetPosition() + TEXT_OFFSET);
    message.Set("text-output", std::string(PICKUP_TEXT));
    message.Set("scrolling-speed", SCROLLING_SPEED);
    message.Set("scrolling-interval", SCROLLING_INTERVAL);
    message.Set("gui-type", SCROLLING_TEXT_GUI_TYPE);
    message.Set("unique-map-id", PICKUP_ID_PREFIX + number);
    message.Set("scrolling-direction", Vector2<float>(0.0f, -1.0f));
    myContext->myPostMaster->Post(message);
}
