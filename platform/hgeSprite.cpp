/*
 * Keeps a sprite as a ready-made quad and hands a positioned copy of it to the engine for each
 * draw. Setters that touch the region, texture or flip end in UpdateTextureCoordinates, so the
 * quad's texture coordinates are already right when a draw comes. The drawing forms differ only in
 * how they find four corner positions: Render goes through RenderStretch and Render4V, RenderEx
 * through RotatedCorners, and both paths meet in Submit. Each sprite takes one engine reference
 * when constructed and gives it back in its destructor.
 */
#include "hgeSprite.h"

#include <cmath>

// The engine pointer and the region must be set before the body runs, because SetTexture asks the
// engine for the texture's size and then computes coordinates from the region and flip flags.
hgeSprite::hgeSprite(HTEXTURE aTexture, float aX, float aY, float aWidth, float aHeight)
    : myHge(hgeCreate(HGE_VERSION)), myQuad(), myTextureX(aX), myTextureY(aY), myWidth(aWidth),
      myHeight(aHeight), myRegionWidth(aWidth), myRegionHeight(aHeight), myTextureWidth(1.0f),
      myTextureHeight(1.0f), myHotX(0.0f), myHotY(0.0f), myFlipX(false), myFlipY(false), myFlipHotSpot(false)
{
    for (hgeVertex& v : myQuad.v)
    {
        v.z = 0.5f;
        v.col = 0xFFFFFFFF;
    }
    myQuad.blend = BLEND_DEFAULT;
    SetTexture(aTexture);
}

hgeSprite::hgeSprite(const hgeSprite& aOther) : myHge(hgeCreate(HGE_VERSION))
{
    // The copy holds its own engine reference; everything else is plain values.
    HGE* engine = myHge;
    *this = aOther;
    myHge = engine;
}

hgeSprite& hgeSprite::operator=(const hgeSprite& aOther)
{
    if (this != &aOther)
    {
        // The reference this sprite took is the one its destructor releases, so assignment carries
        // over the values but leaves the engine pointer as it was.
        HGE* engine = myHge;
        myQuad = aOther.myQuad;
        myTextureX = aOther.myTextureX;
        myTextureY = aOther.myTextureY;
        myWidth = aOther.myWidth;
        myHeight = aOther.myHeight;
        myRegionWidth = aOther.myRegionWidth;
        myRegionHeight = aOther.myRegionHeight;
        myTextureWidth = aOther.myTextureWidth;
        myTextureHeight = aOther.myTextureHeight;
        myHotX = aOther.myHotX;
        myHotY = aOther.myHotY;
        myFlipX = aOther.myFlipX;
        myFlipY = aOther.myFlipY;
        myFlipHotSpot = aOther.myFlipHotSpot;
        myHge = engine;
    }
    return *this;
}

hgeSprite::~hgeSprite()
{
    myHge->Release();
}

void hgeSprite::Render(float aX, float aY) const
{
    // The hot spot is subtracted so that it lands on the given point: a 32x32 sprite with hot spot
    // (16, 8) drawn at (100, 50) covers (84, 42) to (116, 74).
    const float x1 = aX - myHotX;
    const float y1 = aY - myHotY;
    RenderStretch(x1, y1, x1 + myWidth, y1 + myHeight);
}

void hgeSprite::RenderEx(float aX, float aY, float aRotation, float aHScale, float aVScale) const
{
    float xs[4];
    float ys[4];
    RotatedCorners(aX, aY, aRotation, aHScale, aVScale, xs, ys);
    Submit(xs, ys, nullptr);
}

void hgeSprite::RenderEx(float aX, float aY, float aRotation, float aHScale, float aVScale,
                         DWORD aColour) const
{
    float xs[4];
    float ys[4];
    RotatedCorners(aX, aY, aRotation, aHScale, aVScale, xs, ys);
    Submit(xs, ys, &aColour);
}

void hgeSprite::RenderStretch(float aX1, float aY1, float aX2, float aY2) const
{
    Render4V(aX1, aY1, aX2, aY1, aX2, aY2, aX1, aY2);
}

void hgeSprite::RenderStretch(float aX1, float aY1, float aX2, float aY2, DWORD aColour) const
{
    Render4V(aX1, aY1, aX2, aY1, aX2, aY2, aX1, aY2, aColour);
}

void hgeSprite::Render4V(float aX0, float aY0, float aX1, float aY1, float aX2, float aY2, float aX3,
                         float aY3) const
{
    const float xs[4] = {aX0, aX1, aX2, aX3};
    const float ys[4] = {aY0, aY1, aY2, aY3};
    Submit(xs, ys, nullptr);
}

void hgeSprite::Render4V(float aX0, float aY0, float aX1, float aY1, float aX2, float aY2, float aX3,
                         float aY3, DWORD aColour) const
{
    const float xs[4] = {aX0, aX1, aX2, aX3};
    const float ys[4] = {aY0, aY1, aY2, aY3};
    Submit(xs, ys, &aColour);
}

// Measures the corners from the hot spot, scales them, turns them and only then moves them to the
// position, which is why the hot spot stays put under rotation and scale. With size 32x32, hot
// spot (16, 16), scale 2 and position (100, 100), the unrotated corners run from 68 to 132 on both
// axes.
void hgeSprite::RotatedCorners(float aX, float aY, float aRotation, float aHScale, float aVScale,
                               float aXs[4], float aYs[4]) const
{
    // Because 0 stands for the horizontal scale, a sprite cannot be flattened vertically by
    // passing 0.
    if (aVScale == 0.0f)
    {
        aVScale = aHScale;
    }
    const float left = -myHotX * aHScale;
    const float top = -myHotY * aVScale;
    const float right = (myWidth - myHotX) * aHScale;
    const float bottom = (myHeight - myHotY) * aVScale;
    const float corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    const float cosine = aRotation != 0.0f ? std::cos(aRotation) : 1.0f;
    const float sine = aRotation != 0.0f ? std::sin(aRotation) : 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        // With y growing downwards this turns clockwise: at a quarter turn the offset (32, -32),
        // top right, becomes (32, 32), bottom right.
        aXs[i] = corners[i][0] * cosine - corners[i][1] * sine + aX;
        aYs[i] = corners[i][0] * sine + corners[i][1] * cosine + aY;
    }
}

void hgeSprite::Submit(const float aXs[4], const float aYs[4], const DWORD* aColour) const
{
    // Positions and tint go into a local copy, so the stored quad keeps its own corner colours and
    // the method can stay const.
    hgeQuad quad = myQuad;
    for (int i = 0; i < 4; ++i)
    {
        quad.v[i].x = aXs[i];
        quad.v[i].y = aYs[i];
        if (aColour != nullptr)
        {
            quad.v[i].col = *aColour;
        }
    }
    myHge->Gfx_RenderQuad(&quad);
}

// The region stays as it was in pixels and is only rescaled to the new texture's size, so a sprite
// given a larger texture shows the same pixel rectangle of it.
void hgeSprite::SetTexture(HTEXTURE aTexture)
{
    myQuad.tex = aTexture;
    const int width = aTexture != 0 ? myHge->Texture_GetWidth(aTexture) : 0;
    const int height = aTexture != 0 ? myHge->Texture_GetHeight(aTexture) : 0;
    // Without a texture the coordinates are never sampled; 1 keeps the division harmless.
    myTextureWidth = width > 0 ? float(width) : 1.0f;
    myTextureHeight = height > 0 ? float(height) : 1.0f;
    UpdateTextureCoordinates();
}

void hgeSprite::SetTextureRect(float aX, float aY, float aWidth, float aHeight, bool aAdjustSize)
{
    myTextureX = aX;
    myTextureY = aY;
    myRegionWidth = aWidth;
    myRegionHeight = aHeight;
    // Without the adjustment the new region is stretched over the old drawn size. The hot spot
    // stays unchanged either way.
    if (aAdjustSize)
    {
        myWidth = aWidth;
        myHeight = aHeight;
    }
    UpdateTextureCoordinates();
}

void hgeSprite::UpdateTextureCoordinates()
{
    // Pixels become fractions of the texture: x 64 and width 32 in a 256 wide texture give u1 =
    // 0.25 and u2 = 0.375. Mirrored, the left corners get 0.625 - 0.25 = 0.375 and the right ones
    // 0.25.
    const float u1 = myTextureX / myTextureWidth;
    const float v1 = myTextureY / myTextureHeight;
    const float u2 = (myTextureX + myRegionWidth) / myTextureWidth;
    const float v2 = (myTextureY + myRegionHeight) / myTextureHeight;
    // The order is top left, top right, bottom right, bottom left, and must match the corner order
    // of Render4V and RotatedCorners.
    const float us[4] = {u1, u2, u2, u1};
    const float vs[4] = {v1, v1, v2, v2};
    for (int i = 0; i < 4; ++i)
    {
        // Mirroring swaps the coordinates of the opposite corners.
        myQuad.v[i].tx = myFlipX ? (u1 + u2 - us[i]) : us[i];
        myQuad.v[i].ty = myFlipY ? (v1 + v2 - vs[i]) : vs[i];
    }
}

void hgeSprite::SetColor(DWORD aColour, int aCorner)
{
    // Any index outside 0..3 means all corners, not just -1.
    if (aCorner < 0 || aCorner > 3)
    {
        for (hgeVertex& v : myQuad.v)
        {
            v.col = aColour;
        }
    }
    else
    {
        myQuad.v[aCorner].col = aColour;
    }
}

void hgeSprite::SetZ(float aZ, int aCorner)
{
    if (aCorner < 0 || aCorner > 3)
    {
        for (hgeVertex& v : myQuad.v)
        {
            v.z = aZ;
        }
    }
    else
    {
        myQuad.v[aCorner].z = aZ;
    }
}

void hgeSprite::SetBlendMode(int aBlend)
{
    myQuad.blend = aBlend;
}

void hgeSprite::SetHotSpot(float aX, float aY)
{
    myHotX = aX;
    myHotY = aY;
}

// Undoes the old hot spot mirroring before applying the new, so repeating a call changes nothing:
// with width 32, a hot spot x of 10 becomes 22, and a second identical call takes it to 10 and
// back to 22.
void hgeSprite::SetFlip(bool aFlipX, bool aFlipY, bool aFlipHotSpot)
{
    // A hot spot mirrored with the picture goes back when the picture is mirrored back.
    if (myFlipHotSpot && myFlipX)
    {
        myHotX = myWidth - myHotX;
    }
    if (myFlipHotSpot && myFlipY)
    {
        myHotY = myHeight - myHotY;
    }
    // The flags may change only after the undo above, which still needs the old ones.
    myFlipX = aFlipX;
    myFlipY = aFlipY;
    myFlipHotSpot = aFlipHotSpot;
    if (myFlipHotSpot && myFlipX)
    {
        myHotX = myWidth - myHotX;
    }
    if (myFlipHotSpot && myFlipY)
    {
        myHotY = myHeight - myHotY;
    }
    UpdateTextureCoordinates();
}

HTEXTURE hgeSprite::GetTexture() const
{
    return myQuad.tex;
}

void hgeSprite::GetTextureRect(float* aX, float* aY, float* aWidth, float* aHeight) const
{
    *aX = myTextureX;
    *aY = myTextureY;
    *aWidth = myRegionWidth;
    *aHeight = myRegionHeight;
}

DWORD hgeSprite::GetColor(int aCorner) const
{
    // An index outside 0..3 reads corner 0, which speaks for the whole sprite only while its
    // corners are alike.
    return myQuad.v[(aCorner < 0 || aCorner > 3) ? 0 : aCorner].col;
}

float hgeSprite::GetZ(int aCorner) const
{
    return myQuad.v[(aCorner < 0 || aCorner > 3) ? 0 : aCorner].z;
}

int hgeSprite::GetBlendMode() const
{
    return myQuad.blend;
}

void hgeSprite::GetHotSpot(float* aX, float* aY) const
{
    *aX = myHotX;
    *aY = myHotY;
}

void hgeSprite::GetFlip(bool* aFlipX, bool* aFlipY) const
{
    *aFlipX = myFlipX;
    *aFlipY = myFlipY;
}

// The drawn size before scaling, which differs from the region's width after SetTextureRect
// without aAdjustSize.
float hgeSprite::GetWidth() const
{
    return myWidth;
}

float hgeSprite::GetHeight() const
{
    return myHeight;
}
