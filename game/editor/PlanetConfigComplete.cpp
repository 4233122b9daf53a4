// Completing what a body gathers and transforming stars, on the planet configuration panel. (First version: the
// buttons are there but the operations come with the completion work; until then they only say so in the log.)
#include "engine/platform/Log.h"
#include "game/editor/PlanetConfigMenu.h"

namespace game {

void PlanetConfigMenu::OnClickCompleteAbsorbButton(int requiredGP) {
  engine::Log::Info("planet panel: completing ({} GP) is not in this version yet", requiredGP);
}

engine::Routine PlanetConfigMenu::CompleteFormingPlanet(int) { co_return; }

engine::Routine PlanetConfigMenu::CompleteAbsorbMaterial() { co_return; }

void PlanetConfigMenu::TransformToNeutronStar() { engine::Log::Info("planet panel: neutron stars come later"); }

void PlanetConfigMenu::TransformToBlackHole() { engine::Log::Info("planet panel: black holes come later"); }

} // namespace game
