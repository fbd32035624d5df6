#pragma once
// One picture of a cutscene: it appears at its activation time, starts to travel in a straight
// line towards its end position at its movement start time (speeding up by its acceleration up
// to its speed limit), rests there once it has covered the distance, and is taken away at its
// removal time. The cutscene that loaded it owns it and drives it with its own clock; the
// sprite belongs to the sprite cache. Main thread.
#include "containers/Vector2.h"

class GameContext;
class hgeSprite;

class CutsceneObject
{
public:
    enum Stage
    {
        STAGE_WAITING = 0,
        STAGE_ACTIVE = 1,
        STAGE_ARRIVED = 2
    };

    explicit CutsceneObject(GameContext* aContext);
    virtual ~CutsceneObject() {}

    void Init(hgeSprite* aSprite, int aZValue, const Vector2<float>& aStartPosition,
              const Vector2<float>& aEndPosition, float aActivationTime, float aMovementStartTime,
              float aRemovalTime, float aStartSpeed, float aMaxSpeed, float aAcceleration);

    // One step of an active object at the cutscene's clock aClock. False once the clock has
    // reached the removal time: the cutscene then deletes it.
    bool Update(const float& aDeltaTime, const float& aClock);
    // Nothing while it waits; otherwise its sprite with the top-left corner at its position.
    void Render();

    int GetStage() const { return myStage; }
    void SetStage(int aStage) { myStage = aStage; }
    float GetActivationTime() const { return myActivationTime; }
    float GetRemovalTime() const { return myRemovalTime; }
    float GetSpeed() const { return mySpeed; }
    float GetRemainingDistance() const { return myRemainingDistance; }
    int GetZValue() const { return myZValue; }
    hgeSprite* GetSprite() const { return mySprite; }
    const Vector2<float>& GetPosition() const { return myPosition; }

private:
    GameContext* myContext;
    hgeSprite* mySprite;
    // Handed on to the render list unchanged: larger values lie further back.
    int myZValue;
    float myRemainingDistance;
    float myActivationTime;
    float myMovementStartTime;
    float myRemovalTime;
    float myMaxSpeed;
    float mySpeed;
    // May be negative: the object then slows down, without a lower bound.
    float myAcceleration;
    Vector2<float> myMoveDirection;
    Vector2<float> myPosition;
    Vector2<float> myEndPosition;
    int myStage;
};
