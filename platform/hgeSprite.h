#pragma once
// A rectangle of a texture drawn as one quad: the picture of every tile, object, frame and
// widget. It holds the texture region, a colour per corner (the tint), a z and blend mode, a
// hot spot (the point of the picture that lands on the drawing position, and the centre of
// rotation and scale) and the horizontal and vertical flip. Made on any thread (the sprite cache
// makes them on loading threads); drawn on the drawing thread through the process's engine.
// Copies are independent sprites over the same texture. Drawing never changes the sprite: the
// drawing thread may draw a sprite that another thread reads, and the colour-taking forms draw
// it in a tint of their own instead of its corners' colours.
#include "HGE.h"

class hgeSprite
{
public:
    // aX, aY, aWidth, aHeight: the region in texture pixels. aTexture 0 gives an untextured
    // (plain colour) rectangle of that size.
    hgeSprite(HTEXTURE aTexture, float aX, float aY, float aWidth, float aHeight);
    hgeSprite(const hgeSprite& aOther);
    hgeSprite& operator=(const hgeSprite& aOther);
    ~hgeSprite();

    // The hot spot at (aX, aY), unscaled and unrotated.
    void Render(float aX, float aY) const;
    // Rotated by aRotation radians (clockwise on screen) and scaled about the hot spot; a
    // vertical scale of 0 means "the same as the horizontal one".
    void RenderEx(float aX, float aY, float aRotation, float aHScale = 1.0f, float aVScale = 0.0f) const;
    // The picture's top-left corner at (aX1, aY1) and bottom-right at (aX2, aY2); the hot spot
    // is not used.
    void RenderStretch(float aX1, float aY1, float aX2, float aY2) const;
    // The picture's top-left, top-right, bottom-right and bottom-left corners at the four points.
    void Render4V(float aX0, float aY0, float aX1, float aY1, float aX2, float aY2, float aX3,
                  float aY3) const;

    // The same, with aColour on all four corners in place of the sprite's own colours.
    void RenderEx(float aX, float aY, float aRotation, float aHScale, float aVScale, DWORD aColour) const;
    void RenderStretch(float aX1, float aY1, float aX2, float aY2, DWORD aColour) const;
    void Render4V(float aX0, float aY0, float aX1, float aY1, float aX2, float aY2, float aX3, float aY3,
                  DWORD aColour) const;

    void SetTexture(HTEXTURE aTexture);
    // With aAdjustSize the sprite's width and height become the region's.
    void SetTextureRect(float aX, float aY, float aWidth, float aHeight, bool aAdjustSize = true);
    // aCorner -1 sets all four corners; 0..3 one corner (the quad's vertex order).
    void SetColor(DWORD aColour, int aCorner = -1);
    void SetZ(float aZ, int aCorner = -1);
    void SetBlendMode(int aBlend);
    void SetHotSpot(float aX, float aY);
    // Mirrors the picture; with aFlipHotSpot the hot spot is mirrored with it.
    void SetFlip(bool aFlipX, bool aFlipY, bool aFlipHotSpot = false);

    HTEXTURE GetTexture() const;
    void GetTextureRect(float* aX, float* aY, float* aWidth, float* aHeight) const;
    DWORD GetColor(int aCorner = 0) const;
    float GetZ(int aCorner = 0) const;
    int GetBlendMode() const;
    void GetHotSpot(float* aX, float* aY) const;
    void GetFlip(bool* aFlipX, bool* aFlipY) const;
    float GetWidth() const;
    float GetHeight() const;

private:
    void UpdateTextureCoordinates();
    // Draws the sprite's quad through the four corners, tinted aColour when it is given.
    void Submit(const float aXs[4], const float aYs[4], const DWORD* aColour) const;
    void RotatedCorners(float aX, float aY, float aRotation, float aHScale, float aVScale, float aXs[4],
                        float aYs[4]) const;

    HGE* myHge;
    hgeQuad myQuad;
    float myTextureX;
    float myTextureY;
    float myWidth;
    float myHeight;
    float myRegionWidth;
    float myRegionHeight;
    float myTextureWidth;
    float myTextureHeight;
    float myHotX;
    float myHotY;
    bool myFlipX;
    bool myFlipY;
    bool myFlipHotSpot;
};
