#pragma once
// The selection light of the planet menu: a point light that sits inside the body the player touched, sized to
// the body and slowly blending between random bright colours while something is selected.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/GameDefine.h"

namespace engine {
class Light;
}

namespace game {

class PlanetSystem;

class SelectedMarker : public engine::Behaviour {
public:
  engine::Ref<engine::Light> marker; // the point light on this object, taken when the object is created
  bool isSelect = false;

  void Awake() override;
  void Start() override;
  // Attaches the light to the body at its centre; range 2 x size + 1.5 (a star + 2.5 instead,
  // a star above size 2.5 + 3).
  void Selected(PlanetSystem* planet);
  // Detaches the light and switches it off.
  void UnSelected();
  // Light range for a body of that kind and record size.
  static float RangeFor(PlanetType type, float size);

  // Runs for the marker's whole life: a new random colour every time it is selected, blended in over 101 frames.
  engine::Routine ColorSequence();
};

} // namespace game
