/*
 * Runs the operations panel for one body: it offers what the body's state allows and applies the
 * player's choices straight to the body's parameters. Show sets the body; the handlers for
 * levelling, growth and forming test their conditions, change mass, AbsorbIndex or FormingType,
 * and then call UpdateInfo, which derives buttons, prices and progress from the body again.
 * FormingType is 0 with no zone forming, 1 for a moon and 2 for a ring. AbsorbIndex is 1 while the
 * zone absorbs, 0 while the body itself grows and -1 when both are stopped.
 */
#include "game/editor/PlanetConfigMenu.h"

#include "engine/core/Layers.h"
#include "engine/platform/Log.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/core/GameState.h"
#include "game/editor/MessageLabel.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/editor/PlanetInfoMenu.h"
#include "game/editor/PlanetProgressBar.h"
#include "game/editor/SimpleGPButton.h"
#include "game/goals/GoalTracker.h"
#include "game/model/KindRules.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "uikit/Localization.h"
#include "uikit/UISprite.h"

#include <algorithm>

namespace game {
namespace {
// A button goes through its own ConfigVisible, while the overload below switches a plain object
// with SetActive. The type of the reference picks between them, and an empty reference is skipped,
// so a scene may leave an element out.
void Visible(const engine::Ref<SimpleGPButton>& b, bool state) {
  if (SimpleGPButton* s = b.get()) s->ConfigVisible(state);
}
void Visible(const engine::Ref<engine::Object>& o, bool state) {
  if (engine::Object* obj = o.get()) obj->SetActive(state);
}
} // namespace

PlanetConfigMenu::PlanetConfigMenu() {
  // Handlers are bound by text, so each string, "Planel" included, has to match the name the
  // sender uses. The two handlers with an int take the GP price along with the click.
  RegisterHandler("BackToPlanetEditMenu", [this] { BackToPlanetEditMenu(); });
  RegisterHandler("OnClickLevelupButton", [this](int gp) { OnClickLevelupButton(gp); });
  RegisterHandler("OnClickGrowthStatusButton", [this] { OnClickGrowthStatusButton(); });
  RegisterHandler("OnClickFormMoonStatusButton", [this] { OnClickFormMoonStatusButton(); });
  RegisterHandler("OnClickFormRingStatusButton", [this] { OnClickFormRingStatusButton(); });
  RegisterHandler("OnClickRightPlanelControlButton", [this] { OnClickRightPlanelControlButton(); });
  RegisterHandler("OnClickCompleteAbsorbButton", [this](int gp) { OnClickCompleteAbsorbButton(gp); });
  RegisterHandler("TransformToNeutronStar", [this] { TransformToNeutronStar(); });
  RegisterHandler("TransformToBlackHole", [this] { TransformToBlackHole(); });
}

void PlanetConfigMenu::OnEnable() {
  if (planet) UpdateInfo();
}

// BackToPlanetEditMenu and the option menu both refuse while isBusy is set, so a flag left over
// from a stopped routine would lock the player in the panel the next time it is shown.
void PlanetConfigMenu::OnDisable() { isBusy = false; }

std::string PlanetConfigMenu::GetString(const std::string& key) { return uikit::Localization::Get(key); }

// Refreshes explicitly instead of relying on OnEnable, so a panel that is already on screen also
// switches to the new body. With a null target UpdateInfo returns early and the elements keep what
// they showed before.
void PlanetConfigMenu::Show(PlanetSystem* target) {
  planet = target;
  UpdateInfo();
  object().SetActive(true);
}

int PlanetConfigMenu::RequiredMoonLevel(PlanetType type, int moons) {
  // A step of 0 marks a kind without moons. The -1 must be tested before any comparison, since
  // every level would pass as being above it.
  const int step = KindRules::Of(type).moonLevelStep;
  return step == 0 ? -1 : step * moons + KindRules::kFirstFormingLevel;
}

int PlanetConfigMenu::RequiredRingLevel(int rings) {
  return KindRules::kRingLevelStep * rings + KindRules::kFirstFormingLevel;
}

int PlanetConfigMenu::LevelupPrice(std::int32_t remainMass) {
  // Adding 9 before the integer division rounds up: 41 mass costs 50 / 10 = 5 GP, 40 costs 4. The
  // sum is made in 64 bits because a mass close to the int32 limit would overflow with the 9
  // added; a negative remainder counts as 0.
  return static_cast<int>((static_cast<std::int64_t>(std::max(remainMass, 0)) + 9) / 10);
}

int PlanetConfigMenu::CompletePrice(std::int32_t current, std::int32_t target) {
  // Widened before subtracting, so far apart values cannot overflow. With 60 of 95 gathered, 35
  // are missing and the price is 44 / 10 = 4 GP; a target already reached or passed costs nothing.
  const std::int64_t missing = static_cast<std::int64_t>(target) - current;
  return missing > 0 ? static_cast<int>((missing + 9) / 10) : 0;
}

void PlanetConfigMenu::ChangeToLayer(const std::string& layername, engine::Object* target) {
  if (!target) return;
  const int layer = engine::Layers::NameToLayer(layername);
  // A negative index means the name gave no layer; the object then stays in the layer it has.
  if (layer < 0) return;
  target->SetLayerRecursively(layer);
}

bool PlanetConfigMenu::SuccessDebitGP(int amount) {
  GameState& state = GameState::share();
  // Has to come before the balance test: a negative amount would pass that test, and subtracting
  // it would add GP.
  if (amount < 0) {
    engine::Log::Error("planet menu: refused a negative price of {} GP", amount);
    return false;
  }
  if (state.GP < amount) {
    if (MessageLabel* m = messageLabel.get()) m->Show(GetString("Not enough GP"), {0.0f, 250.0f, 0.0f}, true);
    return false;
  }
  // A price equal to the balance is accepted and leaves 0. The tracker gets the signed change, so
  // spending 5 GP is counted as -5.
  state.GP -= amount;
  GoalTracker::CountGP(-amount);
  return true;
}

void PlanetConfigMenu::ShowRequiredLevel(int level) {
  if (MessageLabel* m = messageLabel.get())
    // Where every message of the panel shows, not low over the body.
    m->Show(GetString("Require Level") + " : " + std::to_string(level), {0.0f, 250.0f, 0.0f}, true);
}

bool PlanetConfigMenu::CheckFormMoonRequiredLevel() {
  PlanetSystem* p = planet.get();
  if (!p || !info) return false;
  const int required = RequiredMoonLevel(p->type(), p->numberOfSubPlanet());
  // The kind forms no moons, so the click is refused without a message; there is no level to ask
  // for.
  if (required < 0) return false;
  if (info->currentLevel() < required) {
    ShowRequiredLevel(required);
    return false;
  }
  return true;
}

// Works as the moon check does, but RequiredRingLevel has no value for a kind without rings, so
// this tests the level alone. Which kinds are offered a ring is decided by the buttons in
// UpdateInfo.
bool PlanetConfigMenu::CheckFormRingRequiredLevel() {
  PlanetSystem* p = planet.get();
  if (!p || !info) return false;
  const int required = RequiredRingLevel(p->numberOfRing());
  if (info->currentLevel() < required) {
    ShowRequiredLevel(required);
    return false;
  }
  return true;
}

// own is the button of the zone being formed and becomes its stop or resume switch; other is
// hidden because only one zone forms at a time. moon selects the wording only, as mass and target
// come from the zone's data either way.
void PlanetConfigMenu::ShowZoneForming(SimpleGPButton* own, SimpleGPButton* other, bool moon) {
  PlanetSystem* p = planet.get();
  const AsteroidAreaRotate* zone = p ? p->FindDefaultAsteroidZone() : nullptr;
  if (!zone || !zone->data) return; // UpdateInfo shows this only for a planet with its zone
  const GameDefine::AsteroidData& z = *zone->data;
  const bool absorbing = p->parameter().AbsorbIndex == 1;
  if (own) {
    own->ConfigTitle(moon ? (absorbing ? "Stop\nMoon Forming" : "Resume\nMoon Forming")
                          : (absorbing ? "Stop\nRing Forming" : "Resume\nRing Forming"));
    own->ConfigVisible(true);
  }
  if (other) other->ConfigVisible(false);
  PlanetProgressBar* bar = planetBar.get();
  if (bar) bar->ConfigValue(z.mass, z.targetMass);
  SimpleGPButton* complete = completeAbsorbButton.get();
  // Asked after ConfigValue, so the answer belongs to this zone's numbers. A full bar turns the
  // button into a free Transform; until then it carries the price of the missing mass.
  if (bar && bar->isFull()) {
    if (complete) {
      complete->ConfigTitle("Transform");
      complete->ConfigGPValue(0);
      complete->ConfigVisible(true);
    }
    bar->ConfigTitle(moon ? "Waiting you transform to moon" : "Waiting you transform to ring");
    return;
  }
  if (complete) {
    complete->ConfigTitle("Complete\nAbsorb");
    complete->ConfigGPValue(CompletePrice(z.mass, z.targetMass));
    complete->ConfigVisible(true);
  }
  if (bar)
    bar->ConfigTitle(moon
                         ? (absorbing ? "Absorbing material to form moon" : "Stopped absorbing material to form moon")
                         : (absorbing ? "Absorbing material to form ring" : "Stopped absorbing material to form ring"));
}

// Shows a forming body's own mass against its target, where ShowZoneForming shows that of a zone.
// It relies on UpdateInfo having checked the planet and hides level-up and growth, which are not
// offered for a body still forming.
void PlanetConfigMenu::ShowFormingBody() {
  PlanetSystem* p = planet.get();
  // A detail of another type casts to null; the target mass is then 0 and so is the completion
  // price.
  auto forming = std::dynamic_pointer_cast<GameDefine::FormingPlanetDetail>(p->GetDetail());
  const int mass = p->parameter().mass;
  const int target = forming ? forming->formingMass : 0;
  const int targetPlanet = forming ? forming->targetPlanet : 0;
  PlanetProgressBar* bar = planetBar.get();
  SimpleGPButton* complete = completeAbsorbButton.get();
  if (bar) bar->ConfigValue(mass, target);
  if (bar && bar->isFull()) {
    if (complete) {
      complete->ConfigTitle("Transform");
      complete->ConfigGPValue(0);
      complete->ConfigVisible(true);
    }
    bar->ConfigTitle(std::string("Waiting you transform to ") + KindRules::Forming(targetPlanet).formNameKey);
  } else {
    if (complete) {
      complete->ConfigTitle("Complete\nAbsorb");
      complete->ConfigGPValue(CompletePrice(mass, target));
      complete->ConfigVisible(true);
    }
    if (bar)
      bar->ConfigTitle(std::string("Absorbing material to form ") + KindRules::Forming(targetPlanet).formNameKey);
  }
  Visible(levelupButton, false);
  Visible(growthButton, false);
}

// The order matters, as later steps override earlier ones. The zone part sets the moon and ring
// buttons, the completion button and the bar; a forming body then claims the last two again, and
// the mass limit has the final word on level-up.
void PlanetConfigMenu::UpdateInfo() {
  PlanetSystem* p = planet.get();
  if (!p || !p->info) return;
  if (PlanetInfoMenu* i = info.get()) i->Show(p);
  const PlanetType type = p->type();
  const GameDefine::GameParameter& param = p->parameter();
  Visible(planetOptionButton, type != PlanetType::formingPlanet);
  Visible(rightPanel, type == PlanetType::sun);

  AsteroidAreaRotate* zone = p->FindDefaultAsteroidZone();
  const bool hasZone = zone && zone->data;
  if (hasZone && param.FormingType == 1) {
    ShowZoneForming(formMoonButton.get(), formRingButton.get(), true);
  } else if (hasZone && param.FormingType == 2) {
    ShowZoneForming(formRingButton.get(), formMoonButton.get(), false);
  } else {
    // With no zone forming, a sun or rock is offered a moon only and a gas planet both. Another
    // kind is offered both if it already has a zone with data, and otherwise neither.
    bool moon = false, ring = false;
    if (type == PlanetType::sun || type == PlanetType::rock)
      moon = true;
    else if (type == PlanetType::gas || hasZone)
      moon = ring = true;
    if (moon)
      if (SimpleGPButton* b = formMoonButton.get()) b->ConfigTitle("Form\nMoon");
    if (ring)
      if (SimpleGPButton* b = formRingButton.get()) b->ConfigTitle("Form\nRing");
    Visible(formMoonButton, moon);
    Visible(formRingButton, ring);
    Visible(completeAbsorbButton, false);
    if (PlanetProgressBar* bar = planetBar.get()) bar->Hidden();
  }

  if (p->isFormingStar()) {
    ShowFormingBody();
  } else {
    // Without the information panel the remaining mass counts as 0, which gives price 0 and hides
    // the button.
    const int price = LevelupPrice(info ? info->remainMass() : 0);
    if (SimpleGPButton* b = levelupButton.get()) {
      b->ConfigGPValue(price);
      b->ConfigVisible(price != 0);
    }
    if (SimpleGPButton* b = growthButton.get()) {
      // The title names what the next click does: AbsorbIndex 0 means the body is growing, so the
      // button offers to stop. Any other value, including 1 while a zone absorbs, offers to
      // resume.
      b->ConfigTitle(param.AbsorbIndex != 0 ? "Resume\nGrowth" : "Stop\nGrowth");
      b->ConfigVisible(true);
    }
  }
  // Must stay last, because the branch above may just have shown the button for a body already at
  // the mass limit.
  if (param.mass >= KindRules::kMaxMass) Visible(levelupButton, false);
}

void PlanetConfigMenu::BackToPlanetEditMenu() {
  if (isBusy) return;
  if (PlanetEditMenu* m = menu.get()) m->OnClickBackFromPlanetZoom();
}

void PlanetConfigMenu::OnClickLevelupButton(int requiredGP) {
  PlanetSystem* p = planet.get();
  // The button is hidden for these; a call by name must not take GP for nothing.
  if (!p || !p->info || !info || p->isFormingStar() || p->parameter().mass >= KindRules::kMaxMass) return;
  // Paid only after every precondition has passed and before anything on the body changes, so a
  // refused payment leaves the body as it was.
  if (!SuccessDebitGP(requiredGP)) return;
  const PlanetType type = p->type();
  // Read before the mass is overwritten, so the new mass and size both belong to the level
  // directly above the old one. The orbits are recalculated after the mass and size have changed.
  const int next = info->currentLevel() + 1;
  p->parameter().mass = PlanetLevel::Mass(type, next);
  p->UpgradePlanet(PlanetLevel::GetSize(type, next));
  if (SolarSystem* s = p->mySolar()) s->ReCalculateOrbitParameter();
  UpdateInfo();
}

void PlanetConfigMenu::OnClickGrowthStatusButton() {
  PlanetSystem* p = planet.get();
  if (!p || !p->info) return;
  GameDefine::GameParameter& param = p->parameter();
  // Switches between 0, growing, and -1, stopped. A click while a zone absorbs turns 1 into 0,
  // which hands absorption back to the body; FormingType stays, so the zone's button then offers
  // to resume.
  if (param.AbsorbIndex != 0) {
    param.AbsorbIndex = 0;
    if (SimpleGPButton* b = growthButton.get()) b->ConfigTitle("Stop\nGrowth");
  } else {
    param.AbsorbIndex = -1;
    if (SimpleGPButton* b = growthButton.get()) b->ConfigTitle("Resume\nGrowth");
  }
  UpdateInfo();
}

void PlanetConfigMenu::OnClickFormMoonStatusButton() {
  PlanetSystem* p = planet.get();
  if (!p || !p->info) return;
  GameDefine::GameParameter& param = p->parameter();
  // Only a body with nothing forming starts a new zone, and only then is the level checked. During
  // ring forming, FormingType 2, the click changes nothing but the refresh.
  if (param.FormingType == 0) {
    if (!CheckFormMoonRequiredLevel()) return;
    param.AbsorbIndex = 1;
    param.FormingType = 1;
    p->AddNewAsteroid(0, KindRules::kMoonZoneTarget, 0);
    // Applied after AddNewAsteroid so that descendants it has added get the layer of the zoomed
    // view as well.
    ChangeToLayer("PlanetView", &p->object());
  } else if (param.FormingType == 1) {
    // Pauses at 1 and otherwise resumes: 1 becomes -1, while -1, or 0 after growth was resumed,
    // becomes 1.
    param.AbsorbIndex = param.AbsorbIndex == 1 ? -1 : 1;
  }
  UpdateInfo();
}

void PlanetConfigMenu::OnClickFormRingStatusButton() {
  PlanetSystem* p = planet.get();
  if (!p || !p->info) return;
  GameDefine::GameParameter& param = p->parameter();
  // Mirrors the moon handler with FormingType 2 and the ring's target mass. A moon being formed
  // blocks it in the same way, since FormingType is then 1.
  if (param.FormingType == 0) {
    if (!CheckFormRingRequiredLevel()) return;
    param.AbsorbIndex = 1;
    param.FormingType = 2;
    p->AddNewAsteroid(0, KindRules::kRingZoneTarget, 0);
    ChangeToLayer("PlanetView", &p->object());
  } else if (param.FormingType == 2) {
    param.AbsorbIndex = param.AbsorbIndex == 1 ? -1 : 1;
  }
  UpdateInfo();
}

void PlanetConfigMenu::OnClickRightPlanelControlButton() {
  uikit::UISprite* tab = righthPanelControlButton.get();
  engine::Object* panel = rightPanel.get();
  if (!tab || !panel) return;
  glm::vec3 scale = tab->transform().localScale();
  // The sign of the tab's x scale is the only record of whether the panel is out. From a scale of
  // 1 a click gives -1 and moves the panel to x = rightPanelSlide; the next click gives 1 and x =
  // 0. Changing that sign elsewhere would reverse the next click.
  if (scale.x < 0.0f) {
    scale.x = -scale.x;
    panel->transform().SetLocalPosition(glm::vec3(0.0f));
  } else {
    scale.x = -scale.x;
    panel->transform().SetLocalPosition({rightPanelSlide, 0.0f, 0.0f});
  }
  tab->transform().SetLocalScale(scale);
}

} // namespace game
