#pragma once
// The picture the frames are drawn into: a texture of the drawable's size behind a framebuffer,
// copied to the window's back buffer at every swap. It keeps the last frame's picture, which
// the window's own buffers do not promise after a swap, so that a frame needs to draw only
// where it differs. Drawing thread only, with the context current.
#ifndef MOONSHINE_PLATFORM_INTERNAL
#error "platform/internal is the platform layer's own: include the public headers instead"
#endif
#include "GlFunctions.h"

class GlFrameTarget
{
public:
    explicit GlFrameTarget(GlFunctions& aGl) : myGl(aGl) {}

    // Binds the picture for drawing, made or remade at aWidth x aHeight. False when the driver
    // cannot make it: frames are then drawn on the window's back buffer, each of them whole.
    // aIsNew tells that the picture holds nothing of the last frame. Binds texture unit 0's
    // texture when it makes the picture.
    bool Bind(int aWidth, int aHeight, bool& aIsNew);
    // Copies the picture to the window's back buffer, which is bound afterwards.
    void Present();

private:
    void Release();

    GlFunctions& myGl;
    GLuint myFramebuffer = 0;
    GLuint myTexture = 0;
    int myWidth = 0;
    int myHeight = 0;
    bool myIsUnavailable = false;
};
