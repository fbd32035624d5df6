#pragma once
// The base of everything that stands on the map: the tile map's decoration objects, the map
// objects and doors, the clickable hit boxes and every character. It holds a world position with
// a draw-depth offset, a sprite with its screen offset, the object's tile index, an active flag
// and an optional hit box, and queues its sprite for drawing, with a slanted shadow on request
// and, in debug mode, the outline of its hit box. Owners and subclasses set the fields directly
// (the tile index, the hit box, the active flag), as the game always has. Main thread only; the
// render thread draws the queued items one frame later.
#include "HGE.h"
#include "containers/GrowingArray.h"
#include "containers/Vector2.h"

class GameContext;
class hgeSprite;

class GameObject
{
public:
    explicit GameObject(GameContext* aContext);
    virtual ~GameObject();

    // Queues the debug outline of the hit box, the shadow when asked and the sprite tinted aColour.
    virtual void RenderSprite(DWORD aColour, const bool& aDrawShadow);
    virtual bool IsActive(const float& aDeltaTime);
    virtual void ChangeHealth(const float& aAmount, const bool& aShowText);
    virtual void SpendActionPoints(const float& aAmount);
    // Asking an object without a hit box is a caller's error.
    virtual bool IsPointInHitbox(const Vector2<float>& aPoint);
    virtual Vector2<float> GetAimPoint();

    // Each value is rounded up to a whole number, so that objects land on whole pixels.
    void SetPosition(float aX, float aY, float aZ);
    Vector2<float> GetPosition() const;
    void GetPositionWithZ(float& aX, float& aY, float& aZ) const;
    Vector2<float> GetSpriteOffset() const;

    GameContext* myContext;
    // Flipped copies of the sprite made for the shadows; owned.
    GrowingArray<hgeSprite*> myShadowSprites;
    Vector2<float> myPosition; // world pixels; for an object on a tile, the tile's position
    float myZ;                 // added to the depth of everything the object draws: larger lies further back
    Vector2<float> mySpriteOffset;
    hgeSprite* mySprite; // from the sprite cache, not owned; null draws nothing
    int myTileIndex;
    bool myIsActive;
    bool myHasHitbox;
    Vector2<float> myHitboxSize;

private:
    void RenderHitboxOutline();
    void RenderShadow(const Vector2<float>& aScreenPosition);
    void TrimShadowSprites();
};
