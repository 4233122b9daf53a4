/*
 * Forwards the static physics calls to the running engine's physics world, which holds the
 * colliders, the layer matrix and gravity. No state is kept here: the world is looked up on each
 * call. The Ray overloads only unpack origin and direction.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
PhysicsWorld& World() { return Engine::Get().physics(); }
} // namespace

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggers triggers) {
  return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggers triggers) {
  return World().RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           uint32_t layerMask, QueryTriggers triggers) {
  // Gathers all hits and keeps the first, so it costs as much as RaycastAll. The world sorts by
  // distance, with ties going to the collider that joined earlier: hits at 5 and 2 give the one at
  // 2.
  auto hits = World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
  // A zero-length direction or a negative distance also ends here.
  if (hits.empty()) return std::nullopt;
  return std::move(hits.front());
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                           QueryTriggers triggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

// A negative or non-finite radius finds nothing; zero is accepted.
std::vector<RaycastHit> Physics::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                               float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  return World().SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                                               QueryTriggers triggers) {
  return World().SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers);
}

// Results follow the order in which colliders joined the world, not distance.
std::vector<Ref<Collider>> Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                  QueryTriggers triggers) {
  return World().OverlapSphere(center, radius, layerMask, triggers);
}

// Sets both directions of the pair, so argument order does not matter; an out-of-range layer is
// logged and changes nothing.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
// An out-of-range layer gives false, as for layers that do meet.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }
glm::vec3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const glm::vec3& g) { World().SetGravity(g); }
void Physics::SyncTransforms() { World().SyncTransforms(); }

} // namespace engine
