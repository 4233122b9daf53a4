#pragma once
// What a ray or sphere cast found: the collider, where it was met and how far along the cast. Casts return hits
// nearest first. A hit holds a Ref, so a kept hit tests its collider before use.
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {

class Collider;

// Whether casts and overlap queries see trigger colliders (they do by default).
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Ref<Collider> collider;
  // The point on the collider's surface (world units). For a sphere cast that overlaps the collider at its start:
  // the point of the collider nearest to the start.
  glm::vec3 point{0.0f};
  // The surface normal at point, facing the caster; -direction for a sphere cast that overlaps at its start.
  glm::vec3 normal{0.0f};
  // How far the ray (or the swept sphere's centre) travelled to reach the collider; 0 for an overlap at the start.
  float distance = 0.0f;
};

} // namespace engine
