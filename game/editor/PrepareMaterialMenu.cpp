/*
 * Opens a panel for one orbit, writing its number and giving each price button the cost of its
 * kind there. A button's index is its material kind, and the prices come from the rules in
 * KindRules, fed with the orbit number and the bodies already on it. Closing is left to the orbit
 * menu, which the back handler calls.
 */
#include "game/editor/PrepareMaterialMenu.h"

#include "game/editor/OrbitMenu.h"
#include "game/editor/SimpleGPButton.h"
#include "game/model/KindRules.h"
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

namespace {
// The panel has always priced any kind past gas as star material.
const MaterialRule& Priced(int kind) { return KindRules::Material(kind == 0 || kind == 1 ? kind : 2); }
} // namespace

int PrepareMaterialMenu::MaterialPrice(int kind, int k, int n) { return Priced(kind).Price(k, n); }

int PrepareMaterialMenu::UnreadableOrbitPrice(int kind) { return Priced(kind).price.unreadable; }

void PrepareMaterialMenu::LoadOrbit(int number) {
  object().SetActive(true);
  if (uikit::UILabel* l = orbitIndexLabel.get())
    l->SetText(uikit::Localization::Get("Orbit") + " - " + std::to_string(number));
  SolarSystem* solar = SolarLoader::share().get();
  // A missing system and a missing orbit both end as null here, which selects the fallback price
  // below and still opens the panel.
  const PlanetOrbit* orbit = solar ? solar->GetOrbit(number) : nullptr;
  for (int kind = 0; kind < static_cast<int>(buttons.size()); ++kind) {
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
