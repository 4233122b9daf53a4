#pragma once
// Draws the running engine's scene with OpenGL 3.3 core: every enabled camera in depth order, into its viewport and
// target, with its clear flags and culling layers; opaque meshes front to back, then the blended things (rings,
// particles, sprites, lines, the halos that shaders ask for, the glows of point lights) back to front; then, for UI
// cameras, the UI kit's widgets on top. Shaders are files of the assets' shaders folder; what the renderer does
// beyond binding their parameters (a halo, culling, the background) they say themselves (see ShaderLibrary.h). Meshes
// and textures get GPU copies that follow their version(). To keep the draw calls few on a software renderer:
// objects of one mesh whose shader says @instanced and whose textures and shared parameters agree are drawn in one
// call (opaque ones in any order, blended ones when they follow one another back to front); a mesh's coarser
// stand-ins are drawn while it is small on screen; added glows, particles and sprites are grouped by batch where
// their order cannot show; and the background is pictured once per viewport size and colour and copied in each
// frame (its stars hold still). The engine's matrices are left-handed with y up; its clip
// space already matches OpenGL's, so only the winding of front faces differs (clockwise seen from the front), and that
// is set here. In the browser the same calls go to WebGL2 (OpenGL ES 3.0).
//
// Each camera's frame is planned first by a DrawList (what it sees, in what order, in which calls and batches; no
// OpenGL there), then submitted here: this class is the GL backend, which owns the GPU's copies and only binds and
// draws what the plan says.
//
// The renderer needs a current context on the calling thread for every call, and must be destroyed while the
// context still exists.
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Screen.h"
#include "render/GL.h"

#include <filesystem>
#include <memory>

namespace engine {
class Camera;
class Texture;
} // namespace engine

namespace render {

struct ShaderSource;

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
  int cameras = 0;
  int culled = 0; // renderers left out because they lay outside a camera's view
};

struct RendererOptions {
  std::filesystem::path shaderDir; // empty: the shaders folder of the game's assets
  // The background shader (the one that says @background) behind dark solid-colour clears of the screen's first
  // camera too, not only behind sky clears: the title's and the editor's faint stars.
  bool starField = true;
};

class Renderer {
public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Checks the context (OpenGL 3.3 or later; in the browser WebGL2) and builds the basic shaders. False, with a log
  // line saying why, when drawing is impossible. The pictures are whatever the shared texture library holds; filling it
  // is the game's.
  bool Init(const RendererOptions& options = {});
  // Draws one frame of every camera into `framebuffer` (0: the window's) of width x height pixels.
  void Render(int width, int height, GLuint framebuffer = 0);
  const FrameStats& stats() const { return stats_; }

  // Reads pixels of the framebuffer last drawn: (x, y) is the bottom-left corner; the rect is clipped to it.
  engine::Image ReadPixels(int x, int y, int width, int height) const;
  engine::Image ReadScreen() const { return ReadPixels(0, 0, width_, height_); }
  // Copies a rect of the last frame (screen pixels, origin bottom-left) into a texture's pixels, resizing it: the
  // photo of a system. False when the rect is empty after clipping.
  bool ReadScreenIntoTexture(engine::Texture& texture, engine::ScreenRect rect) const;

  int width() const { return width_; }
  int height() const { return height_; }

  // The renderer's one program of its own, beside the shader files': it copies the picture of the background onto a
  // multisampled screen. Public for the tools that check every program (tools/shaders).
  static ShaderSource BackdropCopySource();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
  int width_ = 0, height_ = 0;
  GLuint framebuffer_ = 0;
};

} // namespace render
