#pragma once
// The progress bar of the planet configuration panel: how far a forming body has gathered its mass, or how full a
// moon or ring zone is, with a number ("1200 / 2000") and a localised title saying what is being gathered.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace uikit {
class UILabel;
class UIProgressBar;
} // namespace uikit

namespace game {

class PlanetProgressBar : public engine::Behaviour {
public:
  engine::Ref<uikit::UILabel> numberLabel;
  engine::Ref<uikit::UILabel> titleLabel;
  engine::Ref<uikit::UIProgressBar> bar;
  float ratio = 0.0f; // last value shown, 0..1

  bool isFull() const { return ratio >= 1.0f; }
  // Shows "current / final" and fills the bar (at most full), activating the bar's object. A final of 0 or less
  // counts as full: there is nothing left to gather.
  void ConfigValue(int currentNumber, int finalNumber);
  // The title shows the localised text of the key.
  void ConfigTitle(const std::string& text);
  void Hidden();
};

} // namespace game
