/*
 * Moves one picture along a straight line, measuring its progress by the distance still to go
 * instead of by comparing positions. Init works out that distance and the direction once; Update
 * then consumes the distance step by step. The owner switches the stage from waiting to active,
 * and Update itself switches it to arrived.
 */
#include "cutscenes/CutsceneObject.h"

#include "core/GameContext.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

CutsceneObject::CutsceneObject(GameContext* aContext)
    : myContext(aContext), mySprite(nullptr), myZValue(0), myRemainingDistance(0.0f), myActivationTime(0.0f),
      myMovementStartTime(0.0f), myRemovalTime(0.0f), myMaxSpeed(0.0f), mySpeed(0.0f), myAcceleration(0.0f),
      myStage(STAGE_WAITING)
{
}

void CutsceneObject::Init(hgeSprite* aSprite, int aZValue, const Vector2<float>& aStartPosition,
                          const Vector2<float>& aEndPosition, float aActivationTime, float aMovementStartTime,
                          float aRemovalTime, float aStartSpeed, float aMaxSpeed, float aAcceleration)
{
    mySprite = aSprite;
    myZValue = aZValue;
    myPosition = aStartPosition;
    myEndPosition = aEndPosition;
    myActivationTime = aActivationTime;
    myMovementStartTime = aMovementStartTime;
    myRemovalTime = aRemovalTime;
    mySpeed = aStartSpeed;
    myMaxSpeed = aMaxSpeed;
    myAcceleration = aAcceleration;
    // From (0, 0) to (30, 40) the distance is 50 and the direction (0.6, 0.8).
    const Vector2<float> travel = aEndPosition - aStartPosition;
    myRemainingDistance = travel.Length();
    myMoveDirection = travel;
    myMoveDirection.Normalize();
    myStage = STAGE_WAITING;
}

bool CutsceneObject::Update(const float& aDeltaTime, const float& aClock)
{
    if (aClock < myMovementStartTime)
    {
        return true;
    }
    // Speed changes before the step: at speed 10, acceleration 20, limit 12 and a frame of 0.5, it
    // rises to 20, is cut to 12, and the picture moves 6.
    mySpeed += myAcceleration * aDeltaTime;
    if (mySpeed > myMaxSpeed)
    {
        mySpeed = myMaxSpeed;
    }
    const Vector2<float> step = myMoveDirection * (aDeltaTime * mySpeed);
    myRemainingDistance -= step.Length();
    myPosition += step;
    // The last step usually overshoots: with 4 left and a step of 6, the remainder is -2 and the
    // picture is set exactly on its end position.
    if (myRemainingDistance <= 0.0f)
    {
        myPosition = myEndPosition;
        myStage = STAGE_ARRIVED;
    }
    return aClock < myRemovalTime;
}

void CutsceneObject::Render()
{
    if (myStage == STAGE_WAITING)
    {
        return;
    }
    myContext->myRenderList->Add(RenderObject(myPosition, mySprite, myZValue, 0.0f, 0xFFFFFFFF, 1.0f));
}
