// Completing what a body gathers and transforming bodies, on the planet configuration panel: the mass a forming body
// still lacks (or a moon or ring zone's material) paid for with GP and added in 0.05 s steps; a full forming body
// turned into a star, gas or rock planet and a full zone into a moon or a ring (free); a star of level 40 or 60 turned
// into a neutron star or a black hole (free). Each ends on the new state of the panel with the camera on the result.
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/bodies/FormingPlanetControl.h"
#include "game/bodies/PlanetCreator.h"
#include "game/core/GameState.h"
#include "game/editor/MessageLabel.h"
#include "game/editor/PlanetConfigMenu.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/editor/PlanetInfoMenu.h"
#include "game/editor/PlanetProgressBar.h"
#include "game/editor/SimpleGPButton.h"
#include "game/model/KindRules.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace game {
namespace {

std::shared_ptr<GameDefine::FormingPlanetDetail> FormingDetailOf(const PlanetSystem& p) {
  return std::dynamic_pointer_cast<GameDefine::FormingPlanetDetail>(p.GetDetail());
}

// A new moon's size by the size of the body it circles, drawn from a closed range.
float MoonSize(float bodySize) {
  if (bodySize >= 1.3f) return engine::Random::Range(1.0f, 1.5f);
  if (bodySize >= 1.0f) return engine::Random::Range(0.9f, 1.2f);
  if (bodySize >= 0.8f) return engine::Random::Range(0.65f, 0.9f);
  return engine::Random::Range(0.35f, 0.65f);
}

void Hide(const engine::Ref<SimpleGPButton>& b) {
  if (SimpleGPButton* button = b.get()) button->ConfigVisible(false);
}

// The body a full forming body becomes, added on the given orbit at the first mass and size of its kind's level 1;
// nullptr when the target forms nothing or the body could not be made.
PlanetSystem* AddFormedBody(SolarSystem& s, int targetPlanet, int orbitNumber) {
  const FormingRule& rule = KindRules::Forming(targetPlanet);
  if (!rule.forms) return nullptr;
  const float size = PlanetLevel::GetSize(rule.becomes, 1);
  PlanetSystem* body = nullptr;
  switch (rule.becomes) {
  case PlanetType::sun:
    // The very first star of the first slot always has the home colour.
    body = s.AddSun(targetPlanet == 0 && GameState::share().FileIndex() == 0 ? PlanetCreator::CreateSunDetail(0, size)
                                                                             : PlanetCreator::CreateSunDetail(size),
                    orbitNumber);
    break;
  case PlanetType::rock:
    body = s.AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(size), orbitNumber);
    break;
  case PlanetType::gas:
    body = s.AddGasPlanet(PlanetCreator::CreateGasPlanetDetail(size), orbitNumber);
    break;
  default:
    return nullptr;
  }
  if (body) body->parameter().mass = PlanetLevel::InitialMass(rule.becomes, 0);
  return body;
}
} // namespace

void PlanetConfigMenu::OnClickCompleteAbsorbButton(int requiredGP) {
  PlanetSystem* p = planet.get();
  PlanetProgressBar* bar = planetBar.get();
  if (!p || !bar || isBusy) return;
  SolarSystem* s = p->mySolar();
  const bool full = bar->isFull();

  if (p->isFormingStar()) {
    const auto detail = FormingDetailOf(*p);
    const int target = detail ? detail->targetPlanet : -1;
    if (!full) {
      const FormingRule& rule = KindRules::Forming(target);
      // A body with no known target could never finish; it is not charged for trying.
      if (rule.completeStep == 0) {
        engine::Log::Warning("planet panel: forming body with target {} cannot be completed", target);
        return;
      }
      if (!SuccessDebitGP(requiredGP)) return;
      Hide(completeAbsorbButton);
      bar->ConfigTitle(std::string("Adding mass to form ") + rule.formNameKey);
      StartRoutine(CompleteFormingPlanet(rule.completeStep));
      return;
    }
    if (!s || !p->orbit) return;
    PlanetSystem* formed = AddFormedBody(*s, target, p->orbit->index);
    if (!formed) {
      // The forming body stays as it is: nothing the player gathered is lost.
      engine::Log::Error("planet panel: the body that forming target {} becomes could not be made", target);
      return;
    }
    s->DestroyPlanet(p);
    s->ReconfigOrbitPlant();
    s->RedarwAsteroid();
    planet = formed;
    if (PlanetEditMenu* m = menu.get()) m->SwitchPlanet(formed);
    UpdateInfo();
    return;
  }

  GameDefine::GameParameter& param = p->parameter();
  AsteroidAreaRotate* zone = p->FindDefaultAsteroidZone();
  if (full) {
    if (!zone || !zone->data) {
      param.FormingType = 0;
      if (param.AbsorbIndex == 1) param.AbsorbIndex = -1;
      p->RemoveAsteroid();
      UpdateInfo();
      return;
    }
    const glm::vec3 angle = zone->data->axis.angle();
    if (param.FormingType == 1) {
      p->RemoveAsteroid(0);
      p->AddNewSubPlanet(MoonSize(p->info->size), angle);
      if (s) s->ReCalculateOrbitParameter();
      ChangeToLayer("PlanetView", &p->object());
    } else if (param.FormingType == 2) {
      p->RemoveAsteroid(0);
      p->AddNewRing(angle);
      if (s) s->ReCalculateOrbitParameter();
      ChangeToLayer("PlanetView", &p->object());
    } else {
      p->RemoveAsteroid();
    }
    const int made = param.FormingType;
    param.FormingType = 0;
    // The body is left neither growing nor forming until the player resumes its growth; the player is told so, or
    // the "Growth stopped" line would read as a fault of the new moon.
    const bool paused = param.AbsorbIndex == 1;
    if (paused) param.AbsorbIndex = -1;
    UpdateInfo();
    if (paused && (made == 1 || made == 2))
      if (MessageLabel* m = messageLabel.get())
        m->Show(GetString(made == 1 ? "Moon made,\ngrowth paused" : "Ring made,\ngrowth paused"), {0.0f, 250.0f, 0.0f},
                false);
    return;
  }

  if (param.FormingType != 1 && param.FormingType != 2) {
    // Nothing is being formed, so there is nothing to pay for: only leftover zones go.
    p->RemoveAsteroid();
    UpdateInfo();
    return;
  }
  if (!zone || !zone->data) {
    UpdateInfo();
    return;
  }
  if (!SuccessDebitGP(requiredGP)) return;
  for (auto* b : {&completeAbsorbButton, &levelupButton, &growthButton, &formRingButton, &formMoonButton}) Hide(*b);
  bar->ConfigTitle(param.FormingType == 1 ? "Adding mass to form Moon" : "Adding mass to form Ring");
  StartRoutine(CompleteAbsorbMaterial());
}

engine::Routine PlanetConfigMenu::CompleteFormingPlanet(int step) {
  isBusy = true;
  const engine::Ref<PlanetSystem> body = planet;
  const auto detail = body ? FormingDetailOf(*body) : nullptr;
  if (!body || !detail) {
    isBusy = false;
    co_return;
  }
  std::int32_t mass = body->parameter().mass;
  const std::int32_t target = detail->formingMass;
  const engine::Ref<FormingPlanetControl> control = body->object().GetComponent<FormingPlanetControl>();
  co_await engine::Seconds{0.05f};
  while (mass < target && body) {
    mass = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(mass) + step, target));
    body->parameter().mass = mass;
    // The whole step, also on the last, shorter one: the look adds its pieces by steps.
    if (FormingPlanetControl* c = control.get()) c->AddDisplayMass(step);
    if (PlanetProgressBar* bar = planetBar.get()) bar->ConfigValue(mass, target);
    if (PlanetInfoMenu* i = info.get()) i->Show(body.get());
    co_await engine::Seconds{0.05f};
  }
  co_await engine::Seconds{0.1f};
  UpdateInfo();
  isBusy = false;
}

engine::Routine PlanetConfigMenu::CompleteAbsorbMaterial() {
  isBusy = true;
  const engine::Ref<PlanetSystem> body = planet;
  AsteroidAreaRotate* zone = body ? body->FindDefaultAsteroidZone() : nullptr;
  if (!zone || !zone->data) {
    co_await engine::Seconds{0.1f};
  } else {
    std::int64_t mass = zone->data->mass;
    const std::int64_t target = zone->data->targetMass;
    std::int64_t delta = KindRules::kZoneCompleteStep;
    co_await engine::Seconds{0.05f};
    while (mass < target && body) {
      const std::int64_t old = mass;
      mass += delta;
      if (mass > target) {
        delta = target - old;
        mass = target;
      }
      body->AddAsteroidMass(static_cast<std::int32_t>(delta), 0);
      if (PlanetProgressBar* bar = planetBar.get()) bar->ConfigValue(static_cast<int>(mass), static_cast<int>(target));
      co_await engine::Seconds{0.05f};
    }
    co_await engine::Seconds{0.1f};
  }
  UpdateInfo();
  isBusy = false;
}

namespace {
// A star turned into a collapsed body of the given kind on the star's orbit, once the star has the kind's collapse
// level: it starts at the kind's initial mass or at the star's own mass when greater; nullptr (and the message) when
// the level is too low.
template <typename Add> PlanetSystem* Collapse(PlanetConfigMenu& panel, PlanetType kind, const char* refusal, Add add) {
  const int requiredLevel = KindRules::Of(kind).collapseLevel;
  const std::int32_t minMass = PlanetLevel::InitialMass(kind, 0);
  PlanetSystem* star = panel.planet.get();
  if (!star || !star->isSun() || panel.isBusy) return nullptr;
  const int level = panel.info ? panel.info->currentLevel() : 0;
  if (level < requiredLevel) {
    if (MessageLabel* m = panel.messageLabel.get())
      m->Show(PlanetConfigMenu::GetString(refusal) + " : " + std::to_string(requiredLevel), {0.0f, 200.0f, 0.0f}, true);
    return nullptr;
  }
  SolarSystem* s = star->mySolar();
  if (!s || !star->orbit) return nullptr;
  PlanetSystem* body = add(*s, star->orbit->index);
  if (!body) {
    engine::Log::Error("planet panel: the collapsed star could not be made; the star stays");
    return nullptr;
  }
  body->parameter().mass = std::max(minMass, star->parameter().mass);
  s->DestroyPlanet(star);
  s->ReconfigOrbitPlant();
  s->RedarwAsteroid();
  panel.planet = body;
  if (PlanetEditMenu* m = panel.menu.get()) m->SwitchPlanet(body);
  panel.UpdateInfo();
  return body;
}
} // namespace

void PlanetConfigMenu::TransformToNeutronStar() {
  Collapse(*this, PlanetType::neutron, "To Neutron Star\nRequire Level",
           [](SolarSystem& s, int orbit) { return s.AddNeutronPlanet(PlanetCreator::CreateNeutronDetail(), orbit); });
}

void PlanetConfigMenu::TransformToBlackHole() {
  Collapse(*this, PlanetType::blackhole, "To Black Hole\nRequire Level",
           [](SolarSystem& s, int orbit) { return s.AddBlackHole(PlanetCreator::CreateBlackHoleDetail(), orbit); });
}

} // namespace game
