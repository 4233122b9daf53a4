#pragma once
// Lets a ringed planet and its rings shade each other. Sits on the planet's root beside its PlanetSystem; every frame
// after movement it tells the planet's surface where its rings lie ("_RingPlane": the plane of the innermost ring
// through the planet's centre, its unit normal in xyz and w 1; "_RingSize": the rings' inner and outer radius in
// world units) and tells every ring how large the planet is in the ring's own units ("_PlanetRadius"), so that each
// shader can darken what lies in the other's shadow. A planet without rings gets w 0 and casts nothing.
#include "engine/core/Behaviour.h"

namespace game {

class PlanetSystem;

class RingShadow : public engine::Behaviour {
public:
  // The ring mesh's edges at scale 1 (BodyTemplates' ring disc) and the image sphere's radius at scale 1.
  static constexpr float kInnerRadius = 0.6f, kOuterRadius = 1.0f, kBodyRadius = 0.5f;

  void LateUpdate() override;

private:
  engine::Ref<PlanetSystem> planet_; // the PlanetSystem beside it, found once
  bool hadRings_ = true;             // so the first frame of a planet without rings clears the template's values
};

} // namespace game
