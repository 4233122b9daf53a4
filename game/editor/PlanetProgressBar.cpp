/*
 * Turns a count and its goal into a text line and a fill fraction, keeps the fraction in ratio for
 * later queries, and makes the object visible with each new value.
 */
#include "game/editor/PlanetProgressBar.h"

#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UIProgressBar.h"

#include <algorithm>

namespace game {

void PlanetProgressBar::ConfigValue(int currentNumber, int finalNumber) {
  if (uikit::UILabel* l = numberLabel.get())
    l->SetText(std::to_string(currentNumber) + " / " + std::to_string(finalNumber));
  // The casts come before the division, so 1200 of 2000 gives 0.6 instead of an integer 0, and
  // 2500 of 2000 is cut to 1.
  ratio = finalNumber > 0 ? std::min(static_cast<float>(currentNumber) / static_cast<float>(finalNumber), 1.0f) : 1.0f;
  if (uikit::UIProgressBar* b = bar.get()) b->SetValue(ratio);
  object().SetActive(true);
}

void PlanetProgressBar::ConfigTitle(const std::string& text) {
  if (uikit::UILabel* l = titleLabel.get()) l->SetText(uikit::Localization::Get(text));
}

void PlanetProgressBar::Hidden() { object().SetActive(false); }

} // namespace game
