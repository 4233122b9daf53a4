/*
 * Starts the renderer on the first request and keeps it, or the reason it failed, in one static
 * state for later tests. SetUp hooks it to the test engine's onRender, so Draw gets a picture by
 * running engine frames and reading the last one back, and Mean averages that picture's bytes for
 * the pixel checks.
 */
#include "render/support/RenderFixture.h"

#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "game/content/GameTextures.h"

#include <algorithm>
#include <memory>

namespace rendertest {
namespace {
// Members are destroyed in reverse order, so the renderer goes while its context still exists.
struct Shared {
  std::unique_ptr<render::OffscreenContext> context;
  std::unique_ptr<render::Renderer> renderer;
  std::string error;
  bool tried = false;
};
Shared& State() {
  static Shared s;
  return s;
}
} // namespace

render::Renderer* SharedRenderer(std::string* error) {
  Shared& s = State();
  if (!s.tried) {
    // Set before the attempt, so a failed start is not repeated: later calls return null with the
    // same error.
    s.tried = true;
    s.context = std::make_unique<render::OffscreenContext>();
    if (!s.context->Create(640, 360)) {
      s.error = s.context->error();
    } else {
      auto r = std::make_unique<render::Renderer>();
      render::RendererOptions options;
      options.shaderDir = std::string(ORBALUNE_SOURCE_DIR) + "/assets/shaders";
      if (r->Init(options)) {
        s.renderer = std::move(r);
        // The game's pictures, as the game starts them (it registers the game's sprites too).
        game::GenerateTextures(engine::TextureLibrary::Shared(), 1);
      } else {
        s.error = "the renderer did not start";
      }
    }
  }
  if (error) *error = s.error;
  return s.renderer.get();
}

render::OffscreenContext* SharedContext() { return State().context.get(); }

glm::vec3 Pixel(const engine::Image& image, int x, int y) { return Mean(image, x, y, 1, 1); }

glm::vec3 Mean(const engine::Image& image, int x, int y, int w, int h) {
  // The far edges are exclusive. On a 1280 px wide image, x = 1270 with w = 20 averages columns
  // 1270 to 1279; a rect wholly outside counts no pixels and gives black.
  const int x0 = std::clamp(x, 0, image.width), x1 = std::clamp(x + w, 0, image.width);
  const int y0 = std::clamp(y, 0, image.height), y1 = std::clamp(y + h, 0, image.height);
  glm::dvec3 sum(0.0);
  int n = 0;
  for (int yy = y0; yy < y1; ++yy)
    for (int xx = x0; xx < x1; ++xx) {
      const size_t i = (static_cast<size_t>(yy) * static_cast<size_t>(image.width) + static_cast<size_t>(xx)) * 4u;
      sum += glm::dvec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
      ++n;
    }
  return n ? glm::vec3(sum / (255.0 * n)) : glm::vec3(0.0f);
}

// The weights add up to 1, so white gives 1.
float Luma(const glm::vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

void Keep(const engine::Image& image, const std::string& name) {
  engine::ImageCodec::Save(std::string(ORBALUNE_BINARY_DIR) + "/render-" + name + ".png", image);
}

void RenderTest::SetUp() {
  std::string error;
  renderer = SharedRenderer(&error);
  // Returns before onRender is set, and GoogleTest then skips the test body, so Draw never meets a
  // null renderer.
  if (!renderer) GTEST_FAIL() << "no OpenGL 3.3 core context: " << error;
  engine.onRender = [this] {
    render::OffscreenContext* c = SharedContext();
    renderer->Render(c->width(), c->height(), c->framebuffer());
  };
}

engine::Image RenderTest::Draw(int width, int height, int frames) {
  engine::Screen::SetSize(width, height);
  // The engine's screen and the framebuffer must have the same size, since onRender takes its size
  // from the context.
  SharedContext()->Resize(width, height);
  for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
  return renderer->ReadScreen();
}

} // namespace rendertest
