#pragma once
// The information panel of the planet configuration panel: the body's name, size, moons, mass and, for a body that
// has levels, its level, the mass it still needs for the next one and what it is doing now. Lines are filled from
// the top; in Chinese the lines are set smaller and the headings are not bold.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "uikit/UILabel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class PlanetSystem;

class PlanetInfoMenu : public engine::Behaviour {
public:
  std::vector<engine::Ref<uikit::UILabel>> labels; // filled from the top
  int count = 0;                                   // next free label

  // Level of the body last shown (kept as it was while a forming body is shown).
  std::int32_t currentLevel() const { return currentLevel_; }
  // Mass still needed for the next level, last shown (kept while a forming body is shown).
  std::int32_t remainMass() const { return remainMass_; }
  // Headings: bold in English, normal otherwise.
  uikit::UILabel::Style GetStyle() const;

  void Show(PlanetSystem* planet);
  // Writes what the body is doing into the label at count.
  void UpdateStatus(PlanetSystem* planet);
  // The localised kind of the body ("Star", "Forming Planet" ...); empty for an unknown kind.
  static std::string GetPlanetName(const PlanetSystem* planet);
  static std::string GetString(const std::string& key);

private:
  uikit::UILabel* Next();
  std::int32_t currentLevel_ = 0;
  std::int32_t remainMass_ = 0;
};

} // namespace game
