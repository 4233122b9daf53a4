#pragma once
// A spherical trigger around a body or a whole solar system that captures loose asteroids: an asteroid inside loses
// `power` seconds of its capture countdown per second and, once captured, is pulled into the nearest body of the
// field's system. A black hole's field also swallows asteroids at once through onGravityCaptureAsteroid.
#include "engine/core/Behaviour.h"

#include <functional>

namespace engine {
class SphereCollider;
}

namespace game {

class AsteroidControl;
class PlanetSystem;
class SolarSystem;

class GravityField : public engine::Behaviour {
public:
  // Capture rate: countdown seconds taken from an asteroid inside per second.
  float power = 0.0f;
  // Radius of the sphere, world units.
  float size = 0.0f;
  // The trigger sphere; taken from this object when it wakes unless the template set it.
  engine::Ref<engine::SphereCollider> sphere;
  // Called with every asteroid that enters the field, when set (black holes).
  std::function<void(AsteroidControl*)> onGravityCaptureAsteroid;

  // Stores the size and sets the sphere's radius to it.
  void ConfigSize(float newSize);

  // The owner's system: the stored system, else the stored body's system, else nullptr.
  SolarSystem* mySolar() const;
  void SetMySolar(SolarSystem* solar);
  // The owner body: the stored body, else the stored system's main body, else nullptr.
  PlanetSystem* myPlanet() const;
  void SetMyPlanet(PlanetSystem* planet);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

private:
  engine::Ref<SolarSystem> mySolar_;
  engine::Ref<PlanetSystem> myPlanet_;
};

} // namespace game
