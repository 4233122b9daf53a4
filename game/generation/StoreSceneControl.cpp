#include "game/generation/StoreSceneControl.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/bodies/PlanetCreator.h"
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

namespace game {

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
  if (gpLabel && state) gpLabel->SetText(fmt::format("{}", state->GP));
  LoadingSolar();
}

bool StoreSceneControl::isConfirming() const { return confirmMenu && confirmMenu->activeSelf(); }

void StoreSceneControl::Update() {
  using engine::Input;
  using engine::KeyCode;
  const bool accept = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
                      Input::GetKeyDown(KeyCode::Space);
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
  SolarSystem* s = BuildPreset(loadingIndex);
  mySolar = s;
  FrameSolar();
  if (indexLabel) indexLabel->SetText(fmt::format("{} / {}", loadingIndex + 1, maxLoadingIndex + 1));
}

SolarSystem* StoreSceneControl::BuildPreset(int index) {
  switch (index) {
  case 1:
    return CreateSoleSolar();
  case 2:
    return CreateTwiceStar();
  case 3:
    return CreateTripleStar();
  case 4:
    return CreateCentreStar();
  case 5:
    return CreateThreeStar();
  case 6:
    return CreateFourRingStar();
  case 7:
    return CreateSixRingStar();
  case 8:
    return CreateComplexCentreStar1();
  case 9:
    return CreateComplexCentreStar2();
  case 10:
    return CreateComplexCentreStar3();
  case 11:
    return CreateComplexCentreStar4();
  default:
    return CreateInitialSolar();
  }
}

void StoreSceneControl::LateUpdate() { FrameSolar(); }

void StoreSceneControl::FrameSolar() {
  engine::Camera* c = cam.get();
  SolarSystem* s = mySolar.get();
  if (!c || !s) return;
  // The system's radius over 1.1 high; on a screen taller than wide, the same across.
  c->SetOrthographicSize(s->SolarRadius() / 1.1f / std::min(1.0f, c->aspect()));
}

std::string StoreSceneControl::PriceText(int gp) {
  if (gp == 0) return {};
  return fmt::format("{} {}", gp, uikit::Localization::Get("GP"));
}

void StoreSceneControl::ConfigRequiredGP(int gp) {
  requiredGP = gp;
  if (requiredGPLabel) requiredGPLabel->SetText(PriceText(gp));
}

void StoreSceneControl::OnClickNextButton() {
  loadingIndex = loadingIndex + 1 > maxLoadingIndex ? 0 : loadingIndex + 1;
  LoadingSolar();
}

void StoreSceneControl::OnClickPrevButton() {
  loadingIndex = loadingIndex - 1 < 0 ? maxLoadingIndex : loadingIndex - 1;
  LoadingSolar();
}

void StoreSceneControl::OnClickConfirmButton() {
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
  GameState* paying = state.get();
  if (!SaveSolar()) return;
  paying->GP -= price;
  GoalTracker::CountGP(-price);
  GoalTracker::Count(GoalCounter::presets);
  paying->SaveGPValue();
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
  if (!SolarLoader::SaveOrNothing(*s, gs.storeFileIndex)) {
    // Nothing is bought: no slot, no price, and the player stays in the store with a notice.
    engine::Log::Error("StoreScene: slot {} could not be written; nothing is bought and nothing is paid",
                       gs.storeFileIndex);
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
  for (int i = 0; i < orbits; ++i) s->CreateNewOrbit();
  return s;
}

void StoreSceneControl::AddStar(SolarSystem& s, int orbit, bool moonChance) {
  PlanetSystem* star = s.AddSun(PlanetCreator::CreateSunDetail(1.0f), orbit);
  if (moonChance && engine::Random::Range(0, 2) == 0 && star) star->AddNewSubPlanet(engine::Random::Range(0.2f, 0.6f));
}

bool StoreSceneControl::AddRingOfStars(SolarSystem& s, int count) {
  if (engine::Random::Range(0, 5) != 0) {
    for (int i = 0; i < count; ++i) AddStar(s, 0, false);
    return false;
  }
  // The same record behind every other star: they share size, colour and looks, in the slot too.
  const auto a = PlanetCreator::CreateSunDetail(1.0f);
  const auto b = PlanetCreator::CreateSunDetail(1.0f);
  for (int i = 0; i < count; ++i) s.AddSun(i % 2 == 0 ? a : b, 0);
  return true;
}

void StoreSceneControl::Finish(SolarSystem& s) {
  s.ReconfigOrbitPlant();
  s.ConfigPlanetInitialMass();
}

SolarSystem* StoreSceneControl::CreateInitialSolar() {
  SolarSystem* s = SolarLoader::CreateStarterSolar();
  if (s) s->transform().SetPosition(glm::vec3(0.0f));
  ConfigRequiredGP(0);
  return s;
}

SolarSystem* StoreSceneControl::CreateSoleSolar() {
  SolarSystem* s = StartPreset(1);
  if (!s) return nullptr;
  AddStar(*s, 0, false);
  Finish(*s);
  ConfigRequiredGP(kSoleSolarPrice);
  return s;
}

SolarSystem* StoreSceneControl::CreateTwiceStar() {
  SolarSystem* s = StartPreset(1);
  if (!s) return nullptr;
  for (int i = 0; i < 2; ++i) AddStar(*s, 0, true);
  Finish(*s);
  ConfigRequiredGP(kTwiceStarPrice);
  return s;
}

SolarSystem* StoreSceneControl::CreateTripleStar() {
  SolarSystem* s = StartPreset(1);
  if (!s) return nullptr;
  for (int i = 0; i < 3; ++i) AddStar(*s, 0, true);
  Finish(*s);
  ConfigRequiredGP(kTripleStarPrice);
  return s;
}

SolarSystem* StoreSceneControl::CreateCentreStar() {
  SolarSystem* s = StartPreset(2);
  if (!s) return nullptr;
  AddStar(*s, 0, true);
  for (int i = 0; i < 2; ++i) AddStar(*s, 1, true);
  Finish(*s);
  ConfigRequiredGP(kCentreStarPrice);
  return s;
}

SolarSystem* StoreSceneControl::CreateThreeStar() {
  SolarSystem* s = StartPreset(3);
  if (!s) return nullptr;
  for (int orbit = 0; orbit < 3; ++orbit) AddStar(*s, orbit, true);
  Finish(*s);
  ConfigRequiredGP(kThreeStarPrice);
  return s;
}

SolarSystem* StoreSceneControl::CreateFourRingStar() {
  SolarSystem* s = StartPreset(1);
  if (!s) return nullptr;
  const bool alternating = AddRingOfStars(*s, 4);
  Finish(*s);
  ConfigRequiredGP(alternating ? kFourRingStarAlternatingPrice : kFourRingStarPrice);
  return s;
}

SolarSystem* StoreSceneControl::CreateSixRingStar() {
  SolarSystem* s = StartPreset(1);
  if (!s) return nullptr;
  const bool alternating = AddRingOfStars(*s, 6);
  Finish(*s);
  ConfigRequiredGP(alternating ? kSixRingStarAlternatingPrice : kSixRingStarPrice);
  return s;
}

SolarSystem* StoreSceneControl::CreateComplexCentreStar1() {
  SolarSystem* s = StartPreset(2);
  if (!s) return nullptr;
  AddStar(*s, 0, true);
  for (int i = 0; i < 3; ++i) s->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(1.0f), 1);
  Finish(*s);
  ConfigRequiredGP(kComplexCentreStar1Price);
  return s;
}

SolarSystem* StoreSceneControl::CreateComplexCentreStar2() {
  SolarSystem* s = StartPreset(3);
  if (!s) return nullptr;
  AddStar(*s, 0, true);
  for (int i = 0; i < 3; ++i) s->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(1.0f), 1);
  for (int i = 0; i < 3; ++i) s->AddGasPlanet(PlanetCreator::CreateGasPlanetDetail(1.0f), 2);
  Finish(*s);
  ConfigRequiredGP(kComplexCentreStar2Price);
  return s;
}

SolarSystem* StoreSceneControl::CreateComplexCentreStar3() {
  constexpr int kLevel = 15;
  SolarSystem* s = StartPreset(3);
  if (!s) return nullptr;
  PlanetSystem* centre = s->AddSun(PlanetCreator::CreateSunDetail(PlanetLevel::GetSize(PlanetType::sun, kLevel)), 0);
  for (int orbit = 1; orbit <= 2; ++orbit)
    for (int i = 0; i < 2; ++i) AddStar(*s, orbit, false);
  Finish(*s);
  if (centre) centre->parameter().mass = PlanetLevel::Mass(PlanetType::sun, kLevel);
  ConfigRequiredGP(kComplexCentreStar3Price);
  return s;
}

SolarSystem* StoreSceneControl::CreateComplexCentreStar4() {
  constexpr int kLevel = 30;
  SolarSystem* s = StartPreset(2);
  if (!s) return nullptr;
  PlanetSystem* centre = s->AddSun(PlanetCreator::CreateSunDetail(PlanetLevel::GetSize(PlanetType::sun, kLevel)), 0);
  for (int chance = 0; chance < 2; ++chance)
    if (engine::Random::Range(0, 2) == 0 && centre) centre->AddNewSubPlanet(engine::Random::Range(0.2f, 0.6f));
  for (int i = 0; i < 2; ++i) AddStar(*s, 1, false);
  Finish(*s);
  if (centre) centre->parameter().mass = PlanetLevel::Mass(PlanetType::sun, kLevel);
  ConfigRequiredGP(kComplexCentreStar4Price);
  return s;
}

} // namespace game
