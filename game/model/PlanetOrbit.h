#pragma once
// One orbit of a solar system: an object under the system's object, tilted by its record's axis, holding the bodies
// on it as children. The system recomputes orbit radii from the bodies (innermost first); the orbit keeps the
// revolution factor its bodies move by and the width its bodies need.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameDefine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class SolarSystem;
class PlanetSystem;

class PlanetOrbit : public engine::Behaviour {
public:
  engine::Ref<SolarSystem> mySolar;
  std::int32_t index = 0; // 0 for the centre
  // Revolution factor: a body at radius r advances revolutionSpeed x 360 / r^2 degrees per second.
  float revolutionSpeed = 0;
  std::shared_ptr<GameDefine::OrbitDetail> detail;
  std::vector<engine::Ref<PlanetSystem>> planetsDetail; // in order of arrival; destroyed bodies stay
  float width = 0;                                      // room the bodies need either side of the orbit line

  // Parents the orbit to parent at the origin.
  PlanetOrbit* CreateOrbit(engine::Transform& parent);
  // Sets the radius and revolution speed (0.25 x r outside, 0.025 x r on orbit 0, negated for a negative
  // direction) and tilts the orbit by its record's axis.
  void CalculateOrbitParameter(float radius);
  void CalculateOrbitParameter(float radius, const glm::vec3& angle);
  // An empty orbit: keeps a radius but revolves nothing.
  void Hidden(float radius);
  // Largest PlanetSize of the bodies + 1 (1 for an empty orbit).
  void CalculateWidth();
};

} // namespace game
