/*
 * Keeps an objective's three texts indexed by status, so changing myStatus alone changes what
 * GetText returns; the constructor takes the lost text before the won one.
 */
#include "hud/ObjectiveMessage.h"

ObjectiveMessage::ObjectiveMessage(const std::string& aInProgressText, const std::string& aId,
                                   const std::string& aLostText, const std::string& aWonText)
    : myId(aId), myPosition(0.0f, 0.0f), myStatus(IN_PROGRESS)
{
    myTexts[IN_PROGRESS] = aInProgressText;
    myTexts[WON] = aWonText;
    myTexts[LOST] = aLostText;
}

ObjectiveMessage::~ObjectiveMessage() {}

std::string ObjectiveMessage::GetText()
{
    return myTexts[myStatus];
}
