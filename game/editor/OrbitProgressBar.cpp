/*
 * Writes the numbers of a gathering zone into the labels and bar it was given, skipping unset
 * widgets, and shows or hides its whole object.
 */
#include "game/editor/OrbitProgressBar.h"

#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UIProgressBar.h"

#include <algorithm>
#include <string>

namespace game {

void OrbitProgressBar::Config(int currentMass, int targetMass, int OrbitIndex) {
  if (uikit::UILabel* l = massLabel.get()) l->SetText(std::to_string(currentMass) + "/" + std::to_string(targetMass));
  if (uikit::UILabel* l = orbitLabel.get())
    l->SetText(uikit::Localization::Get("Absorbing planet forming material on Orbit") + " - " +
               std::to_string(OrbitIndex));
  // A zone without a target counts as full rather than dividing by zero.
  const float value = targetMass > 0 ? static_cast<float>(currentMass) / static_cast<float>(targetMass) : 1.0f;
  // Only the bar is capped: 1200 of 1000 fills it to 1.0 while the label still reads 1200/1000.
  if (uikit::UIProgressBar* b = bar.get()) b->SetValue(std::min(value, 1.0f));
  object().SetActive(true);
}

void OrbitProgressBar::Hidden() { object().SetActive(false); }

} // namespace game
