/*
 * Derives a sprite's world box by transforming its flat, centred local rectangle.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

Bounds SpriteRenderer::worldBounds() const {
  const Bounds local{glm::vec3(0.0f), glm::vec3(size_ * 0.5f, 0.0f)};
  return local.Transformed(transform().localToWorldMatrix());
}

} // namespace engine
