/*
 * Runs the paid operations on the body in focus: a step to the neighbouring orbit, or a rebuild
 * with a new look. Show stores the body and its system, and the click handlers work on these
 * references. Each handler first checks that the operation is possible, then takes the price
 * through SuccessDebitGP, and only then changes the system. A new look replaces the body object
 * itself, so the menu, the system and myPlanet must all be pointed at the new one.
 */
#include "game/editor/PlanetOptionMenu.h"

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "game/bodies/PlanetCreator.h"
#include "game/bodies/SunControl.h"
#include "game/core/GameState.h"
#include "game/editor/MessageLabel.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/editor/SimpleGPButton.h"
#include "game/goals/GoalTracker.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

namespace game {
namespace {
constexpr glm::vec3 kMessageAt{0.0f, 250.0f, 0.0f};

// Counts the filled entries only; empty slots in planetsDetail and a missing orbit add nothing.
int BodiesOn(const PlanetOrbit* orbit) {
  if (!orbit) return 0;
  int n = 0;
  for (const auto& p : orbit->planetsDetail)
    if (p) ++n;
  return n;
}

// The new record keeps the old one's game values, moons, rings and material zones.
template <typename T> std::shared_ptr<T> Carry(std::shared_ptr<T> fresh, const GameDefine::MainPlanetDetail& old) {
  // Size is not carried over here, so callers pass the old size when they create the fresh record.
  // Fields not assigned below keep their new values, which is what changes the look.
  fresh->parameter = old.parameter;
  fresh->rings = old.rings;
  fresh->subPlanets = old.subPlanets;
  fresh->asteroids = old.asteroids;
  return fresh;
}
} // namespace

PlanetOptionMenu::PlanetOptionMenu() {
  // Buttons reach these handlers by name, so the strings must match those given when the panel is
  // built. The argument is the price in GP.
  RegisterHandler("OnClickOrbitUp", [this](int gp) { OnClickOrbitUp(gp); });
  RegisterHandler("OnClickOrbitDown", [this](int gp) { OnClickOrbitDown(gp); });
  RegisterHandler("OnClickChangePlanetLook", [this](int gp) { OnClickChangePlanetLook(gp); });
}

std::string PlanetOptionMenu::GetString(const std::string& key) { return uikit::Localization::Get(key); }

void PlanetOptionMenu::ChangeToLayer(const std::string& layername, engine::Object* target) {
  if (!target) return;
  const int layer = engine::Layers::NameToLayer(layername);
  if (layer >= 0) target->SetLayerRecursively(layer);
}

// Returns -1 without a body or an orbit, which makes both CanMoveDown and CanMoveUp false.
int PlanetOptionMenu::OrbitIndex() const {
  const PlanetSystem* p = myPlanet.get();
  return p && p->orbit ? p->orbit->index : -1;
}

void PlanetOptionMenu::Show(PlanetSystem* planet) {
  myPlanet = planet;
  mySolar = planet ? planet->mySolar() : nullptr;
  // With five orbits this is 4, and a body on orbit 4 cannot move further out.
  maxOrbitIndex = mySolar ? static_cast<int>(mySolar->Orbits.size()) - 1 : 0;
  // Without a body the type falls back to a forming one, which hides the look button.
  const PlanetType type = planet ? planet->type() : PlanetType::formingPlanet;
  if (SimpleGPButton* b = changeLookButton.get())
    b->ConfigVisible(type == PlanetType::sun || type == PlanetType::gas || type == PlanetType::rock);
  object().SetActive(true);
  UpdateMenuState();
}

bool PlanetOptionMenu::CanMoveDown() const { return OrbitIndex() > 0; }

bool PlanetOptionMenu::CanMoveUp() const {
  const int index = OrbitIndex();
  const SolarSystem* solar = mySolar.get();
  if (index < 0 || !solar || index >= maxOrbitIndex) return false;
  // Exactly one body at the centre blocks the move for bodies on every orbit; none, or two and
  // more, allow it.
  return BodiesOn(solar->GetOrbit(0)) != 1;
}

void PlanetOptionMenu::UpdateMenuState() {
  if (SimpleGPButton* b = orbitDownButton.get()) b->ConfigVisible(CanMoveDown());
  if (SimpleGPButton* b = orbitUpButton.get()) b->ConfigVisible(CanMoveUp());
  if (uikit::UILabel* l = orbitLabel.get()) l->SetText(GetString("Orbit") + " - " + std::to_string(OrbitIndex()));
}

// Takes the price if the balance covers it and reports whether it did. With 250 GP a price of 200
// leaves 50 and counts -200; with 150 GP nothing is taken and a message appears. A balance equal
// to the price is enough. A negative price is refused because subtracting it would add GP.
bool PlanetOptionMenu::SuccessDebitGP(int amount) {
  GameState& state = GameState::share();
  if (amount < 0) {
    engine::Log::Error("planet options: refused a negative price of {} GP", amount);
    return false;
  }
  if (state.GP < amount) {
    if (MessageLabel* m = messageLabel.get()) m->Show(GetString("Not enough GP"), kMessageAt, true);
    return false;
  }
  state.GP -= amount;
  GoalTracker::CountGP(-amount);
  return true;
}

void PlanetOptionMenu::MoveToOrbit(int requiredGP, int step) {
  PlanetSystem* p = myPlanet.get();
  SolarSystem* solar = mySolar.get();
  // The buttons are hidden when the move is not allowed; a call by name must not take GP for a move not made.
  if (!p || !solar || !(step > 0 ? CanMoveUp() : CanMoveDown())) return;
  if (!SuccessDebitGP(requiredGP)) return;
  // Read before the move: from orbit 2 a step of -1 gives target 1. The message below reads the
  // index again, so it shows where the body is after the move.
  const int target = OrbitIndex() + step;
  solar->MovePlanetToOrbit(p, target);
  if (MessageLabel* m = messageLabel.get())
    m->Show(GetString("Move to Orbit") + " - " + std::to_string(OrbitIndex()), kMessageAt, true);
  UpdateMenuState();
}

void PlanetOptionMenu::OnClickOrbitUp(int requiredGP) { MoveToOrbit(requiredGP, 1); }

void PlanetOptionMenu::OnClickOrbitDown(int requiredGP) { MoveToOrbit(requiredGP, -1); }

void PlanetOptionMenu::OnClickChangePlanetLook(int requiredGP) {
  PlanetSystem* old = myPlanet.get();
  SolarSystem* solar = mySolar.get();
  PlanetCreator* creator = PlanetCreator::share();
  // Holding the record here keeps it alive while the new body is built from it.
  auto oldDetail = old ? old->GetDetail() : nullptr;
  if (!oldDetail || !solar) return;
  const PlanetType type = oldDetail->type;
  if (type != PlanetType::sun && type != PlanetType::gas && type != PlanetType::rock) return;
  if (!creator) {
    engine::Log::Error("planet options: no body generator in the scene; the look stays");
    return;
  }
  if (!SuccessDebitGP(requiredGP)) return;
  if (MessageLabel* m = messageLabel.get()) m->Show(GetString("Change to new look"), kMessageAt, true);

  const float size = oldDetail->size;
  // Hit state is switched off for the rebuild and must be switched on again on every way out
  // below, the failed build included.
  solar->ChangePlanetHitState(false);
  engine::Transform* made = nullptr;
  switch (type) {
  case PlanetType::rock:
    made = creator->CreateRockPlanet(Carry(PlanetCreator::CreateRockPlanetDetail(size), *oldDetail));
    break;
  case PlanetType::gas:
    made = creator->CreateGasPlanet(Carry(PlanetCreator::CreateGasPlanetDetail(size), *oldDetail));
    break;
  // Only a star gets here, as the type check above lets through no other kind.
  default: {
    auto sun = std::dynamic_pointer_cast<GameDefine::SunDetail>(oldDetail);
    const int current = sun ? sun->color : -1;
    int color = engine::Random::Range(0, SunControl::totalNumberOfColor);
    // Draws again until the colour differs from the current one. With a single colour a different
    // one might never come, hence the first condition. If the record is not a SunDetail, current
    // is -1 and the first draw stands.
    while (SunControl::totalNumberOfColor > 1 && color == current)
      color = engine::Random::Range(0, SunControl::totalNumberOfColor);
    made = creator->CreateSun(Carry(PlanetCreator::CreateSunDetail(color, size), *oldDetail));
    break;
  }
  }
  // No object and an object without a PlanetSystem both count as failure. The old body has not
  // been replaced at this point, so it can simply stay.
  PlanetSystem* fresh = made ? made->object().GetComponent<PlanetSystem>() : nullptr;
  if (!fresh) {
    engine::Log::Error("planet options: the new look of a body could not be built; the old body stays");
    if (made) engine::Destroy(&made->object());
    solar->ChangePlanetHitState(true);
    GameState::share().GP += requiredGP;
    return;
  }
  if (PlanetEditMenu* m = menu.get()) m->ReplacePlanet(fresh);
  solar->ReplacePlanet(old, fresh);
  solar->CreateRemainPlanetDetail(fresh);
  // ReplacePlanet of the menu leaves layers alone, so the body is put on the close-up layer here.
  // This comes after CreateRemainPlanetDetail so that whatever that call attaches to the body is
  // moved as well.
  ChangeToLayer("PlanetView", &fresh->object());
  // Later clicks must act on the new body, not on the one just replaced.
  myPlanet = fresh;
  solar->ChangePlanetHitState(true);
}

} // namespace game
