/*
 * Keeps the picture of a frame in a texture, so it outlasts the buffer swap, and copies it to the
 * window on demand. Bind makes the framebuffer on first use or at a new size and leaves it bound
 * for drawing; Present must come before the swap, as it fills the window's back buffer. Release
 * returns to the empty state, from which Bind can build again.
 */
#include "GlFrameTarget.h"

#include "Warning.h"

bool GlFrameTarget::Bind(int aWidth, int aHeight, bool& aIsNew)
{
    aIsNew = false;
    if (myIsUnavailable)
    {
        return false;
    }
    if (myFramebuffer == 0 || aWidth != myWidth || aHeight != myHeight)
    {
        Release();
        // A fresh texture has undefined contents, so the caller must draw the whole picture
        // instead of only what changed.
        aIsNew = true;
        myGl.glGenTextures(1, &myTexture);
        myGl.glBindTexture(GL_TEXTURE_2D, myTexture);
        myGl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        myGl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        myGl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        myGl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aWidth, aHeight, 0, GL_BGRA,
                          GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        myGl.glGenFramebuffers(1, &myFramebuffer);
        myGl.glBindFramebuffer(GL_FRAMEBUFFER, myFramebuffer);
        myGl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, myTexture, 0);
        if (myGl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        {
            platform::Warning("graphics",
                              "The driver cannot draw into a texture: every frame is drawn whole");
            Release();
            // Later calls return false at the top of Bind, so the warning comes once and the
            // set-up is not tried every frame.
            myIsUnavailable = true;
            myGl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        myWidth = aWidth;
        myHeight = aHeight;
        return true;
    }
    myGl.glBindFramebuffer(GL_FRAMEBUFFER, myFramebuffer);
    return true;
}

void GlFrameTarget::Present()
{
    if (myFramebuffer == 0)
    {
        return;
    }
    myGl.glBindFramebuffer(GL_READ_FRAMEBUFFER, myFramebuffer);
    myGl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles have the same size, so GL_NEAREST copies pixel for pixel with no scaling.
    myGl.glBlitFramebuffer(0, 0, myWidth, myHeight, 0, 0, myWidth, myHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    myGl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlFrameTarget::Release()
{
    if (myFramebuffer != 0)
    {
        myGl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        myGl.glDeleteFramebuffers(1, &myFramebuffer);
        myFramebuffer = 0;
    }
    if (myTexture != 0)
    {
        myGl.glDeleteTextures(1, &myTexture);
        myTexture = 0;
    }
    myWidth = 0;
    myHeight = 0;
}
