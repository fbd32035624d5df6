/*
 * Turns one list of OpenGL functions into a table of function pointers, so that the declaration of
 * each pointer comes from the same row that names it. The pointers carry the GL functions' own
 * names, and a call through the table reads like ordinary GL with an object in front, as in
 * myGl.glClear(mask). They start out null, so the order is fixed: make a context current, call
 * Load, and go on to GL calls only if it returned true. The batcher, the texture atlas and the
 * frame target each keep a reference to such a table instead of loading pointers of their own.
 */
#pragma once
// The OpenGL 3.3 core entry points the GL back end calls, fetched through SDL once a context
// exists (a core profile takes nothing from the system library directly). Owned by the back
// end's drawing state; used on the drawing thread only, with the context current.
#ifndef MOONSHINE_PLATFORM_INTERNAL
#error "platform/internal is the platform layer's own: include the public headers instead"
#endif
#include <GL/glcorearb.h>

// The list takes the name of another macro as X and applies it to each pair of pointer type and
// function name. It puts nothing between the rows, so the macro passed in must bring its own
// semicolon or comma. To add a function, add a row with its PFN type from glcorearb.h, which fixes
// the signature and calling convention, and end every row but the last with a backslash. Keep //
// comments out of the rows: the backslashes join the lines first, so such a comment would swallow
// all the rows after it.
#define GL_FUNCTIONS(X)                                                                                      \
    X(PFNGLGETSTRINGPROC, glGetString)                                                                       \
    X(PFNGLGETERRORPROC, glGetError)                                                                         \
    X(PFNGLGETSTRINGIPROC, glGetStringi)                                                                     \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                                   \
    X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, glCompressedTexImage2D)                                                 \
    X(PFNGLVIEWPORTPROC, glViewport)                                                                         \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                                     \
    X(PFNGLCLEARPROC, glClear)                                                                               \
    X(PFNGLENABLEPROC, glEnable)                                                                             \
    X(PFNGLDISABLEPROC, glDisable)                                                                           \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                                       \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                                   \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                             \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                                   \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                               \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                                     \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                                               \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                               \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                                   \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                                     \
    X(PFNGLGENSAMPLERSPROC, glGenSamplers)                                                                   \
    X(PFNGLBINDSAMPLERPROC, glBindSampler)                                                                   \
    X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri)                                                       \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                                 \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                                 \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                               \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                                   \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                                         \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                                                 \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                               \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                                 \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                                   \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                                       \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                                     \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                                       \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                                                       \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                           \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                           \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                                     \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                                     \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                                     \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                               \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                           \
    X(PFNGLDRAWELEMENTSBASEVERTEXPROC, glDrawElementsBaseVertex)                                             \
    X(PFNGLSCISSORPROC, glScissor)                                                                           \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                                           \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                                     \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                                           \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                                                 \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                                             \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)

// Holds plain pointers and owns nothing in GL, so destroying it frees no GL object. Classes that
// keep a reference to it need it to outlive them. Since Load fails when a single function is
// lacking, no row of the list is optional: a function newer than OpenGL 3.3 would turn away
// drivers that offer just that version, and code using the table needs no null check per function
// once Load has succeeded.
struct GlFunctions
{
// Makes one row into one member: X(PFNGLCLEARPROC, glClear) becomes PFNGLCLEARPROC glClear =
// nullptr; with the semicolon coming from here. The null start makes a pointer that was not
// fetched recognisable instead of indeterminate, but calling through it is still undefined
// behaviour.
#define DECLARE_GL(type, name) type name = nullptr;
    // Expands to the whole set of members, in the order of the list. The helper macro is undefined
    // right afterwards so that it does not leak into the files that include this header, while
    // GL_FUNCTIONS stays defined and can be expanded again with a different macro.
    GL_FUNCTIONS(DECLARE_GL)
#undef DECLARE_GL

    // False when the driver lacks one of them.
    bool Load();
};
