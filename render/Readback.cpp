/*
 * Gives the engine a callback that checks each requested rect against the last frame's size and
 * copies its pixels.
 */
#include "render/Readback.h"

#include "engine/platform/ScreenReadback.h"
#include "render/Renderer.h"

#include <fmt/format.h>

namespace render {

void AnswerScreenReadbacks(const Renderer& renderer) {
  if (engine::ScreenReadback::waiting() == 0) return;
  engine::ScreenReadback::Answer([&renderer](int x, int y, int w, int h, engine::Image& out, std::string& error) {
    if (renderer.width() <= 0 || renderer.height() <= 0) {
      error = "the renderer has not drawn a frame yet";
      return false;
    }
    if (x < 0 || y < 0 || x + w > renderer.width() || y + h > renderer.height()) {
      // The window changed size since the request was made.
      error = fmt::format("the rect lies outside the {}x{} frame drawn", renderer.width(), renderer.height());
      return false;
    }
    // ReadPixels clips to the frame, but the check above means that nothing is cut and the picture
    // has the size requested.
    out = renderer.ReadPixels(x, y, w, h);
    return !out.empty();
  });
}

} // namespace render
