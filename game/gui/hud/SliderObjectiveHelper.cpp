/*
 * Places, draws and edits the objective lines in a list that the caller owns. PlaceObjectives
 * stores a position in each line and RenderObjectives reads it, so they must run in that order.
 * Drawing splits a line's current text at its colour markers and sets the pieces side by side.
 * Lines are found by a linear search on their id.
 */
#include "hud/SliderObjectiveHelper.h"

#include "core/GameContext.h"
#include "hud/ColourCode.h"
#include "hud/ObjectiveMessage.h"
#include "log/DebugLogger.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

namespace
{
const int ALIGN_LEFT = 0;
const int DEFAULT_COLOUR = 0;
const int TEXT_DEPTH_STEP = 15;
} // namespace

// Stores the addresses, not the values, so the pointed-to vectors must outlive the helper and may
// change between calls.
SliderObjectiveHelper::SliderObjectiveHelper(Vector2<float>* aTextDimensions, Vector2<float>* aPosition,
                                             Vector2<float>* aTextOffset, GameContext* aContext)
    : myTextDimensions(aTextDimensions), myPosition(aPosition), myTextOffset(aTextOffset), myContext(aContext)
{
}

SliderObjectiveHelper::~SliderObjectiveHelper() {}

void SliderObjectiveHelper::PlaceObjectives(GrowingArray<ObjectiveMessage*>& aObjectives)
{
    const int count = aObjectives.Count();
    // Without lines there is nothing to place, and the height below would be divided by zero.
    if (count == 0)
    {
        return;
    }
    const float lineHeight = myTextDimensions->y / static_cast<float>(count);
    // Position plus offset is the centre of the text box, so half its size leads to the corner.
    // For position (1000, 300), offset (-120, 100), a box of 200 by 120 and four lines, the corner
    // is (780, 340) and the lines stand at y 340, 370, 400 and 430.
    const Vector2<float> topLeft(myPosition->x + myTextOffset->x - myTextDimensions->x * 0.5f,
                                 myPosition->y + myTextOffset->y - myTextDimensions->y * 0.5f);
    for (int i = 0; i < count; ++i)
    {
        aObjectives[i]->myPosition =
            Vector2<float>(topLeft.x, topLeft.y + static_cast<float>(i) * lineHeight);
    }
}

void SliderObjectiveHelper::RenderObjectives(GrowingArray<ObjectiveMessage*>& aObjectives, int aZValue)
{
    for (int i = 0; i < aObjectives.Count(); ++i)
    {
        RenderColouredText(ColourCode::Split(aObjectives[i]->GetText(), false), aZValue,
                           aObjectives[i]->myPosition);
    }
}

void SliderObjectiveHelper::RenderColouredText(const std::vector<std::string>& aPieces, int aZValue,
                                               const Vector2<float>& aPosition)
{
    const int depth = -aZValue - TEXT_DEPTH_STEP;
    Vector2<float> pen = aPosition;
    for (const std::string& piece : aPieces)
    {
        // Two markers in a row: no code and no text, so nothing to draw and no room taken.
        if (piece.empty())
        {
            continue;
        }
        // A letter that is no code draws in the default colour rather than an entry that is not
        // in the colour table.
        int colour = DEFAULT_COLOUR;
        ColourCode::Find(piece[0], colour);
        // The first character is cut off whether or not it was a known code.
        RenderObject text(piece.substr(1), pen, depth, 0xFFFFFFFF, RenderObject::NO_BOX, RenderObject::NO_BOX,
                          1.0f);
        myContext->myRenderList->AddText(ALIGN_LEFT, text, colour);
        // An estimate from the character count, not a measured width: a code letter with five
        // characters of text moves the pen 6 * 7 = 42 pixels.
        pen.x += CHARACTER_WIDTH * static_cast<float>(piece.size());
    }
}

bool SliderObjectiveHelper::HandeDeleteObject(GrowingArray<ObjectiveMessage*>& aObjectives,
                                              const std::string& aId)
{
    for (int i = 0; i < aObjectives.Count(); ++i)
    {
        if (aObjectives[i]->myId == aId)
        {
            // The line must be freed while the slot still points to it, because the removal puts
            // the last line there. Deleting B from A, B, C, D leaves A, D, C, so the order on the
            // panel changes too.
            delete aObjectives[i];
            aObjectives.RemoveBySwap(i);
            return true;
        }
    }
    DebugLogger::Write("SliderObjectiveHelper", 91, "SliderObjectiveHelper::HandeDeleteObject",
                       "Could not find %s when deleting objective icon", aId.c_str());
    return false;
}

void SliderObjectiveHelper::SetStatus(GrowingArray<ObjectiveMessage*>& aObjectives, const std::string& aId,
                                      int aStatus)
{
    for (int i = 0; i < aObjectives.Count(); ++i)
    {
        if (aObjectives[i]->myId == aId)
        {
            // The status is later used by GetText as an index into the texts, so it must be one of
            // the three real statuses. An unknown id changes nothing and is not logged.
            aObjectives[i]->myStatus = aStatus;
            return;
        }
    }
}

void SliderObjectiveHelper::ChangeText(GrowingArray<ObjectiveMessage*>& aObjectives, const std::string& aId,
                                       const std::string& aText)
{
    for (int i = 0; i < aObjectives.Count(); ++i)
    {
        if (aObjectives[i]->myId == aId)
        {
            // Only the text of the current status is replaced: a line in progress keeps its won
            // and lost texts. The loop does not stop at a match, so every line sharing the id is
            // changed.
            aObjectives[i]->myTexts[aObjectives[i]->myStatus] = aText;
        }
    }
}
