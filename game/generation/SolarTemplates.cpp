/*
 * Each template pairs a name with a function that adds the component to a given root; the system's
 * function calls OrbitTemplate for its orbits.
 */
#include "game/generation/SolarTemplates.h"

#include "game/model/PlanetOrbit.h"
#include "game/model/SolarSystem.h"

namespace game {

engine::Prefab OrbitTemplate() {
  return engine::Prefab("Orbit", [](engine::Object& root) { root.AddComponent<PlanetOrbit>(); });
}

engine::Prefab SolarSystemTemplate() {
  return engine::Prefab("SolarSystem", [](engine::Object& root) {
    auto* solar = root.AddComponent<SolarSystem>();
    solar->orbitTemplate = OrbitTemplate();
  });
}

} // namespace game
