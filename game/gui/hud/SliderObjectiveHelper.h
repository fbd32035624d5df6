#pragma once
// The objectives panel's line work: shares the panel's text box evenly among the lines, draws
// each line's current text in its colour-code segments, and finds lines by id to delete them,
// set their status or change their text. It points at the panel's box size, position and text
// offset, and takes the panel's line list as an argument.
//
// Embedded in the ObjectiveSlider. Main thread.
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"

#include <string>
#include <vector>

class GameContext;
class ObjectiveMessage;

class SliderObjectiveHelper
{
public:
    // The width the panel gives each character of a line, its code letter included.
    static constexpr float CHARACTER_WIDTH = 7.0f;

    SliderObjectiveHelper(Vector2<float>* aTextDimensions, Vector2<float>* aPosition,
                          Vector2<float>* aTextOffset, GameContext* aContext);
    virtual ~SliderObjectiveHelper();

    void PlaceObjectives(GrowingArray<ObjectiveMessage*>& aObjectives);
    void RenderObjectives(GrowingArray<ObjectiveMessage*>& aObjectives, int aZValue);
    void RenderColouredText(const std::vector<std::string>& aPieces, int aZValue,
                            const Vector2<float>& aPosition);
    // Deletes the first line with the id (the last line takes its place); false, with a line in the
    // debug log, when there is none.
    bool HandeDeleteObject(GrowingArray<ObjectiveMessage*>& aObjectives, const std::string& aId);
    void SetStatus(GrowingArray<ObjectiveMessage*>& aObjectives, const std::string& aId, int aStatus);
    void ChangeText(GrowingArray<ObjectiveMessage*>& aObjectives, const std::string& aId,
                    const std::string& aText);

    Vector2<float>* myTextDimensions;
    Vector2<float>* myPosition;
    Vector2<float>* myTextOffset;
    GameContext* myContext;
};
