#pragma once
// A half-line in world space: where a touch on the screen points into the scene (a camera's ScreenPointToRay),
// handed to physics ray casts to find what was touched.
#include <glm/glm.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length

  Ray() = default;
  // A zero direction keeps +z rather than turning into NaN.
  Ray(const glm::vec3& o, const glm::vec3& d) : origin(o) {
    const float len = glm::length(d);
    if (len > 1e-20f) direction = d / len;
  }
  // The point at distance t (world units) along the ray.
  glm::vec3 GetPoint(float t) const { return origin + direction * t; }
};

} // namespace engine
