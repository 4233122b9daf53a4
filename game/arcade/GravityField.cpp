/*
 * Keeps a trigger sphere at the configured radius, works out which system and body own it, and
 * passes entering asteroids to an optional callback. Either owner can be stored alone, as the
 * other is looked up through it.
 */
#include "game/arcade/GravityField.h"

#include "engine/physics/Collider.h"
#include "game/bodies/AsteroidControl.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

namespace game {

void GravityField::Awake() {
  if (!sphere) sphere = object().GetComponent<engine::SphereCollider>();
}

void GravityField::ConfigSize(float newSize) {
  size = newSize;
  // Sizing may come before Awake, so the sphere is looked up here too; without one only the size
  // is stored.
  if (!sphere) sphere = object().GetComponent<engine::SphereCollider>();
  if (sphere) sphere->SetRadius(newSize);
}

// A stored system wins over the body's own.
SolarSystem* GravityField::mySolar() const {
  if (mySolar_) return mySolar_.get();
  if (myPlanet_) return myPlanet_->mySolar();
  return nullptr;
}

void GravityField::SetMySolar(SolarSystem* solar) { mySolar_ = solar; }

PlanetSystem* GravityField::myPlanet() const {
  if (myPlanet_) return myPlanet_.get();
  if (mySolar_) return mySolar_->mainPlanet();
  return nullptr;
}

void GravityField::SetMyPlanet(PlanetSystem* planet) { myPlanet_ = planet; }

void GravityField::OnTriggerEnter(engine::Collider& other) {
  if (!onGravityCaptureAsteroid) return;
  if (auto* asteroid = other.object().GetComponent<AsteroidControl>()) onGravityCaptureAsteroid(asteroid);
}

} // namespace game
