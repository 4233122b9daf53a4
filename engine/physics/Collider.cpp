/*
 * Moves colliders into and out of the physics world and turns their local shapes into world-space
 * ones. Changes to the enabled flag or to activation go through Refresh, which compares the wanted
 * state with the actual one; detaching and destruction clear what is left. Setters store the new
 * value first and then tell the world, but only while the collider is in it. The shape functions
 * work from the current transform and need no world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Destroy marks only the root of a destroyed subtree before deactivating it.
bool BeingDestroyed(const Component& c) {
  if (c.isPendingDestroy()) return true;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (t->object().isDestroyed()) return true;
  return false;
}
} // namespace

// world_ stays set after the collider leaves, so pairs still kept from the last step are dropped
// here too, with no exits delivered.
Collider::~Collider() {
  if (PhysicsWorld* w = world_.get()) w->Forget(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (PhysicsWorld* w = world_.get(); w && isInWorld()) w->TriggerChanged(*this);
}

void Collider::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Refresh(false);
}

void Collider::ShapeChanged() {
  if (PhysicsWorld* w = world_.get(); w && isInWorld()) w->ShapeChanged(*this);
}

void Collider::OnActiveChanged(bool active) { Refresh(!active && BeingDestroyed(*this)); }

void Collider::OnDetach() {
  PhysicsWorld* w = world_.get();
  if (!w) return;
  // Passing false delivers nothing yet. FlushExits runs either way, because a collider disabled
  // earlier has no slot but may still owe exits.
  if (isInWorld()) w->RemoveCollider(*this, false);
  w->FlushExits(*this);
}

void Collider::Refresh(bool goingAway) {
  const bool wanted = enabled_ && !goingAway && !isPendingDestroy() && object().activeInHierarchy();
  // Acts only when wanted and actual membership differ, so repeated calls neither add nor remove
  // twice.
  if (wanted && !isInWorld()) {
    Engine* e = Engine::TryGet();
    if (!e) return;
    world_ = Ref<PhysicsWorld>(&e->physics());
    world_->AddCollider(*this);
  } else if (!wanted && isInWorld()) {
    if (PhysicsWorld* w = world_.get()) w->RemoveCollider(*this, goingAway);
  }
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& worldPoint) const {
  // The casts rely on shape_, which the sphere and box constructors set to match their class.
  if (shape_ == ColliderShape::Sphere)
    return geometry::ClosestPoint(static_cast<const SphereCollider*>(this)->worldSphere(), worldPoint);
  return geometry::ClosestPoint(static_cast<const BoxCollider*>(this)->worldBox(), worldPoint);
}

Bounds Collider::bounds() const {
  if (shape_ == ColliderShape::Sphere)
    return geometry::BoundsOf(static_cast<const SphereCollider*>(this)->worldSphere());
  return geometry::BoundsOf(static_cast<const BoxCollider*>(this)->worldBox());
}

Rigidbody* Collider::attachedRigidbody() const { return object().GetComponentInParent<Rigidbody>(); }

void SphereCollider::SetCenter(const glm::vec3& center) {
  if (!Finite(center)) {
    Log::Warning("sphere collider on \"{}\": centre is not finite; kept", object().name());
    return;
  }
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  // The negated comparison also rejects NaN; a radius of zero is accepted.
  if (!(radius >= 0.0f) || !std::isfinite(radius)) {
    Log::Warning("sphere collider on \"{}\": radius {} is not a length; kept {}", object().name(), radius, radius_);
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

geometry::Sphere SphereCollider::worldSphere() const {
  const Transform& t = transform();
  const glm::vec3 s = glm::abs(t.lossyScale());
  // Radius 0.5 under scale (1, -3, 2) becomes 0.5 × 3 = 1.5.
  return {t.TransformPoint(center_), radius_ * std::max({s.x, s.y, s.z})};
}

void BoxCollider::SetCenter(const glm::vec3& center) {
  if (!Finite(center)) {
    Log::Warning("box collider on \"{}\": centre is not finite; kept", object().name());
    return;
  }
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  if (!Finite(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
    Log::Warning("box collider on \"{}\": size ({}, {}, {}) is not a size; kept", object().name(), size.x, size.y,
                 size.z);
    return;
  }
  size_ = size;
  ShapeChanged();
}

geometry::Box BoxCollider::worldBox() const {
  const Transform& t = transform();
  // Size (2, 4, 1) under scale (1, -1, 3) gives half extents (1, 2, 1.5).
  return geometry::Box::Make(t.TransformPoint(center_), t.rotation(), 0.5f * size_ * glm::abs(t.lossyScale()));
}

} // namespace engine
