/*
 * Starts the level with one fixed system and the pull button, and fills placeholders from weighted
 * draws. The weights sit in the ranges: values without a case of their own fall to the default of
 * each switch, which makes those results the common ones. The feeding loop starts only after the
 * awaited guidance has ended.
 */
#include "game/arcade/GameLevel003.h"

#include "engine/core/Random.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/PlayerControl.h"
#include "game/generation/RandomSolar.h"
#include "game/model/SolarSystem.h"

namespace game {

namespace {
// New fields at the radar radius + 15: speed [0.2, 2.5], int [20, 30) asteroids of 700 in all over [6, 9].
constexpr LevelScript::FieldRule kField{15.0f, 0.2f, 2.5f, 20, 30, 700, 6.0f, 9.0f};
constexpr const char* kGuidance = "ShowInitialGameMessage3";
} // namespace

engine::Routine GameLevel003::StartupSequence() {
  LevelScript::StartingField(*this, 0.2f, 0.6f, 120, 4000, 42.0f);
  CreateRealSolar();
  KeepNumberOfSolar(kNumberOfSolar);
  // The pointer is null when either the control or its player is missing. The button is then
  // skipped and the rest of the start-up still runs.
  if (PlayerControl* player = control ? control->player.get() : nullptr) player->ShowButton(true, false);

  if (!LevelScript::WasShown(kGuidance)) {
    co_await ShowMessage("Destroy solar center", 4.0f);
    co_await ShowMessage("Can destroy whole solar system", 4.0f);
    co_await ShowMessage("But destroy planet one by one", 4.0f);
    // Not awaited, so the key is marked without waiting for this last message to end.
    ShowMessage("Can earn many GP");
    LevelScript::MarkShown(kGuidance);
  } else {
    co_await ShowMessage("The more planets in your solar system", 4.0f);
    ShowMessage("The more abilities it will have");
  }
  co_await engine::Seconds{0.05f};
  StartRoutine(CustomLoop());
}

engine::Routine GameLevel003::CustomLoop() { return LevelScript::FeedFields(this, kField); }

void GameLevel003::CreateRealSolar() {
  if (!randomSolar) return;
  customSolar = randomSolar->InitialSolar(3);
  AddRealSolar(customSolar.get(), RandomPosition(20.0f));
}

LevelScript::EnemyLevel GameLevel003::LevelForDraw(int draw, int maxLevel) {
  switch (draw) {
  case 0:
    return {2, 0};
  case 1:
    return {1, -1};
  case 2:
    // With maxLevel 4 this is level 6 with a shift of 1, the only result here above the player's
    // level when that level is 2 or more.
    return {maxLevel + 2, 1};
  default:
    // Draws 3 to 9 land here, 7 times in 10. With maxLevel 4 the level is 1 to 3, unshifted.
    return {engine::Random::Range(1, maxLevel), 0};
  }
}

void GameLevel003::CreateEnemySolar(SolarSystem* emptySolar) {
  if (!randomSolar || !emptySolar) return;
  // The level is fixed in its own statement, so its draws come before the shape draw and every
  // shape uses it unchanged.
  const LevelScript::EnemyLevel at = LevelForDraw(engine::Random::Range(0, 10), MaxLevel());
  BuildEnemySolar(engine::Random::Range(0, 8), at, emptySolar);
}

void GameLevel003::BuildEnemySolar(int draw, const LevelScript::EnemyLevel& at, SolarSystem* emptySolar) {
  if (!randomSolar) return;
  const auto [level, shift] = at;
  switch (draw) {
  case 0:
    randomSolar->SoloSolar(level, shift, engine::Random::Range(0.8f, 1.4f), emptySolar);
    break;
  case 1:
    randomSolar->SoloPlanet(level, shift, 0.0f, emptySolar);
    break;
  case 2:
    // The first 2 is the orbit count with the centre's own orbit included, the second the number
    // of stars.
    randomSolar->MultiSolar(level, shift, engine::Random::Range(1.0f, 2.5f), 2, 2, emptySolar);
    break;
  case 3:
    randomSolar->SimpleSolar(level, shift, engine::Random::Range(1.5f, 2.5f), 2, emptySolar);
    break;
  case 4:
    randomSolar->SimpleSolar(level, shift, engine::Random::Range(1.1f, 2.2f), 4, emptySolar);
    break;
  default:
    randomSolar->SimpleSolar(level, shift, engine::Random::Range(1.5f, 2.7f), 3, emptySolar);
    break;
  }
}

} // namespace game
