/// \file The OES framebuffer-object functions, forwarded to the pointers EGL gives for them.
#include "FramebufferOES.h"

#define EGL_NO_X11
#include <EGL/egl.h>

#define OES_FRAMEBUFFER_FUNCTIONS(X)                                                           \
    X(PFNGLGENFRAMEBUFFERSOESPROC, glGenFramebuffersOES)                                       \
    X(PFNGLBINDFRAMEBUFFEROESPROC, glBindFramebufferOES)                                       \
    X(PFNGLDELETEFRAMEBUFFERSOESPROC, glDeleteFramebuffersOES)                                 \
    X(PFNGLGENRENDERBUFFERSOESPROC, glGenRenderbuffersOES)                                     \
    X(PFNGLBINDRENDERBUFFEROESPROC, glBindRenderbufferOES)                                     \
    X(PFNGLDELETERENDERBUFFERSOESPROC, glDeleteRenderbuffersOES)                               \
    X(PFNGLRENDERBUFFERSTORAGEOESPROC, glRenderbufferStorageOES)                               \
    X(PFNGLGETRENDERBUFFERPARAMETERIVOESPROC, glGetRenderbufferParameterivOES)                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFEROESPROC, glFramebufferRenderbufferOES)                       \
    X(PFNGLCHECKFRAMEBUFFERSTATUSOESPROC, glCheckFramebufferStatusOES)

namespace {

struct Functions {
#define MEMBER(type, name) type name = nullptr;
    OES_FRAMEBUFFER_FUNCTIONS(MEMBER)
#undef MEMBER
};
Functions functions;

} // namespace

const char* gl::resolveFramebufferFunctions()
{
    Functions resolved;
#define RESOLVE(type, name)                                                                    \
    resolved.name = reinterpret_cast<type>(eglGetProcAddress(#name));                          \
    if (!resolved.name)                                                                        \
        return #name;
    OES_FRAMEBUFFER_FUNCTIONS(RESOLVE)
#undef RESOLVE
    functions = resolved;
    return nullptr;
}

void glGenFramebuffersOES(GLsizei n, GLuint* framebuffers)
{
    if (functions.glGenFramebuffersOES)
        functions.glGenFramebuffersOES(n, framebuffers);
}

void glBindFramebufferOES(GLenum target, GLuint framebuffer)
{
    if (functions.glBindFramebufferOES)
        functions.glBindFramebufferOES(target, framebuffer);
}

void glDeleteFramebuffersOES(GLsizei n, const GLuint* framebuffers)
{
    if (functions.glDeleteFramebuffersOES)
        functions.glDeleteFramebuffersOES(n, framebuffers);
}

void glGenRenderbuffersOES(GLsizei n, GLuint* renderbuffers)
{
    if (functions.glGenRenderbuffersOES)
        functions.glGenRenderbuffersOES(n, renderbuffers);
}

void glBindRenderbufferOES(GLenum target, GLuint renderbuffer)
{
    if (functions.glBindRenderbufferOES)
        functions.glBindRenderbufferOES(target, renderbuffer);
}

void glDeleteRenderbuffersOES(GLsizei n, const GLuint* renderbuffers)
{
    if (functions.glDeleteRenderbuffersOES)
        functions.glDeleteRenderbuffersOES(n, renderbuffers);
}

void glRenderbufferStorageOES(GLenum target, GLenum internalformat, GLsizei width, GLsizei height)
{
    if (functions.glRenderbufferStorageOES)
        functions.glRenderbufferStorageOES(target, internalformat, width, height);
}

void glGetRenderbufferParameterivOES(GLenum target, GLenum pname, GLint* params)
{
    if (functions.glGetRenderbufferParameterivOES)
        functions.glGetRenderbufferParameterivOES(target, pname, params);
}

void glFramebufferRenderbufferOES(GLenum target, GLenum attachment, GLenum renderbuffertarget,
                                  GLuint renderbuffer)
{
    if (functions.glFramebufferRenderbufferOES)
        functions.glFramebufferRenderbufferOES(target, attachment, renderbuffertarget, renderbuffer);
}

GLenum glCheckFramebufferStatusOES(GLenum target)
{
    return functions.glCheckFramebufferStatusOES ? functions.glCheckFramebufferStatusOES(target) : 0;
}
