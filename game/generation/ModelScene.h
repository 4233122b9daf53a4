#pragma once
// The body and system builders of a scene, made in code: a PlanetCreator holding the eight body templates and the
// texture slots, a SolarCreator holding the solar-system template and a camera-position object. Every scene that
// builds bodies or systems (editor, arcade, preset store, title, save slots) and the headless tools start with it.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class PlanetCreator;
class SolarCreator;

struct ModelScene {
  engine::Ref<PlanetCreator> planet;
  engine::Ref<SolarCreator> solar;
  engine::Ref<engine::Object> camPosition;
};

// Creates the builder objects in the current scene ("PlanetCreator", "SolarCreator", "CamPosition" at (0, 10, -10)
// looking at the centre) and returns them; they publish themselves as PlanetCreator::share() and SolarCreator::share().
ModelScene CreateModelScene();

} // namespace game
