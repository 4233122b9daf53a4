#pragma once
// Colliders: the sphere and box shapes that put an object into the physics world. A trigger reports the colliders
// that overlap it: after every fixed step, OnTriggerEnter / OnTriggerStay / OnTriggerExit reach the enabled
// behaviours of both objects (each gets the other's collider). Every collider, trigger or not, is found by ray and
// sphere casts. Colliders never push each other apart: the game needs overlaps and casts, not collision response.
//
// A collider is in the world while it is enabled and its object is active in the hierarchy. It follows its
// transform (position, rotation and lossy scale) before each step and each query; its layer is its object's layer
// (a layer outside 0..31 counts as Default). Taking a collider out of the world (disabling it, deactivating its
// object) ends its overlaps: the other sides get OnTriggerExit at the next step. When the collider is destroyed
// the exits come as it goes, at the end of the frame, while it can still be looked at.
//
// Two colliders of the same object, or of the same rigid body (see Rigidbody), never report each other. Overlaps are
// only looked for where they could be heard: at least one of the two objects has a behaviour with trigger hooks of
// its own (Object::hearsTriggers), and the layer-collision matrix lets their layers meet. A listener added later
// hears the pairs it is in from the next step (as enters, unless the other side was already listening).
#include "engine/core/Object.h"
#include "engine/physics/Geometry.h"
#include "engine/render/Bounds.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct PhysicsWorldImpl;
} // namespace detail

enum class ColliderShape { Sphere, Box };

class Collider : public Component {
public:
  ~Collider() override;

  ColliderShape shape() const { return shape_; }
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  bool enabled() const { return enabled_; }
  // A disabled collider leaves the world (its overlaps end at the next step) and returns when enabled again.
  void SetEnabled(bool enabled);
  int layer() const { return object().layer(); }
  // In the physics world now: enabled, object active in the hierarchy, not destroyed.
  bool isInWorld() const { return slot_ >= 0; }

  // The point of the collider nearest to worldPoint, from its transform as it is now; the point itself when inside.
  glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const;
  // The world-space box around the collider, from its transform as it is now.
  Bounds bounds() const;
  // The rigid body the collider moves with: the first Rigidbody on its object or an ancestor, or nullptr.
  Rigidbody* attachedRigidbody() const;

protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}
  // The shape's own settings changed: the world rebuilds its copy at the next step or query.
  void ShapeChanged();

private:
  friend struct detail::PhysicsWorldImpl;
  void OnActiveChanged(bool active) override;
  void OnDetach() override;
  void Refresh(bool goingAway);

  ColliderShape shape_;
  bool isTrigger_ = false;
  bool enabled_ = true;
  Ref<PhysicsWorld> world_; // the world it was last in (it may still owe exits there)
  int slot_ = -1;           // index in the world's collider table while in the world
};

class SphereCollider final : public Collider {
public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}

  // The centre in the object's local space.
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  // The radius in local units; the world radius is radius × the largest absolute component of the lossy scale.
  // A negative or non-finite radius is logged and ignored.
  float radius() const { return radius_; }
  void SetRadius(float radius);

  // The sphere in world space now.
  geometry::Sphere worldSphere() const;

private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
public:
  BoxCollider() : Collider(ColliderShape::Box) {}

  // The centre in the object's local space.
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  // The full size in local units along the object's axes; scaled by the absolute lossy scale in the world.
  // Negative or non-finite components are logged and the size is left as it was.
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);

  // The oriented box in world space now.
  geometry::Box worldBox() const;

private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

} // namespace engine
