#pragma once
// An axis-aligned box in world units: the extent of a mesh or a renderer, used by the renderer to cull what lies
// outside a camera's view and to sort blended objects. Kept as centre and half-size, like the meshes report it.
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f}; // half the size on each axis, never negative

  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return {(min + max) * 0.5f, glm::max((max - min) * 0.5f, glm::vec3(0.0f))};
  }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  bool Contains(const glm::vec3& p) const {
    const glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  // Grows the box to take in the point.
  void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  // The box that holds this box after the matrix (corners transformed; exact for rotations and scales).
  Bounds Transformed(const glm::mat4& m) const {
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    const glm::mat3 a = glm::mat3(m);
    // Each world axis extent is the sum of the absolute contributions of the local extents.
    const glm::vec3 e = glm::abs(a[0]) * extents.x + glm::abs(a[1]) * extents.y + glm::abs(a[2]) * extents.z;
    return {c, e};
  }
};

} // namespace engine
