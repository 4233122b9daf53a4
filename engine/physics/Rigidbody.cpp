/*
 * Gathers what game code asks of a body and turns it into motion one step at a time. Forces add up
 * in four pending sums until Integrate takes them, updates both velocities and writes the result
 * straight to the Transform. Membership in the physics world follows the active state, and the
 * setters log and refuse values that would spoil the arithmetic.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

Rigidbody::~Rigidbody() {
  if (PhysicsWorld* w = world_.get()) w->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
  // The negated comparison also refuses NaN, which compares false with everything. Integrate
  // divides by mass_, so zero must not get in.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::Warning("rigid body on \"{}\": mass {} is not positive; kept {}", object().name(), mass, mass_);
    return;
  }
  mass_ = mass;
}

void Rigidbody::SetDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) {
    Log::Warning("rigid body on \"{}\": drag {} is not allowed; kept {}", object().name(), drag, drag_);
    return;
  }
  drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) {
    Log::Warning("rigid body on \"{}\": angular drag {} is not allowed; kept {}", object().name(), drag, angularDrag_);
    return;
  }
  angularDrag_ = drag;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (!Finite(v)) {
    Log::Warning("rigid body on \"{}\": velocity is not finite; kept", object().name());
    return;
  }
  velocity_ = v;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& degreesPerSecond) {
  if (!Finite(degreesPerSecond)) {
    Log::Warning("rigid body on \"{}\": angular velocity is not finite; kept", object().name());
    return;
  }
  angularVelocity_ = degreesPerSecond;
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  const auto bits = static_cast<uint32_t>(constraints_);
  const auto rot = static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
  // Only the rotation bits change; frozen position axes stay as they were.
  constraints_ = static_cast<RigidbodyConstraints>(freeze ? (bits | rot) : (bits & ~rot));
}

glm::vec3 Rigidbody::linearFactor() const {
  return {HasAny(constraints_, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          HasAny(constraints_, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          HasAny(constraints_, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (!Finite(force)) {
    Log::Warning("rigid body on \"{}\": force is not finite; ignored", object().name());
    return;
  }
  // Integrate scales the first two sums by dt and the last two not; Force and Impulse are also
  // divided by the mass.
  switch (mode) {
  case ForceMode::Force:
    pendingForce_ += force;
    break;
  case ForceMode::Acceleration:
    pendingAcceleration_ += force;
    break;
  case ForceMode::Impulse:
    pendingImpulse_ += force;
    break;
  case ForceMode::VelocityChange:
    pendingVelocity_ += force;
    break;
  }
}

void Rigidbody::OnActiveChanged(bool active) {
  // Testing world_ keeps a repeated activation from adding the body twice.
  if (active && !world_) {
    if (Engine* e = Engine::TryGet()) {
      world_ = Ref<PhysicsWorld>(&e->physics());
      world_->AddBody(*this);
    }
  } else if (!active) {
    if (PhysicsWorld* w = world_.get()) w->RemoveBody(*this);
    world_.reset();
  }
}

void Rigidbody::OnDetach() {
  if (PhysicsWorld* w = world_.get()) w->RemoveBody(*this);
  world_.reset();
}

void Rigidbody::Integrate(float dt, const glm::vec3& gravity) {
  const glm::vec3 impulse = pendingImpulse_, force = pendingForce_, accel = pendingAcceleration_,
                  change = pendingVelocity_;
  // Cleared before the kinematic return, so forces put on a kinematic body are dropped instead of
  // bursting out once it turns dynamic.
  pendingImpulse_ = pendingForce_ = pendingAcceleration_ = pendingVelocity_ = glm::vec3(0.0f);
  if (isKinematic_) return;

  // With mass 2 and dt 0.02, a force of 10 adds 0.1 to the velocity, an impulse of 10 adds 5.
  glm::vec3 v =
      velocity_ + impulse / mass_ + change + (force / mass_ + accel + (useGravity_ ? gravity : glm::vec3(0.0f))) * dt;
  // This factor stays positive however large the drag, so damping cannot reverse the motion; drag
  // 5 at dt 0.02 gives 1 / 1.1, about 0.91.
  v *= 1.0f / (1.0f + drag_ * dt);
  // A frozen axis loses its stored velocity, so nothing resumes when it is released.
  v *= linearFactor();
  velocity_ = v;

  const glm::vec3 angularFactor(HasAny(constraints_, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                HasAny(constraints_, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                HasAny(constraints_, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
  glm::vec3 w = angularVelocity_ * (1.0f / (1.0f + angularDrag_ * dt)) * angularFactor;
  angularVelocity_ = w;

  Transform& t = transform();
  if (v != glm::vec3(0.0f)) t.SetPosition(t.position() + v * dt);
  const glm::vec3 turn = glm::radians(w) * dt;
  const float angle = glm::length(turn);
  // The test avoids dividing by a zero angle. Multiplying on the left applies the turn after the
  // current rotation, about axes that don't turn with the body.
  if (angle > 0.0f) t.SetRotation(glm::angleAxis(angle, turn / angle) * t.rotation());
}

} // namespace engine
