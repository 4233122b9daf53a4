#pragma once
// An OpenGL 3.3 core context without a window, through EGL (Mesa's surfaceless platform, or the default display),
// drawing into a framebuffer of its own: for the rendered tests and the benchmark, which need pictures but no
// window. The host uses its SDL window instead. It can be an OpenGL ES 3.0 context instead, what the browser's WebGL2
// is, so that the tests draw the browser's way on the desktop. Several may live at once; each is current to the
// thread that made it current last.
#include "render/GL.h"

#include <string>

namespace render {

class OffscreenContext {
public:
  OffscreenContext() = default;
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  enum class Api { DesktopCore, ES3 };
  // Makes the context current with a width x height colour and depth framebuffer. False with error() set when no
  // EGL display or no OpenGL 3.3 core (OpenGL ES 3.0) context is available.
  bool Create(int width, int height, Api api = Api::DesktopCore);
  // Makes it the current context again (another was made current since).
  bool MakeCurrent();
  // Resizes the framebuffer (the window changed shape).
  void Resize(int width, int height);
  GLuint framebuffer() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& error() const { return error_; }

private:
  void* display_ = nullptr;
  void* context_ = nullptr;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  std::string error_;
};

} // namespace render
