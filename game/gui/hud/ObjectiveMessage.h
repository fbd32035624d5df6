#pragma once
// One line of the objectives panel: the objective's id and its three texts (in progress, won,
// lost), of which the one of its current status is shown. Owned by the ObjectiveSlider; main
// thread.
#include "containers/StaticArray.h"
#include "containers/Vector2.h"

#include <string>

class ObjectiveMessage
{
public:
    enum Status
    {
        IN_PROGRESS = 0,
        WON = 1,
        LOST = 2,
        NR_OF_STATUSES = 3
    };

    ObjectiveMessage(const std::string& aInProgressText, const std::string& aId, const std::string& aLostText,
                     const std::string& aWonText);
    virtual ~ObjectiveMessage();

    // The text of the current status.
    std::string GetText();

    std::string myId;
    Vector2<float> myPosition;
    int myStatus;
    StaticArray<std::string, NR_OF_STATUSES> myTexts;
};
