/*
 * Dresses a moon from its record, ties it to a parent and moves it each frame. CreatePlanet has to
 * come before SetParentPlanet, which reads the record for the orbit radius and the image for the
 * light. SetParentPlanet then starts the routine that does the moving; while the radius is 0 the
 * moon spins in place.
 */
#include "game/model/SubPlanetControl.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/bodies/SunLight.h"
#include "game/model/PlanetSystem.h"

#include <cmath>

namespace game {

void SubPlanetControl::CreatePlanet(std::shared_ptr<GameDefine::SubPlanetDetail> detail) {
  info = std::move(detail);
  if (!info) return;
  if (!image)
    if (engine::Object* child = object().FindChild("Image")) image = child;
  if (!image) return;
  if (auto* renderer = image->GetComponent<engine::MeshRenderer>())
    renderer->material()->SetColor("_Color", info->mainColor.color());
  // Multiplied, not set, so calls add up: size 0.5 applied twice leaves a quarter.
  image->transform().SetLocalScale(image->transform().localScale() * info->size);
}

void SubPlanetControl::SetParentPlanet(PlanetSystem* parent) {
  parentPlanet = parent;
  UpdateSunPosition();
  UpdateOrbitRadius();
  // A second routine would advance accAngle twice a frame and double the speed.
  if (!isStarted) StartRoutine(PlanetRotation());
}

void SubPlanetControl::UpdateOrbitRadius() {
  if (!parentPlanet || !parentPlanet->info || !info) return;
  orbitRadius = parentPlanet->info->size + info->size * 0.3f + 0.2f;
}

void SubPlanetControl::UpdateSunPosition() {
  if (!image || !parentPlanet) return;
  if (auto* light = image->GetComponent<SunLight>()) light->ConfigSunPosition(parentPlanet->sunPosition.get());
}

void SubPlanetControl::DestroyPlanet() {
  if (parentPlanet)
    parentPlanet->DestroySubPlanet(this);
  else
    engine::Destroy(&object());
}

engine::Routine SubPlanetControl::PlanetRotation() {
  isStarted = true;
  accAngle = static_cast<float>(engine::Random::Range(0, 360));
  for (;;) {
    if (!isPause && info) {
      const float dt = engine::Time::deltaTime();
      if (orbitRadius != 0.0f && info->revolutionSpeed != 0.0f) {
        const float theta = glm::radians(accAngle);
        transform().SetLocalPosition(glm::vec3(orbitRadius * std::sin(theta), 0.0f, orbitRadius * std::cos(theta)));
        // Wrapped to keep the angle small: 350 plus 60 degrees per second for 0.25 s gives 5.
        accAngle = std::fmod(accAngle + info->revolutionSpeed * dt, 360.0f);
      }
      // A selfRotateSpeed of 10 makes one turn a second.
      if (image) image->transform().Rotate(glm::vec3(0.0f, dt * info->selfRotateSpeed * 36.0f, 0.0f));
    }
    // Reached when paused too; without it the loop would never give the frame back.
    co_await engine::EndOfFrame{};
  }
}

} // namespace game
