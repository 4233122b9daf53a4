#pragma once
// The collision part of every main body: a trigger sphere on the body's collider object that knows its body. The
// editor finds bodies under a touch through it, forming bodies resize its sphere as they grow, and in the arcade it
// decides what happens when an asteroid or another system's body touches this one. Those decisions need the body's
// own operations (growth, damage, its system), so they are the model's rules, bound here when the body is
// configured: onContactEnter and onContactStay.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Collider;
class SphereCollider;
} // namespace engine

namespace game {

class PlanetSystem;

class PlanetBody : public engine::Behaviour {
public:
  using ContactRule = std::function<void(PlanetBody& body, engine::Collider& other)>;

  // Runs with the other body while another system's body overlaps this one; the body binds its
  // DamageByOtherPlanet here.
  std::function<void(PlanetSystem*)> onPlanetHitPlanet;
  // What a collider entering the sphere does (an asteroid is taken in, another system's body is hurt or devoured),
  // and what one that stays does at every further physics step; both run in the physics phase.
  ContactRule onContactEnter;
  ContactRule onContactStay;
  // Physics steps since the last spark.
  int effectCount = 0;
  // The trigger sphere; taken from this object when it wakes unless the template set it.
  engine::Ref<engine::SphereCollider> sphere;

  // The owning body; called when the body is configured or resized.
  void Config(engine::Ref<PlanetSystem> owner);
  // The owning body, or nullptr when none or destroyed.
  PlanetSystem* planet() const { return planet_.get(); }

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

private:
  engine::Ref<PlanetSystem> planet_;
};

} // namespace game
