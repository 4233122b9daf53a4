#pragma once
// The scene's maker of empty solar systems: it holds the solar-system template and the camera-position object a
// lone planet is lit from. Loading records into a live system (a slot, a preset) and building the starter system
// start from CreateEmptySolarSystem; the system builder (SolarCreator) is the factory of every scene and adds the
// whole-system recipes on top. The model reaches it as SolarFactory::share(), so it never depends on the builder.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"

namespace game {

class SolarSystem;

class SolarFactory : public engine::Behaviour, public engine::SceneSingleton<SolarFactory> {
public:
  engine::Prefab solarTemplate;            // carries a SolarSystem
  engine::Ref<engine::Object> camPosition; // stands for the camera; the light of a lone planet without a star

  // A copy of the solar-system template at the scene root; no orbit, no body. nullptr (logged) without a template
  // or when the template carries no SolarSystem.
  SolarSystem* CreateEmptySolarSystem();

  void Awake() override;
  void OnDestroy() override;
};

} // namespace game
