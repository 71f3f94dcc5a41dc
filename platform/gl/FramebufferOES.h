/// \file The OES framebuffer-object functions under their GL names, resolved through EGL.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

// libGLESv1_CM does not export the extension's functions; these forward to the ones that
// eglGetProcAddress gives. Until the first context has been created they do nothing (and the
// status query answers 0), as GL calls without a current context do.
void glGenFramebuffersOES(GLsizei n, GLuint* framebuffers);
void glBindFramebufferOES(GLenum target, GLuint framebuffer);
void glDeleteFramebuffersOES(GLsizei n, const GLuint* framebuffers);
void glGenRenderbuffersOES(GLsizei n, GLuint* renderbuffers);
void glBindRenderbufferOES(GLenum target, GLuint renderbuffer);
void glDeleteRenderbuffersOES(GLsizei n, const GLuint* renderbuffers);
void glRenderbufferStorageOES(GLenum target, GLenum internalformat, GLsizei width, GLsizei height);
void glGetRenderbufferParameterivOES(GLenum target, GLenum pname, GLint* params);
void glFramebufferRenderbufferOES(GLenum target, GLenum attachment, GLenum renderbuffertarget,
                                  GLuint renderbuffer);
GLenum glCheckFramebufferStatusOES(GLenum target);
void glGetFramebufferAttachmentParameterivOES(GLenum target, GLenum attachment, GLenum pname, GLint* params);

namespace gl {

/// Resolves the functions above; EAGLContext calls it before it hands out its first context.
/// Answers the name of a function that EGL cannot give, or nullptr when it has them all.
const char* resolveFramebufferFunctions();

/// Where the current context keeps the framebuffer binding made through glBindFramebufferOES, so
/// that binding it again is skipped; nullptr (no context current) tracks nothing. EAGLContext
/// points it at the context it makes current.
void trackFramebufferBinding(GLuint* binding);

} // namespace gl
