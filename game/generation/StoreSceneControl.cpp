/*
 * Lets the player browse the presets, and writes the chosen one into the slot storeFileIndex. A
 * change of loadingIndex goes through LoadingSolar, which drops the shown system, has BuildPreset
 * make the next one and frames it; BuildPreset also sets requiredGP, which the confirm button
 * reads. A free preset is saved directly, while a priced one goes through the confirm panel and is
 * paid for only after the save succeeded. Buttons and keys lead to the same methods.
 */
#include "game/generation/StoreSceneControl.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/bodies/PlanetCreator.h"
#include "game/core/GPLedger.h"
#include "game/core/GameState.h"
#include "game/generation/SolarCreator.h"
#include "game/generation/StoreMessage.h"
#include "game/goals/GoalTracker.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace game {

// The strings are the names the handlers are registered under, so renaming a method does not call
// for a new string.
StoreSceneControl::StoreSceneControl() {
  RegisterHandler("OnClickNextButton", [this] { OnClickNextButton(); });
  RegisterHandler("OnClickPrevButton", [this] { OnClickPrevButton(); });
  RegisterHandler("OnClickConfirmButton", [this] { OnClickConfirmButton(); });
  RegisterHandler("ConfirmSelect", [this] { ConfirmSelect(); });
  RegisterHandler("CancelSelect", [this] { CancelSelect(); });
  RegisterHandler("Exit", [this] { Exit(); });
}

void StoreSceneControl::Awake() {
  loadingIndex = 0;
  maxLoadingIndex = kPresetCount - 1;
  state = &GameState::share();
  if (filenameLabel)
    filenameLabel->SetText(SolarLoader::DisplayFileName(state->storeFileIndex, uikit::Localization::Get("Solar")));
  if (confirmMenu) confirmMenu->SetActive(false);
}

void StoreSceneControl::Start() {
  // The label is filled here once because the subscription below only brings later changes of the
  // balance.
  if (gpLabel && state) gpLabel->SetText(fmt::format("{}", state->GP));
  balance_ = GPLedger::Changed().Subscribe([this](const GPChange& change) {
    if (gpLabel) gpLabel->SetText(fmt::format("{}", change.balance));
  });
  LoadingSolar();
}

bool StoreSceneControl::isConfirming() const { return confirmMenu && confirmMenu->activeSelf(); }

void StoreSceneControl::Update() {
  using engine::Input;
  using engine::KeyCode;
  const bool accept = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
                      Input::GetKeyDown(KeyCode::Space);
  // While the panel is open it takes all the keys, so browsing stops. Only one branch runs per
  // frame, so the key press that opens the panel cannot also confirm the purchase.
  if (isConfirming()) {
    if (accept)
      ConfirmSelect();
    else if (Input::GetKeyDown(KeyCode::Escape))
      CancelSelect();
    return;
  }
  if (Input::GetKeyDown(KeyCode::Escape))
    Exit();
  else if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::D))
    OnClickNextButton();
  else if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::A))
    OnClickPrevButton();
  else if (accept)
    OnClickConfirmButton();
}

void StoreSceneControl::LoadingSolar() {
  if (SolarSystem* old = mySolar.get()) {
    // Out of sight at once; gone at the end of the frame.
    old->object().SetActive(false);
    engine::Destroy(&old->object());
  }
  mySolar = nullptr;
  // The result may be null, which leaves mySolar empty; FrameSolar and SaveSolar both check for
  // that.
  SolarSystem* s = BuildPreset(loadingIndex);
  mySolar = s;
  FrameSolar();
  if (indexLabel) indexLabel->SetText(fmt::format("{} / {}", loadingIndex + 1, maxLoadingIndex + 1));
}

// Framing again each frame lets the view follow a changed window shape or system radius.
void StoreSceneControl::LateUpdate() { FrameSolar(); }

// A radius of 11 gives a size of 10 on a wide screen, where the divisor is capped at 1, and 20 at
// an aspect of 0.5.
void StoreSceneControl::FrameSolar() {
  engine::Camera* c = cam.get();
  SolarSystem* s = mySolar.get();
  if (!c || !s) return;
  // The system's radius over 1.1 high; on a screen taller than wide, the same across.
  c->SetOrthographicSize(s->SolarRadius() / 1.1f / std::min(1.0f, c->aspect()));
}

std::string StoreSceneControl::PriceText(int gp) {
  // A free preset shows an empty price label, not a zero.
  if (gp == 0) return {};
  return fmt::format("{} {}", gp, uikit::Localization::Get("GP"));
}

void StoreSceneControl::ConfigRequiredGP(int gp) {
  requiredGP = gp;
  if (requiredGPLabel) requiredGPLabel->SetText(PriceText(gp));
}

void StoreSceneControl::OnClickNextButton() {
  // Browsing wraps around: the last index goes on to 0, and OnClickPrevButton goes from 0 to the
  // last.
  loadingIndex = loadingIndex + 1 > maxLoadingIndex ? 0 : loadingIndex + 1;
  LoadingSolar();
}

void StoreSceneControl::OnClickPrevButton() {
  loadingIndex = loadingIndex - 1 < 0 ? maxLoadingIndex : loadingIndex - 1;
  LoadingSolar();
}

void StoreSceneControl::OnClickConfirmButton() {
  // A price of 0 skips both the balance check and the panel.
  if (requiredGP == 0) {
    SaveSolar();
    return;
  }
  if (!state || state->GP < requiredGP) {
    if (StoreMessage* m = message.get()) m->Show(kNotEnoughText);
    return;
  }
  if (confirmRequiredGPLabel) confirmRequiredGPLabel->SetText(PriceText(requiredGP));
  if (mainMenu) mainMenu->SetActive(false);
  if (confirmMenu) confirmMenu->SetActive(true);
}

void StoreSceneControl::ConfirmSelect() {
  if (!state) return;
  // One step: the price is taken, and stored at once, only when the slot was written.
  const int price = requiredGP;
  // The panel opens only for a balance that pays; a confirmation by name without one buys nothing.
  if (!GPLedger::CanAfford(price)) {
    CancelSelect();
    if (StoreMessage* m = message.get()) m->Show(kNotEnoughText);
    return;
  }
  // A failed save returns here, before the debit and the goal count. After a successful one
  // SaveSolar has already called for MainScene, and the two steps below still run in this call.
  if (!SaveSolar()) return;
  GPLedger::TryDebit(price, GPReason::storePurchase, GPStore::now);
  GoalTracker::Count(GoalCounter::presets);
}

void StoreSceneControl::CancelSelect() {
  if (mainMenu) mainMenu->SetActive(true);
  if (confirmMenu) confirmMenu->SetActive(false);
}

bool StoreSceneControl::SaveSolar() {
  SolarSystem* s = mySolar.get();
  GameState& gs = GameState::share();
  if (!s) {
    engine::Log::Error("StoreScene: no system is shown; nothing to save into slot {}", gs.storeFileIndex);
    return false;
  }
  // The current slot index and the scene change only after the write succeeded, so a failure
  // leaves both as they were.
  if (!SolarLoader::SaveOrNothing(*s, gs.storeFileIndex)) {
    // Nothing is bought: no slot, no price, and the player stays in the store with a notice.
    engine::Log::Error("StoreScene: slot {} could not be written; nothing is bought and nothing is paid",
                       gs.storeFileIndex);
    // This brings the main menu back after a priced attempt; for a free preset the panel was never
    // opened and the menus stay as they are.
    CancelSelect();
    if (StoreMessage* m = message.get()) m->Show(kSaveFailedText);
    return false;
  }
  gs.SetFileIndex(gs.storeFileIndex);
  engine::SceneManager::LoadScene("MainScene");
  return true;
}

void StoreSceneControl::Exit() { engine::SceneManager::LoadScene("LoadScene"); }

// --- the presets ---

SolarSystem* StoreSceneControl::StartPreset(int orbits) {
  SolarCreator* creator = SolarCreator::share();
  SolarSystem* s = creator ? creator->CreateEmptySolarSystem() : nullptr;
  if (!s) {
    engine::Log::Error("StoreScene: no system builder in the scene; no preset");
    return nullptr;
  }
  // All orbits exist before any body is added, so a group's orbit must lie below the row's orbits:
  // kThreeStar uses orbit 2 and its row asks for 3.
  for (int i = 0; i < orbits; ++i) s->CreateNewOrbit();
  return s;
}

PlanetSystem* StoreSceneControl::AddStar(SolarSystem& s, int orbit, float size, int moonChances) {
  PlanetSystem* star = s.AddSun(PlanetCreator::CreateSunDetail(size), orbit);
  // The coin is tossed before star is checked, so each chance uses its draw even without a star;
  // the moon's size is drawn only on a hit. Two chances give no moon, one or two with 1/4, 1/2 and
  // 1/4.
  for (int chance = 0; chance < moonChances; ++chance)
    if (engine::Random::Range(0, 2) == 0 && star) star->AddNewSubPlanet(engine::Random::Range(0.2f, 0.6f));
  return star;
}

// Returns true for the alternating form, which BuildPreset uses to choose the price. Four times in
// five each star gets a record of its own.
bool StoreSceneControl::AddRingOfStars(SolarSystem& s, int orbit, int count) {
  if (engine::Random::Range(0, 5) != 0) {
    for (int i = 0; i < count; ++i) AddStar(s, orbit, 1.0f, 0);
    return false;
  }
  // The same record behind every other star: they share size, colour and looks, in the slot too.
  const auto a = PlanetCreator::CreateSunDetail(1.0f);
  const auto b = PlanetCreator::CreateSunDetail(1.0f);
  // With a count of 4 the records run a, b, a, b.
  for (int i = 0; i < count; ++i) s.AddSun(i % 2 == 0 ? a : b, orbit);
  return true;
}

// An index outside the table falls back to row 0, the starter. Other rows go in fixed order:
// orbits, bodies group by group, placement, starting masses, level masses, price.
SolarSystem* StoreSceneControl::BuildPreset(int index) {
  const PresetDefinition& preset =
      StorePresets::kPresets[index > 0 && index < kPresetCount ? static_cast<size_t>(index) : 0u];
  if (preset.starter) {
    SolarSystem* s = SolarLoader::CreateStarterSolar();
    if (s) s->transform().SetPosition(glm::vec3(0.0f));
    ConfigRequiredGP(0);
    return s;
  }
  SolarSystem* s = StartPreset(preset.orbits);
  if (!s) return nullptr;
  bool alternating = false;
  // Stars of a level, weighed once the system has given every body its starting mass.
  std::vector<std::pair<PlanetSystem*, int>> levelStars;
  for (const PresetGroup& group : preset.groups) {
    // A ring group runs once because AddRingOfStars loops over the count itself; repeating it
    // would turn 4 stars into 16.
    for (int i = 0; i < (group.body == PresetBody::ringOfStars ? 1 : group.count); ++i) {
      switch (group.body) {
      case PresetBody::star:
        AddStar(*s, group.orbit, 1.0f, group.moonChances);
        break;
      case PresetBody::levelStar:
        levelStars.emplace_back(
            AddStar(*s, group.orbit, PlanetLevel::GetSize(PlanetType::sun, group.level), group.moonChances),
            group.level);
        break;
      case PresetBody::rock:
        s->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(1.0f), group.orbit);
        break;
      case PresetBody::gas:
        s->AddGasPlanet(PlanetCreator::CreateGasPlanetDetail(1.0f), group.orbit);
        break;
      case PresetBody::ringOfStars:
        // The call stands left of the || so that it always runs; with the operands swapped, a ring
        // after an alternating one would be skipped.
        alternating = AddRingOfStars(*s, group.orbit, group.count) || alternating;
        break;
      }
    }
  }
  s->ReconfigOrbitPlant();
  s->ConfigPlanetInitialMass();
  for (const auto& [star, level] : levelStars)
    if (star) star->parameter().mass = PlanetLevel::Mass(PlanetType::sun, level);
  // The price is known only now, since the ring's form was drawn during the build: FourRingStar
  // costs 7000 when alternating, else 6500.
  ConfigRequiredGP(alternating ? preset.alternatingPrice : preset.price);
  return s;
}

} // namespace game
