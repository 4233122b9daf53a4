#pragma once
// The pooled pieces of the arcade's display, made in code: a life label (a small bar with the number of hit points,
// invisible until shown) and a radar pointer (an arrow lying in the plane of the systems, turned by its
// SolarPointer). The arcade scene hands them to the display and to the effect supplier.
#include "engine/core/Prefab.h"

namespace game {

struct DisplayTemplates {
  // "LifeLabel": a UI panel (alpha 0) with a bar and its number; carries a LifeLabel.
  static engine::Prefab LifeLabel();
  // "SolarPointer": a pointer whose child "Image" is an arrow sprite one unit long before its distance scale.
  static engine::Prefab SolarPointer();
};

} // namespace game
