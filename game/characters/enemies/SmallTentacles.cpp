#include "characters/enemies/SmallTentacles.h"

#include "core/GameContext.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "scene/events/Event.h"

#include <string>

SmallTentacles::SmallTentacles(GameContext* aContext) : SmallTentacles(aContext, nullptr) {}

SmallTentacles::SmallTentacles(GameContext* aContext,
                               GrowingArray<PlayerControlledCharacter*>* aPlayerCharacters)
    : Character(aContext), myPlayerCharacters(aPlayerCharacters), myDistanceRequirement(0.0f),
      myReportsDeath(true)
{
}

SmallTentacles::~SmallTentacles()
{
    if (myReportsDeath)
    {
        Message died(SCRIPTED_EVENT);
        died.Set("event-id", std::string(Event::SMALL_TENTACLE_DIED_ID));
        myContext->myPostMaster->Post(died);
    }
}
