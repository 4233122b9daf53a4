#pragma once
// The orbit menu's gathering bar: how much material the selected orbit's zone holds of what a new body needs
// ("600/1000"), with the orbit it is on.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace uikit {
class UIProgressBar;
class UILabel;
} // namespace uikit

namespace game {

class OrbitProgressBar : public engine::Behaviour {
public:
  engine::Ref<uikit::UIProgressBar> bar;
  engine::Ref<uikit::UILabel> massLabel;
  engine::Ref<uikit::UILabel> orbitLabel;

  // Shows the bar at currentMass / targetMass (at most full) and activates it.
  void Config(int currentMass, int targetMass, int OrbitIndex);
  void Hidden();
};

} // namespace game
