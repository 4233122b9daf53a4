#pragma once
// Static access to the running engine's physics, as game code uses it: ray casts (all hits or the nearest), sphere
// casts along a ray (every collider touched, nearest first), overlap tests and the layer-collision matrix.
// Directions need not be unit length; distances are world units; layer masks have one bit per layer
// (Layers::Bit, Layers::GetMask), all layers by default; triggers are included unless QueryTriggers::Ignore.
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Ray.h"

#include <limits>
#include <optional>
#include <vector>

namespace engine {

class Physics {
public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfinity, uint32_t layerMask = Layers::kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::Collide);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            uint32_t layerMask = Layers::kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::Collide);
  // The nearest hit, if any.
  static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance = kInfinity, uint32_t layerMask = Layers::kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::Collide);
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           uint32_t layerMask = Layers::kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider touched by the swept sphere, including those it overlaps at the start (distance 0), nearest
  // first.
  static std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                               float maxDistance = kInfinity, uint32_t layerMask = Layers::kAllLayers,
                                               QueryTriggers triggers = QueryTriggers::Collide);
  static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity,
                                               uint32_t layerMask = Layers::kAllLayers,
                                               QueryTriggers triggers = QueryTriggers::Collide);
  // Colliders overlapping the sphere.
  static std::vector<Ref<Collider>> OverlapSphere(const glm::vec3& center, float radius,
                                                  uint32_t layerMask = Layers::kAllLayers,
                                                  QueryTriggers triggers = QueryTriggers::Collide);

  // Colliders on layers a and b stop (or start again) reporting trigger overlaps with each other.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);
  // Brings every collider in line with its transform now (queries do this themselves).
  static void SyncTransforms();
};

} // namespace engine
