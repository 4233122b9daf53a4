/*
 * Sets how fast an orbit turns, how it is tilted and how much room it takes. The radius calls
 * create the orbit record if it is missing and store the radius in it, while the speed factor
 * stays on the orbit, where PlanetSystem's rotation routine reads both each frame.
 */
#include "game/model/PlanetOrbit.h"

#include "game/model/PlanetSystem.h"

#include <algorithm>

namespace game {

PlanetOrbit* PlanetOrbit::CreateOrbit(engine::Transform& parent) {
  transform().SetParent(&parent, false);
  transform().SetLocalPosition(glm::vec3(0.0f));
  return this;
}

void PlanetOrbit::CalculateOrbitParameter(float radius) {
  if (!detail) detail = std::make_shared<GameDefine::OrbitDetail>();
  detail->radius = radius;
  if (radius == 0.0f) {
    revolutionSpeed = 0.0f;
  } else {
    const float signedRadius = detail->direction < 0 ? -radius : radius;
    // On orbit 1 a radius of 4 gives a factor of 1, which the rotation routine turns into 360 / 16
    // = 22.5 degrees per second.
    revolutionSpeed = signedRadius * (index != 0 ? 0.25f : 0.025f);
  }
  transform().SetLocalEulerAngles(detail->axis.angle());
}

void PlanetOrbit::CalculateOrbitParameter(float radius, const glm::vec3& angle) {
  if (!detail) detail = std::make_shared<GameDefine::OrbitDetail>();
  // The axis must be stored first, because the call below tilts the transform from it.
  detail->axis.SetAngle(angle);
  CalculateOrbitParameter(radius);
}

void PlanetOrbit::Hidden(float radius) {
  if (!detail) detail = std::make_shared<GameDefine::OrbitDetail>();
  detail->radius = radius;
  revolutionSpeed = 0.0f;
}

void PlanetOrbit::CalculateWidth() {
  // A body whose object was destroyed has left the orbit.
  std::erase_if(planetsDetail, [](const engine::Ref<PlanetSystem>& p) { return !p; });
  if (planetsDetail.empty()) {
    width = 1.0f;
    return;
  }
  float largest = 0.0f;
  for (const auto& p : planetsDetail) largest = std::max(largest, p->PlanetSize());
  width = largest == 0.0f ? 0.0f : largest + 1.0f;
}

} // namespace game
