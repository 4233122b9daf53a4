/*
 * Brings the stored points into world space and boxes them, padding the box by half the larger
 * strip width.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

namespace engine {

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace_) return positions_;
  std::vector<glm::vec3> out;
  out.reserve(positions_.size());
  const glm::mat4& m = transform().localToWorldMatrix();
  for (const glm::vec3& p : positions_) out.emplace_back(m * glm::vec4(p, 1.0f));
  return out;
}

Bounds LineRenderer::worldBounds() const {
  const std::vector<glm::vec3> world = WorldPositions();
  if (world.empty()) return Renderer::worldBounds();
  // The box starts at the first point with no size, so the origin is not pulled in.
  Bounds b{world[0], glm::vec3(0.0f)};
  for (const glm::vec3& p : world) b.Encapsulate(p);
  b.extents += glm::vec3(std::max(startWidth_, endWidth_) * 0.5f);
  return b;
}

} // namespace engine
