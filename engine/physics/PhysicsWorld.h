#pragma once
// The physics world of one engine, with Bullet behind this header: it holds the colliders that are in the world and
// the rigid bodies, runs the fixed step (bodies move, colliders follow their transforms, trigger overlaps are
// diffed into enter / stay / exit on both objects' behaviours) and answers ray, sphere and overlap queries. The
// Engine owns one and steps it after FixedUpdate; game code reaches it through the static façade Physics.
//
// Trigger callbacks run inside Step. They may move, deactivate or destroy anything, including the colliders of the
// pair being reported: the events of one step are decided before the first callback and each is skipped once a
// side is gone.
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
namespace detail {
struct PhysicsWorldImpl;
} // namespace detail

class PhysicsWorld : public Trackable {
public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step of dt seconds: rigid bodies move their transforms, every collider follows its transform, then
  // the trigger pairs are compared with the previous step's and OnTriggerEnter / Stay / Exit are delivered.
  void Step(float dt);
  // Brings the colliders in line with their transforms now (steps and queries do this themselves; cheap for
  // colliders whose transform did not change).
  void SyncTransforms();

  // Every collider met by the ray within maxDistance, nearest first. A ray starting inside a collider does not hit
  // it. direction need not be unit length; a zero direction finds nothing.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     uint32_t layerMask, QueryTriggers triggers);
  // Every collider touched by a sphere of the given radius swept along the ray, nearest first; colliders that
  // overlap the sphere at the start come first with distance 0.
  std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                        float maxDistance, uint32_t layerMask, QueryTriggers triggers);
  // Every collider overlapping the sphere, in the order they joined the world.
  std::vector<Ref<Collider>> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                           QueryTriggers triggers);

  // The layer-collision matrix: pairs of ignored layers never report trigger overlaps. Layers 0..31.
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // Acceleration of bodies that use gravity, world units per s² ((0, -9.81, 0) by default).
  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& g);

  size_t colliderCount() const;
  size_t bodyCount() const;
  // Trigger pairs found overlapping at the last step (only pairs someone listens to are looked for).
  size_t triggerPairCount() const;

private:
  friend class Collider;
  friend class Rigidbody;
  // Membership, for colliders and bodies. A collider leaving with exitsNow (it is being destroyed) has its trigger
  // exits delivered at once; otherwise they come at the next step.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c, bool exitsNow);
  void TriggerChanged(Collider& c);
  void ShapeChanged(Collider& c);
  // Delivers, now, the exits still owed for a collider that is about to be deleted.
  void FlushExits(Collider& c);
  // The collider's memory goes without the usual hooks: drop every trace, call nothing.
  void Forget(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);

  std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

} // namespace engine
