#include "game/editor/PrepareMaterialMenu.h"

#include "game/editor/OrbitMenu.h"
#include "game/editor/SimpleGPButton.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

#include <string>

namespace game {

PrepareMaterialMenu::PrepareMaterialMenu() {
  RegisterHandler("Hidden", [this] { Hidden(); });
}

int PrepareMaterialMenu::MaterialPrice(int kind, int k, int n) {
  if (k == 0) {
    switch (kind) {
    case 0:
      return 100 * n + 200;
    case 1:
      return 100 * n + 500;
    default:
      return 250 * n + 750;
    }
  }
  switch (kind) {
  case 0:
    return 100 * n + 100;
  case 1:
    return 100 * n + 250;
  default:
    return 250 * (n + k) + 1000;
  }
}

int PrepareMaterialMenu::UnreadableOrbitPrice(int kind) {
  switch (kind) {
  case 0:
    return 200;
  case 1:
    return 500;
  default:
    return 1500;
  }
}

void PrepareMaterialMenu::LoadOrbit(int number) {
  object().SetActive(true);
  if (uikit::UILabel* l = orbitIndexLabel.get())
    l->SetText(uikit::Localization::Get("Orbit") + " - " + std::to_string(number));
  SolarSystem* solar = SolarLoader::share.get();
  const PlanetOrbit* orbit = solar ? solar->GetOrbit(number) : nullptr;
  for (int kind = 0; kind < 3; ++kind) {
    SimpleGPButton* b = buttons[static_cast<size_t>(kind)].get();
    if (!b) continue;
    b->ConfigGPValue(orbit ? MaterialPrice(kind, number, static_cast<int>(orbit->planetsDetail.size()))
                           : UnreadableOrbitPrice(kind));
  }
}

void PrepareMaterialMenu::Hidden() {
  if (OrbitMenu* m = menu.get()) m->BackFromPreparePlanetMaterialMenu();
}

} // namespace game
