/*
 * Publishes itself as the scene's shared factory from Awake to OnDestroy and, on request, copies
 * the solar-system template and returns the SolarSystem found on the copy.
 */
#include "game/bodies/SolarFactory.h"

#include "engine/platform/Log.h"
#include "game/model/SolarSystem.h"

namespace game {

void SolarFactory::Awake() { SceneSingleton<SolarFactory>::Publish(); }

void SolarFactory::OnDestroy() { SceneSingleton<SolarFactory>::Withdraw(); }

SolarSystem* SolarFactory::CreateEmptySolarSystem() {
  if (!solarTemplate) {
    engine::Log::Error("SolarCreator: no solar-system template set; no system made");
    return nullptr;
  }
  engine::Object* o = engine::Instantiate(solarTemplate);
  auto* s = o ? o->GetComponent<SolarSystem>() : nullptr;
  // Logged only when a copy exists but lacks the component.
  if (o && !s) engine::Log::Error("SolarCreator: the template '{}' carries no SolarSystem", o->name());
  return s;
}

} // namespace game
