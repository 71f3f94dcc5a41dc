/// \file The OES framebuffer-object functions, forwarded to the pointers EGL gives for them.
#include "FramebufferOES.h"

#define EGL_NO_X11
#include <EGL/egl.h>

// Looks up eleven OES framebuffer-object functions by name through EGL and offers them as ordinary
// GL calls. One list of type and name pairs drives this: expanded once it declares a table of
// pointers, and expanded again it fills the table. The public functions pass their arguments
// through a shared template, which reads the pointer from the table and answers zero while it is
// null. Binding and deleting framebuffers also keep a caller-owned record of the current binding
// in step. The table and the record's address are shared by the whole process, so the record must
// be switched along with the current context.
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
    X(PFNGLCHECKFRAMEBUFFERSTATUSOESPROC, glCheckFramebufferStatusOES)                         \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVOESPROC, glGetFramebufferAttachmentParameterivOES)

namespace {

struct Functions {
// Members carry the GL names themselves, so a wrapper can pick its pointer at compile time as
// &Functions::name.
#define MEMBER(type, name) type name = nullptr;
    OES_FRAMEBUFFER_FUNCTIONS(MEMBER)
#undef MEMBER
};
Functions functions;

} // namespace

const char* gl::resolveFramebufferFunctions()
{
    // Filled in a local first: if one name is missing, the early return leaves the shared table as
    // it was, never half replaced.
    Functions resolved;
// The return leaves resolveFramebufferFunctions itself, so the lookup stops at the first name EGL
// has no pointer for, and that name, made a string by #name, is the answer.
#define RESOLVE(type, name)                                                                    \
    resolved.name = reinterpret_cast<type>(eglGetProcAddress(#name));                          \
    if (!resolved.name)                                                                        \
        return #name;
    OES_FRAMEBUFFER_FUNCTIONS(RESOLVE)
#undef RESOLVE
    functions = resolved;
    return nullptr;
}

namespace {

// Calls the resolved function; before there is one, does nothing and answers 0.
template <auto member, typename... Args>
auto forward(Args... args)
{
    const auto function = functions.*member;
    using Result = decltype(function(args...));
    // Result() is valid for void too, so one template serves both the wrappers that return nothing
    // and the status query, which then answers 0.
    if (!function)
        return Result();
    return function(args...);
}

} // namespace

void glGenFramebuffersOES(GLsizei n, GLuint* framebuffers)
{
    forward<&Functions::glGenFramebuffersOES>(n, framebuffers);
}

namespace {
GLuint* boundFramebuffer = nullptr; // the current context's binding as last set here
}

// Stores the address without touching GL. The variable must outlive its use here, since later
// binds and deletes read and write through it until another address or nullptr replaces it.
void gl::trackFramebufferBinding(GLuint* binding) { boundFramebuffer = binding; }

void glBindFramebufferOES(GLenum target, GLuint framebuffer)
{
    // Every frame binds the framebuffer that is bound already; a still frame then costs no call
    // into the driver.
    if (boundFramebuffer && *boundFramebuffer == framebuffer && target == GL_FRAMEBUFFER_OES)
        return;
    forward<&Functions::glBindFramebufferOES>(target, framebuffer);
    if (boundFramebuffer && target == GL_FRAMEBUFFER_OES)
        *boundFramebuffer = framebuffer;
}

// The record must follow the delete because GL may hand out the same name again. If framebuffer 1
// is bound, deleted and generated anew as 1, a record still holding 1 would make the next bind a
// no-op while the driver has 0 bound.
void glDeleteFramebuffersOES(GLsizei n, const GLuint* framebuffers)
{
    forward<&Functions::glDeleteFramebuffersOES>(n, framebuffers);
    // Deleting the bound framebuffer binds 0.
    for (GLsizei i = 0; boundFramebuffer && i < n; ++i)
        if (framebuffers[i] == *boundFramebuffer)
            *boundFramebuffer = 0;
}

void glGenRenderbuffersOES(GLsizei n, GLuint* renderbuffers)
{
    forward<&Functions::glGenRenderbuffersOES>(n, renderbuffers);
}

void glBindRenderbufferOES(GLenum target, GLuint renderbuffer)
{
    forward<&Functions::glBindRenderbufferOES>(target, renderbuffer);
}

void glDeleteRenderbuffersOES(GLsizei n, const GLuint* renderbuffers)
{
    forward<&Functions::glDeleteRenderbuffersOES>(n, renderbuffers);
}

void glRenderbufferStorageOES(GLenum target, GLenum internalformat, GLsizei width, GLsizei height)
{
    forward<&Functions::glRenderbufferStorageOES>(target, internalformat, width, height);
}

void glGetRenderbufferParameterivOES(GLenum target, GLenum pname, GLint* params)
{
    forward<&Functions::glGetRenderbufferParameterivOES>(target, pname, params);
}

void glFramebufferRenderbufferOES(GLenum target, GLenum attachment, GLenum renderbuffertarget,
                                  GLuint renderbuffer)
{
    forward<&Functions::glFramebufferRenderbufferOES>(target, attachment, renderbuffertarget, renderbuffer);
}

GLenum glCheckFramebufferStatusOES(GLenum target)
{
    return forward<&Functions::glCheckFramebufferStatusOES>(target);
}

void glGetFramebufferAttachmentParameterivOES(GLenum target, GLenum attachment, GLenum pname, GLint* params)
{
    forward<&Functions::glGetFramebufferAttachmentParameterivOES>(target, attachment, pname, params);
}
