#pragma once
// The template objects of a solar system and of one orbit, made in code. The solar-system template carries a
// SolarSystem whose orbitTemplate is the orbit template; the orbit template carries a PlanetOrbit.
#include "engine/core/Prefab.h"

namespace game {

engine::Prefab SolarSystemTemplate();
engine::Prefab OrbitTemplate();

} // namespace game
