#pragma once
// The orbit menu's material panel: the three kinds of material a new body can be gathered from (rock, gas, star),
// each priced by the orbit it goes on and how many bodies that orbit already holds. Its back button returns to the
// orbit menu's buttons.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/model/KindRules.h"

#include <array>

namespace uikit {
class UILabel;
}

namespace game {

class OrbitMenu;
class SimpleGPButton;

class PrepareMaterialMenu : public engine::Behaviour {
public:
  engine::Ref<OrbitMenu> menu;
  engine::Ref<uikit::UILabel> orbitIndexLabel;
  std::array<engine::Ref<SimpleGPButton>, KindRules::materials.size()> buttons; // 0 rock, 1 gas, 2 star material

  PrepareMaterialMenu();
  // Opens the panel for orbit number of the live system, with the three prices.
  void LoadOrbit(int number);
  // The back button: hands back to the orbit menu.
  void Hidden();

  // GP for material of kind (0 rock, 1 gas, 2 star) on orbit k holding n bodies (the kind's price rule in
  // KindRules::materials).
  static int MaterialPrice(int kind, int k, int n);
  // GP when the orbit cannot be read: rock 200, gas 500, star 1500.
  static int UnreadableOrbitPrice(int kind);
};

} // namespace game
