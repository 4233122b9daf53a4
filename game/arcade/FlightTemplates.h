#pragma once
// The template objects of the player's gravity, made in code: what a scene editor would hold as prefabs.
//   "GravityField"       a trigger sphere with a GravityField, copied onto each gas planet, rock planet and
//                        forming body of the player's system
//   "SolarGravityField"  a trigger sphere with a GravityField and the SolarGravity that reads its contacts, copied
//                        once onto the player's system
#include "engine/core/Prefab.h"

namespace game::FlightTemplates {

const engine::Prefab& BodyGravityField();
const engine::Prefab& SolarGravityField();

} // namespace game::FlightTemplates
