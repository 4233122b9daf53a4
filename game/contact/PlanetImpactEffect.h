#pragma once
// A pooled marker that places the spark between two touching bodies: a small spark on the line between their
// centres when their spheres only touch, a ring where the two spheres cut each other when they overlap, and nothing
// when one sphere lies wholly inside the other. It goes back to the pool as soon as the spark is placed.
#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

namespace game {

class PlanetImpactEffect : public engine::Behaviour {
public:
  // Places the spark for this body (centre A, record size r1) touching another (centre B, record size r2), sizes
  // being the spheres' radii in world units: explosion 3 at A + t(B - A), t = r1 / (r1 + r2), when d >= r1 + r2;
  // otherwise ring explosion 4 at the centre of the circle where the spheres meet, turned to face A. Returns
  // whether one sphere holds the other (|r1 - r2| >= d), when nothing is shown. The marker is pooled again after.
  bool ApplyEffect(const glm::vec3& A, float r1, const glm::vec3& B, float r2);
};

} // namespace game
