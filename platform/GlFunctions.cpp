/*
 * Looks up each entry point of the GL_FUNCTIONS list through SDL and stops at the first one
 * missing; a GL context has to exist by then.
 */
#include "GlFunctions.h"

#include <SDL.h>

bool GlFunctions::Load()
{
#define LOAD_GL(type, name)                                                                                  \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                                             \
    if (name == nullptr)                                                                                     \
    {                                                                                                        \
        return false;                                                                                        \
    }
    // Each name serves as both member and lookup string.
    GL_FUNCTIONS(LOAD_GL)
#undef LOAD_GL
    return true;
}
