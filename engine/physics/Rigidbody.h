#pragma once
// A moving body, such as the player's solar system in the arcade: at every fixed step it integrates its velocity
// (world units per second) from the forces and impulses it was given, damps it by drag, and moves its object's
// transform; the colliders on the object and its children ride along as one body (they never report each other).
// Bodies pass through other colliders: the game needs trigger overlaps, not collision response.
//
// Forces and impulses given during a frame are applied at the next fixed step, so velocity() reads the old value
// until then. Gravity is off by default (the game plays in space). A kinematic body ignores forces and does not
// move by itself; the game moves its transform. Constraints keep chosen axes still: FreezePositionY keeps the body
// in its horizontal plane, FreezeRotation keeps it from turning.
#include "engine/core/Object.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class PhysicsWorld;
namespace detail {
struct PhysicsWorldImpl;
} // namespace detail

enum class ForceMode {
  Force,          // mass × length / s², applied over the step: dv = F / mass × dt
  Acceleration,   // length / s², over the step: dv = a × dt
  Impulse,        // a change of momentum at once: dv = J / mass
  VelocityChange, // dv = v at once
};

enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

class Rigidbody final : public Component {
public:
  Rigidbody() = default;
  ~Rigidbody() override;

  // Mass in the game's mass units (1 by default); must be positive and finite, anything else is logged and ignored.
  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear drag per second: each step the velocity is multiplied by 1 / (1 + drag × dt). 0 by default; negative or
  // non-finite values are logged and ignored.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  // The same for the angular velocity (0.05 by default).
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // World units per second.
  const glm::vec3& velocity() const { return velocity_; }
  void SetVelocity(const glm::vec3& v);
  // Degrees per second about each world axis.
  const glm::vec3& angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const glm::vec3& degreesPerSecond);

  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { useGravity_ = use; }
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic) { isKinematic_ = kinematic; }

  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c) { constraints_ = c; }
  bool freezeRotation() const { return HasAny(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);
  // 1 on the axes the body may move along, 0 on the frozen ones.
  glm::vec3 linearFactor() const;

  // Pushes the body; applied at the next fixed step (see ForceMode). A non-finite vector is logged and ignored.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

private:
  friend struct detail::PhysicsWorldImpl;
  void OnActiveChanged(bool active) override;
  void OnDetach() override;
  // One fixed step of dt seconds: velocity from the pending pushes, drag, constraints, then the transform moves.
  void Integrate(float dt, const glm::vec3& gravity);

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  bool useGravity_ = false;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // Pushes waiting for the next step.
  glm::vec3 pendingForce_{0.0f};        // Force: divided by mass, times dt
  glm::vec3 pendingAcceleration_{0.0f}; // Acceleration: times dt
  glm::vec3 pendingImpulse_{0.0f};      // Impulse: divided by mass
  glm::vec3 pendingVelocity_{0.0f};     // VelocityChange
  Ref<PhysicsWorld> world_;             // the world it is registered with, while active
};

} // namespace engine
