/*
 * Runs one arcade visit from the opening of the scene to its exit. Awake publishes the controller
 * and links the body events to the static earning methods, Start launches a routine that makes the
 * player's system, picks a level from it and hands that level the controller, and ExitLevel saves
 * and pays out. The static methods find the controller through share(), and the level choice
 * relies on mySolar, which the routine sets first.
 */
#include "game/arcade/GameControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "game/arcade/ArcadeLevel.h"
#include "game/arcade/DisplayValue.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/PlayerControl.h"
#include "game/bodies/PlanetCreator.h"
#include "game/core/GPLedger.h"
#include "game/core/GameState.h"
#include "game/generation/SolarCreator.h"
#include "game/goals/GoalTracker.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/services/DeviceCallManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

namespace {

// Totals of a long visit may pass the range of the counters; they stop at the limit instead of wrapping.
int SaturatingAdd(int total, int number) {
  // The sum of two ints always fits in 64 bits, so the tests see the true total: 2147483600 + 100
  // gives 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(total) + number;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}
} // namespace

GameControl::GameControl() {
  RegisterHandler("ExitLevel", [this] { ExitLevel(); });
}

void GameControl::Awake() {
  Publish();
  // Only bodies outside the player's system pay here; isPlayerSolar is also false for a body
  // without a system, so such a body pays too.
  destroyed_ = BodyEvents::Destroyed().Subscribe([](PlanetSystem& body, std::int32_t reward) {
    if (!isPlayerSolar(body.mySolar())) AddEarnedGP(reward);
  });
  absorbed_ = BodyEvents::Absorbed().Subscribe([](PlanetSystem& body, std::int32_t mass) {
    if (isPlayerSolar(body.mySolar())) AddEarnedMass(mass);
  });
  devoured_ = BodyEvents::Devoured().Subscribe([](PlanetSystem& blackHole, std::int32_t reward) {
    if (isPlayerSolar(blackHole.mySolar())) AddEarnedGP(reward);
  });
  // Lets code that knows no controller ask which system is the player's; the same test serves the
  // three handlers above.
  playerSolar_ = BodyEvents::AnswerPlayerSolar([](const SolarSystem* solar) { return isPlayerSolar(solar); });
}

void GameControl::Start() {
  // A controller made without its scene's display (a counter on its own, as the body rules' tests use it) has no
  // visit to start.
  if (controlUI) StartRoutine(StartSequence());
}

void GameControl::OnDestroy() {
  // Dropping the subscriptions before withdrawing means no body event is handled once the
  // controller is no longer published.
  destroyed_.Reset();
  absorbed_.Reset();
  devoured_.Reset();
  playerSolar_.Reset();
  Withdraw();
}

void GameControl::AddEarnedGP(int number) {
  GameControl* control = share();
  if (!control) return;
  // The GP counter gets the limited running total, the goal tracker the single amount as passed
  // in.
  control->earnedGP = SaturatingAdd(control->earnedGP, number);
  GoalTracker::CountRunGP(number);
  if (GameUIControl* ui = control->controlUI.get())
    if (DisplayValue* counter = ui->gpDisplay.get()) counter->realValue = control->earnedGP;
}

void GameControl::AddEarnedMass(int number) {
  GameControl* control = share();
  if (!control) return;
  control->earnedMass = SaturatingAdd(control->earnedMass, number);
  if (GameUIControl* ui = control->controlUI.get())
    if (DisplayValue* counter = ui->massDisplay.get()) counter->realValue = control->earnedMass;
}

bool GameControl::isPlayerSolar(const SolarSystem* solar) {
  GameControl* control = share();
  // mySolar stays empty until StartSequence has made the system, so until then the answer is false
  // for every system.
  if (!control || !solar || !control->mySolar) return false;
  return control->mySolar->isSameSolar(solar);
}

void GameControl::ConfigRadarRadius(float radius) {
  radarRadius = radius;
  removeRadius = radius + kRemoveMargin;
}

int GameControl::SelectedGameLevel() const { return ChooseLevel().level; }

// The first matching test decides, so the order matters: a starting system with one body gets
// level 0, not 1. A system that passes all the tests gets its body count as level: 3 bodies give
// level 3, 8 bodies are cut to 5.
GameControl::LevelChoice GameControl::ChooseLevel() const {
  if (isLevelTesting) return {testingLevel, "test level"};
  SolarSystem* solar = mySolar.get();
  if (!solar) return {0, "no system"};
  if (solar->isInitialSolar()) return {0, "starting system"};
  // Two bodies sharing the centre, or a main body past the star levels (a neutron star or a black hole counts 40
  // or 60 above its level), play the last level whatever else the system holds.
  const PlanetOrbit* centre = solar->GetOrbit(0);
  if (centre && centre->planetsDetail.size() > 1)
    return {kLevelCount - 1, fmt::format("{} bodies at the centre", centre->planetsDetail.size())};
  // A neutron star of level 3 gives code 43 and so level 5.
  if (const int code = solar->mainPlanetLevel(); code > 5)
    return {kLevelCount - 1, fmt::format("main body of level code {}", code)};
  const int bodies = solar->TotalNumberOfPlanet();
  return {std::min(bodies, kLevelCount - 1), fmt::format("{} {}", bodies, bodies == 1 ? "body" : "bodies")};
}

GameLevel* GameControl::CreateGameLevel(int level) { return ArcadeLevel::Create(LevelDefinitions::Get(level)); }

// The steps depend on their order: the level choice reads mySolar, and the level's ConfigControl
// copies mySolar and reads the removal radius. The short waits spread the work over several
// frames.
engine::Routine GameControl::StartSequence() {
  state = &GameState::share();
  co_await engine::Seconds{0.1f};

  DeviceCallManager::share().LoadFullScreenAd(0); // shown by the game-over menu

  SolarSystem* solar = nullptr;
  if (useTestSolar) {
    solar = CreateTestSolar();
  } else {
    // A load that returns nothing and a failed build both end in the starter system; the test
    // branch has no such fallback.
    if (auto data = SolarLoader::Load(state->FileIndex())) solar = SolarSystem::LoadSolarSystemData(*data);
    if (!solar) solar = SolarLoader::CreateStarterSolar();
  }
  if (!solar) {
    engine::Log::Error("arcade: no solar system could be made (no system builder in the scene)");
    co_return;
  }
  mySolar = solar;
  SolarLoader::share() = solar;
  if (PlayerControl* flight = player.get()) flight->ConfigTarget(solar); // also the camera and the radii
  solar->ConfigPlanetFullHP();
  if (GameUIControl* ui = controlUI.get()) ui->ConfigLifeLabel(solar);
  co_await engine::Seconds{0.05f};

  music = object().GetComponent<engine::AudioSource>();
  const LevelChoice choice = ChooseLevel();
  const int level = choice.level;
  engine::Log::Info("arcade: level {} ({})", level, choice.why);
  gameLevel = CreateGameLevel(level);
  if ((level < 0 || level > 4) && music) music->SetClip(finialMusic); // the last level has its own music
  co_await engine::Seconds{0.05f};

  if (GameLevel* running = gameLevel.get()) running->ConfigControl(this);
  co_await engine::Seconds{0.05f};

  if (GameUIControl* ui = controlUI.get()) ui->ConfigStartUp();
  co_await engine::Seconds{0.05f};

  if (state && state->IsMusicOn() && music) music->Play();
}

void GameControl::ExitLevel() {
  GameState& game = GameState::share();
  // Levelling up comes before the save so that the slot holds the bodies at their new levels.
  // Without a system nothing is saved, but the GP is still credited.
  if (SolarSystem* solar = mySolar.get()) {
    solar->ConfigGameEndPlanetLevelUp();
    SolarLoader::Save(*solar, game.FileIndex());
  }
  // The mass earned is already in the bodies just saved; only the GP is added.
  GPLedger::Credit(earnedGP, GPReason::arcadePay, GPStore::now);
  DeviceCallManager::ChangeScene("MainScene");
}

SolarSystem* GameControl::CreateTestSolar() {
  SolarCreator* creator = SolarCreator::share();
  if (!creator) return nullptr;
  SolarSystem* solar = creator->CreateEmptySolarSystem();
  if (!solar) return nullptr;
  // Creates orbits 0 to 4: the star takes 0, the gas planets 1 to 3, the rock planet 4.
  for (int i = 0; i < 5; ++i) solar->CreateNewOrbit();
  solar->AddSun(PlanetCreator::CreateSunDetail(3.0f), 0);
  for (int orbit = 1; orbit <= 3; ++orbit)
    if (PlanetSystem* gas = solar->AddGasPlanet(PlanetCreator::CreateGasPlanetDetail(2.0f), orbit))
      gas->AddNewSubPlanet(1.0f);
  solar->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(0.5f), 4);
  solar->ReconfigOrbitPlant();
  solar->ConfigPlanetMassWithLevel(4, false, 0);
  solar->ConfigPlanetFullHP();
  return solar;
}

} // namespace game
