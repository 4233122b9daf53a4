#pragma once
// The template objects of bodies, made in code: what a scene editor would hold as prefabs. Each builds the child
// structure its behaviours look up (image, particle systems, beams, core and layers with a hidden reference piece,
// gravity field, the collision body) and wires the behaviours' fields to it.
//
//   star          "Sun":          PlanetSystem + SunControl; Image (sphere), Glow, Flares, FlaresBig (inactive
//                                 particle systems), GravityField (with a DamageField), Body (PlanetBody with a
//                                 sphere trigger)
//   gas planet    "GasPlanet":    PlanetSystem + GasPlanetControl; Image (sphere + SunLight), Body
//   rock planet   "RockPlanet":   PlanetSystem + RockPlanetControl; Image (sphere + SunLight), Body
//   ring          "Ring":         RingControl + flat ring mesh + SunLight
//   moon          "SubPlanet":    SubPlanetControl; Image (sphere + SunLight)
//   forming body  "FormingPlanet": PlanetSystem + FormingPlanetControl; Image/Core, Image/Layer0..Layer4,
//                                 ReferencePiece (hidden rock piece), Body
//   neutron star  "NeutronStar":  PlanetSystem + NeutronStarControl; Image (sphere), Beams (NeutronStarBeam, box
//                                 trigger; Beam0, Beam1), GravityField (with a DamageField), Body
//   black hole    "BlackHole":    PlanetSystem + BlackHoleControl; Image (disc)/RotateImage, GravityField (with a
//                                 DamageField), Body
#include "engine/core/Prefab.h"

#include <vector>

namespace game {

engine::Prefab SunTemplate();
engine::Prefab GasPlanetTemplate();
engine::Prefab RockPlanetTemplate();
engine::Prefab RingTemplate();
engine::Prefab SubPlanetTemplate();
engine::Prefab FormingPlanetTemplate();
engine::Prefab NeutronStarTemplate();
engine::Prefab BlackHoleTemplate();
// The eight in PlanetCreator's model order.
std::vector<engine::Prefab> BodyTemplates();

} // namespace game
