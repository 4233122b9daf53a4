/*
 * Finds a gravity field's system or body, preferring the stored owner of the wanted type and
 * otherwise deriving it from the other.
 */
#include "game/model/FieldOwner.h"

#include "game/contact/GravityField.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

namespace game {

SolarSystem* FieldSolar(const GravityField& field) {
  // A stored system wins without being compared with the stored body's.
  if (SolarSystem* solar = field.storedSolar()) return solar;
  if (PlanetSystem* planet = field.storedPlanet()) return planet->mySolar();
  return nullptr;
}

PlanetSystem* FieldPlanet(const GravityField& field) {
  if (PlanetSystem* planet = field.storedPlanet()) return planet;
  if (SolarSystem* solar = field.storedSolar()) return solar->mainPlanet();
  return nullptr;
}

} // namespace game
