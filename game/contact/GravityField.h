#pragma once
// A spherical trigger around a body or a whole solar system that captures loose asteroids: an asteroid inside loses
// `power` seconds of its capture countdown per second and, once captured, is pulled into the nearest body of the
// field's system. A black hole's field also swallows asteroids at once through onGravityCaptureAsteroid (called by
// the asteroid as it enters). The field only stores its owners; how they stand in for each other (a body's system,
// a system's main body) is the model's rule: FieldSolar and FieldPlanet in game/model/FieldOwner.h.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <utility>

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

  // The owners as stored (either may be unset).
  SolarSystem* storedSolar() const { return mySolar_.get(); }
  void SetMySolar(engine::Ref<SolarSystem> solar) { mySolar_ = std::move(solar); }
  PlanetSystem* storedPlanet() const { return myPlanet_.get(); }
  void SetMyPlanet(engine::Ref<PlanetSystem> planet) { myPlanet_ = std::move(planet); }

  void Awake() override;

private:
  engine::Ref<SolarSystem> mySolar_;
  engine::Ref<PlanetSystem> myPlanet_;
};

} // namespace game
