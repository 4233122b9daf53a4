#pragma once
// The OpenGL context the renderer draws with, for the host that makes one: what to ask the window system for, and
// whether the context it got will do. The desktop asks for OpenGL 3.3 core, the browser for OpenGL ES 3.0 (WebGL2);
// the renderer also draws on an OpenGL ES 3.0 context on the desktop (the tests draw the browser's way on Mesa's).
// Header only, so a host built without the renderer can still open its window.
#include "render/GL.h"

#include <fmt/format.h>

#include <string>

namespace render {

struct ContextRequest {
  int major = 3, minor = 3;
  bool es = false; // OpenGL ES (WebGL in the browser) rather than a desktop core profile
};

// What a host's window should ask for on this target.
inline ContextRequest NeededContext() {
#ifdef __EMSCRIPTEN__
  return {3, 0, true};
#else
  return {3, 3, false};
#endif
}

// The calling thread's current context, as the renderer sees it.
struct ContextKind {
  int major = 0, minor = 0;
  bool es = false;
  // Whether the renderer draws with it: OpenGL 3.3 core or later, or OpenGL ES 3.0 or later.
  bool usable() const { return es ? major >= 3 : major * 10 + minor >= 33; }
  // "OpenGL 4.5", "OpenGL ES 3.0" (WebGL2 in the browser).
  std::string name() const { return fmt::format("{} {}.{}", es ? "OpenGL ES" : "OpenGL", major, minor); }
};

inline ContextKind CurrentContext() {
  ContextKind kind;
#ifdef __EMSCRIPTEN__
  // A WebGL 1 context has no GL_MAJOR_VERSION: the query fails and leaves 0 (2.0 is what it offers).
  kind.es = true;
  glGetIntegerv(GL_MAJOR_VERSION, &kind.major);
  glGetIntegerv(GL_MINOR_VERSION, &kind.minor);
  if (kind.major < 3) kind = {2, 0, true};
#else
  const int version = epoxy_gl_version();
  kind.es = epoxy_is_desktop_gl() == 0;
  kind.major = version / 10;
  kind.minor = version % 10;
#endif
  return kind;
}

} // namespace render
