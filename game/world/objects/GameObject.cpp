#include "objects/GameObject.h"

#include "Assert.h"
#include "camera/Camera.h"
#include "core/ConfigSettings.h"
#include "core/GameContext.h"
#include "hgeSprite.h"
#include "render/RenderList.h"
#include "render/RenderObject.h"

#include <cmath>
#include <vector>

namespace
{
const int SHADOW_CAPACITY = 11;
const int SHADOW_GROWTH = 5;
// More copies than this and the oldest are thrown away; the ones kept cover every frame the
// render thread may still be drawing.
const int MAX_SHADOW_SPRITES = 10;
const DWORD HITBOX_OUTLINE_COLOUR = 0xFFFFFF00;

// An item's depth from a float: held within what an int holds (a float past it has no int value,
// and a NaN has none at all), so a far-off position or depth draws at the end of the order.
int DepthOf(float aValue)
{
    const float limit = 1.0e9f;
    return aValue > -limit && aValue < limit ? static_cast<int>(aValue)
                                             : (aValue < 0.0f ? -1000000000 : 1000000000);
}

// The newest shadow copy of a destroyed object may still be referenced by the frame the render
// thread is drawing, so it is not deleted with the object but parked here until the process
// ends. One small sprite per destroyed object that ever drew a shadow.
std::vector<hgeSprite*>& RetiredShadowSprites()
{
    static std::vector<hgeSprite*>* retired = new std::vector<hgeSprite*>();
    return *retired;
}
} // namespace

GameObject::GameObject(GameContext* aContext)
    : myContext(aContext), myShadowSprites(), myPosition(), myZ(0.0f), mySpriteOffset(), mySprite(nullptr),
      myTileIndex(0), myIsActive(true), myHasHitbox(false), myHitboxSize()
{
    myShadowSprites.Init(SHADOW_CAPACITY, SHADOW_GROWTH);
}

GameObject::~GameObject()
{
    const int count = myShadowSprites.Count();
    for (int i = 0; i < count - 1; ++i)
    {
        delete myShadowSprites[i];
    }
    if (count > 0)
    {
        RetiredShadowSprites().push_back(myShadowSprites[count - 1]);
    }
    myShadowSprites.RemoveAll();
}

void GameObject::RenderSprite(DWORD aColour, const bool& aDrawShadow)
{
    if (myHasHitbox && myContext->mySettings != nullptr && myContext->mySettings->myIsDebug)
    {
        RenderHitboxOutline();
    }
    if (mySprite == nullptr)
    {
        return;
    }
    const Vector2<float> screen = myContext->myCamera->WorldToScreen(myPosition);
    if (aDrawShadow)
    {
        RenderShadow(screen);
    }
    const Vector2<float> rounded(std::ceil(screen.x), std::ceil(screen.y));
    const int depth = DepthOf(100.0f - rounded.y + myZ);
    myContext->myRenderList->Add(
        RenderObject(rounded + mySpriteOffset, mySprite, depth, 0.0f, aColour, 1.0f));
}

bool GameObject::IsActive(const float& /*aDeltaTime*/)
{
    return myIsActive;
}

void GameObject::ChangeHealth(const float& /*aAmount*/, const bool& /*aShowText*/) {}

void GameObject::SpendActionPoints(const float& /*aAmount*/) {}

bool GameObject::IsPointInHitbox(const Vector2<float>& aPoint)
{
    ASSERT(myHasHitbox && "myHasHitbox");
    const float left = myPosition.x + 64.0f - myHitboxSize.x / 2.0f;
    const float right = myPosition.x + 64.0f + myHitboxSize.x / 2.0f;
    const float top = myPosition.y + 64.0f - myHitboxSize.y;
    const float bottom = myPosition.y + 64.0f;
    return left <= aPoint.x && aPoint.x <= right && top <= aPoint.y && aPoint.y <= bottom;
}

Vector2<float> GameObject::GetAimPoint()
{
    return Vector2<float>(myPosition.x + 64.0f, myPosition.y + 32.0f);
}

void GameObject::SetPosition(float aX, float aY, float aZ)
{
    myPosition.x = std::ceil(aX);
    myPosition.y = std::ceil(aY);
    myZ = std::ceil(aZ);
}

Vector2<float> GameObject::GetPosition() const
{
    return myPosition;
}

void GameObject::GetPositionWithZ(float& aX, float& aY, float& aZ) const
{
    aX = myPosition.x;
    aY = myPosition.y;
    aZ = myZ;
}

Vector2<float> GameObject::GetSpriteOffset() const
{
    return mySpriteOffset;
}

void GameObject::RenderHitboxOutline()
{
    const float left = myPosition.x + 64.0f - myHitboxSize.x / 2.0f;
    const float right = myPosition.x + 64.0f + myHitboxSize.x / 2.0f;
    const float top = myPosition.y + 64.0f - myHitboxSize.y;
    const float bottom = myPosition.y + 64.0f;
    const Camera& camera = *myContext->myCamera;
    const Vector2<float> topLeft = camera.WorldToScreen(Vector2<float>(left, top));
    const Vector2<float> topRight = camera.WorldToScreen(Vector2<float>(right, top));
    const Vector2<float> bottomRight = camera.WorldToScreen(Vector2<float>(right, bottom));
    const Vector2<float> bottomLeft = camera.WorldToScreen(Vector2<float>(left, bottom));
    RenderList& list = *myContext->myRenderList;
    list.Add(RenderObject(bottomLeft, bottomRight, HITBOX_OUTLINE_COLOUR, 1.0f));
    list.Add(RenderObject(bottomRight, topRight, HITBOX_OUTLINE_COLOUR, 1.0f));
    list.Add(RenderObject(topRight, topLeft, HITBOX_OUTLINE_COLOUR, 1.0f));
    list.Add(RenderObject(topLeft, bottomLeft, HITBOX_OUTLINE_COLOUR, 1.0f));
}

void GameObject::RenderShadow(const Vector2<float>& aScreenPosition)
{
    if (myShadowSprites.Count() > MAX_SHADOW_SPRITES)
    {
        TrimShadowSprites();
    }
    // A fresh sprite over the same picture rather than a copy of the shared one: a copy would read
    // the corners and colours that the render thread rewrites while it draws the last frame.
    float regionX = 0.0f;
    float regionY = 0.0f;
    float regionWidth = 0.0f;
    float regionHeight = 0.0f;
    mySprite->GetTextureRect(&regionX, &regionY, &regionWidth, &regionHeight);
    hgeSprite* shadow = new hgeSprite(mySprite->GetTexture(), regionX, regionY, regionWidth, regionHeight);
    float hotX = 0.0f;
    float hotY = 0.0f;
    mySprite->GetHotSpot(&hotX, &hotY);
    shadow->SetHotSpot(hotX, hotY);
    shadow->SetBlendMode(mySprite->GetBlendMode());
    shadow->SetFlip(true, false, false);
    myShadowSprites.Add(shadow);

    const float w = mySprite->GetWidth();
    const float h = mySprite->GetHeight();
    const float sx = aScreenPosition.x;
    const float sy = aScreenPosition.y;
    const float oy = mySpriteOffset.y;
    // The picture slanted so that its top edge lies 64 pixels left of its bottom edge.
    const float cornersX[4] = {sx + w - 64.0f, sx - 64.0f, sx, sx + w};
    const float cornersY[4] = {sy + oy, sy + oy, sy + oy + h, sy + oy + h};
    const int depth = DepthOf(102.0f - sy + myZ);
    myContext->myRenderList->Add(
        RenderObject(shadow, aScreenPosition, depth, 0.0f, 1.0f, cornersX, cornersY));
}

void GameObject::TrimShadowSprites()
{
    // The oldest copies go; the newest ones, which the frames in flight use, stay.
    for (int i = 0; i < myShadowSprites.Count() - 4; ++i)
    {
        delete myShadowSprites[i];
        myShadowSprites.RemoveBySwap(i);
    }
}
