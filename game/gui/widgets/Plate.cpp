#include "widgets/Plate.h"

#include "core/GameContext.h"
#include "messaging/Message.h"
#include "messaging/MessageType.h"
#include "messaging/PostMaster.h"
#include "render/SpriteManager.h"

// myZValue is left to the builder or the kind's constructor, which always set it; zero until then
// rather than whatever the memory held.
Plate::Plate(GameContext* aContext)
    : myContext(aContext), myFunctors{}, mySprite(nullptr), myPosition(0.0f, 0.0f), myZValue(0),
      myIsActive(true), myIsPlayersTurn(true)
{
}

Plate::~Plate() {}

void Plate::Update(const float& /*aDeltaTime*/) {}

bool Plate::SetSprite(const std::string& aPath, const platform::DataOrigin& aOrigin)
{
    return myContext->mySpriteManager->TryGetSprite(aPath, mySprite, true, aOrigin);
}

void Plate::SetActive(bool aActive)
{
    myIsActive = aActive;
}

void Plate::SendTooltip(Plate* aPlate)
{
    const TooltipData& tooltip = aPlate->myTooltipData;
    Message message(NEW_TOOLTIP);
    message.Set("new-tooltip-color", tooltip.myColour);
    message.Set("new-tooltip-zvalue", tooltip.myZValue);
    message.Set("new-tooltip-width", tooltip.myWidth);
    message.Set("new-tooltip-heigth", tooltip.myHeight);
    message.Set("new-tooltip-output", tooltip.myText);
    myContext->myPostMaster->Post(message);
}
