#pragma once
// The game's asteroid templates, built in code: the loose asteroid (sphere trigger, a turning rock image and a
// capture light) and the two zone templates (a turning image holding the zone's one mesh and a hidden reference
// rock), one for belts of a solar system and one for zones around a single body.
#include "engine/core/Prefab.h"

namespace game::AsteroidTemplates {

// "Asteroid": an AsteroidControl with its collider, image and light.
const engine::Prefab& LooseAsteroid();
// "Asteroid_S_Rotate": a zone around a solar system.
const engine::Prefab& SolarZone();
// "Asteroid_SS_Rotate": a zone around a single body.
const engine::Prefab& BodyZone();

} // namespace game::AsteroidTemplates
