/*
 * Makes an OpenGL context through EGL without any window surface, and a framebuffer of
 * renderbuffers to draw into instead. Create goes from display to API, config and context, makes
 * the context current and only then calls Resize, whose GL calls depend on it. A step that fails
 * leaves its reason in error_ and returns false.
 */
#include "render/OffscreenContext.h"

#include <epoxy/egl.h>

namespace render {
namespace {
// Contexts made and not yet destroyed: they share the one EGL display, which is terminated with the last of them.
int live = 0;
} // namespace

OffscreenContext::~OffscreenContext() {
  if (!context_) return;
  auto display = static_cast<EGLDisplay>(display_);
  const EGLContext previous = eglGetCurrentContext();
  // The framebuffer and renderbuffers belong to this context, so it must be current while they are
  // deleted. Afterwards the caller's context is put back, or none if there was none or it was this
  // one.
  if (previous != context_) MakeCurrent();
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (previous != context_ && previous != EGL_NO_CONTEXT)
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, previous);
  else
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display, static_cast<EGLContext>(context_));
  if (--live == 0) eglTerminate(display);
}

bool OffscreenContext::MakeCurrent() {
  return context_ && eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                                    static_cast<EGLContext>(context_));
}

bool OffscreenContext::Create(int width, int height, Api api) {
  const bool es = api == Api::ES3;
  EGLDisplay display = EGL_NO_DISPLAY;
  // Surfaceless first: it needs no X server at all.
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless") &&
      epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base"))
    display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  // The default display is tried both when there is no surfaceless platform and when its display
  // does not initialize.
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
      error_ = "no EGL display";
      return false;
    }
  }
  display_ = display;
  // eglCreateContext makes a context for the API bound here, so this has to come before it.
  if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
    error_ = es ? "EGL offers no OpenGL ES" : "EGL offers no desktop OpenGL";
    return false;
  }
  const EGLint renderable = es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT;
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, renderable, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
    // Drops the pbuffer demand; EGL then applies its default surface type, window. If that finds
    // nothing too, a null config goes to eglCreateContext, which succeeds only where EGL supports
    // contexts without a config.
    const EGLint any[] = {EGL_RENDERABLE_TYPE, renderable, EGL_NONE};
    if (!eglChooseConfig(display, any, &config, 1, &count) || count == 0) config = nullptr;
  }
  const EGLint desktopAttribs[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttribs : desktopAttribs);
  if (context == EGL_NO_CONTEXT) {
    error_ = es ? "no OpenGL ES 3.0 context from EGL" : "no OpenGL 3.3 core context from EGL";
    return false;
  }
  context_ = context;
  // Counted as soon as the context exists, so the destructor's decrement balances even when making
  // it current fails below.
  ++live;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    error_ = "the EGL context cannot be made current without a surface";
    return false;
  }
  Resize(width, height);
  return true;
}

// Needs this context current. Sizes below 1 become 1, so 0x0 gives a 1x1 target. The GL names are
// kept while the storage is replaced, which loses the old image, and the framebuffer is left bound
// for drawing and reading.
void OffscreenContext::Resize(int width, int height) {
  width_ = width < 1 ? 1 : width;
  height_ = height < 1 ? 1 : height;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // One renderbuffer holds 24 bits of depth and 8 of stencil, hence the combined attachment point
  // below.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

} // namespace render
