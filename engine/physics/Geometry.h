#pragma once
// Exact tests on the two collider shapes of the game, spheres and oriented boxes, in world space: overlaps, the
// closest point on a shape, and rays and swept spheres against a shape. The physics world lets Bullet's broadphase
// find the candidates and these functions decide; they are plain glm math so tests can check them directly.
// Distances are world units; directions passed in must be unit length.
#include "engine/render/Bounds.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace engine::geometry {

struct Sphere {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};

// An oriented box: its centre, its rotation (the columns of axes are its own unit axes in world space) and half its
// size along each of them.
struct Box {
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};
  glm::vec3 halfExtents{0.0f};

  static Box Make(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents) {
    return {center, glm::mat3_cast(rotation), halfExtents};
  }
};

// Where a ray or a swept sphere meets a shape: how far along the direction, the point on the shape's surface and
// the surface normal there (pointing out of the shape, towards the caster).
struct CastHit {
  float distance = 0.0f;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

Bounds BoundsOf(const Sphere& s);
Bounds BoundsOf(const Box& b);

// The point of the shape nearest to p; p itself when p is inside.
glm::vec3 ClosestPoint(const Sphere& s, const glm::vec3& p);
glm::vec3 ClosestPoint(const Box& b, const glm::vec3& p);

// Overlap with some depth: shapes that only touch do not overlap.
bool Overlaps(const Sphere& a, const Sphere& b);
bool Overlaps(const Sphere& s, const Box& b);

// A ray from origin along the unit direction dir, up to maxDistance. A ray that starts inside the shape does not
// hit it (it only meets the shape from outside).
std::optional<CastHit> Raycast(const Sphere& s, const glm::vec3& origin, const glm::vec3& dir, float maxDistance);
std::optional<CastHit> Raycast(const Box& b, const glm::vec3& origin, const glm::vec3& dir, float maxDistance);

// A sphere of the given radius swept from origin along dir for maxDistance. When it overlaps the shape already at
// the start the hit has distance 0, the normal -dir and, as its point, the point of the shape nearest the start.
std::optional<CastHit> SphereCast(const Sphere& s, const glm::vec3& origin, float radius, const glm::vec3& dir,
                                  float maxDistance);
std::optional<CastHit> SphereCast(const Box& b, const glm::vec3& origin, float radius, const glm::vec3& dir,
                                  float maxDistance);

} // namespace engine::geometry
