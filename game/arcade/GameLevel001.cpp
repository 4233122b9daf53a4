/*
 * Lays out the level at start-up and fills enemy systems on request. StartupSequence puts the
 * asteroids and systems in place first, then plays the guidance due on this visit, and last starts
 * the loop that feeds new fields. CreateEnemySolar works apart from that sequence: it draws a
 * level, then a shape, and has BuildEnemySolar put the result into the placeholder it was given.
 */
#include "game/arcade/GameLevel001.h"

#include "engine/core/Random.h"
#include "game/generation/RandomSolar.h"
#include "game/model/SolarSystem.h"

namespace game {

namespace {
// New fields at the radar radius + 15: speed [0.2, 2.5], int [10, 20) asteroids of 500 in all over [6, 9].
constexpr LevelScript::FieldRule kField{15.0f, 0.2f, 2.5f, 10, 20, 500, 6.0f, 9.0f};
constexpr const char* kFirstGuidance = "ShowInitialGameMessage1";
constexpr const char* kSecondGuidance = "ShowInitialGameMessage1a";
} // namespace

engine::Routine GameLevel001::StartupSequence() {
  LevelScript::StartingField(*this, 0.2f, 0.6f, 100, 3000, 40.0f);
  CreateRealSolar();
  KeepNumberOfSolar(kNumberOfSolar);

  // One branch runs per visit, so the second guidance waits until the first has been marked.
  // MarkShown follows the awaited messages: if the routine is stopped part way, the key stays
  // unmarked and the same guidance plays again.
  if (!LevelScript::WasShown(kFirstGuidance)) {
    co_await ShowMessage("Absorb asteroid can increase mass", 4.0f);
    co_await ShowMessage("Near asteroid can attract and absorb it", 4.0f);
    co_await ShowMessage("Growth your planet can increase range", 4.0f);
    co_await ShowMessage("Direct hit on asteroid", 4.0f);
    co_await ShowMessage("It will damage yourself", 4.0f);
    ShowMessage("Hit to planet will damage each other");
    LevelScript::MarkShown(kFirstGuidance);
  } else if (!LevelScript::WasShown(kSecondGuidance)) {
    // The game is saved only when the player leaves for the main screen.
    co_await ShowMessage("To save game", 4.0f);
    co_await ShowMessage("You need back to main screen", 4.0f);
    ShowMessage("Game Start");
    LevelScript::MarkShown(kSecondGuidance);
  } else {
    ShowMessage("Absorb more asteroids");
  }
  co_await engine::Seconds{0.05f};
  StartRoutine(CustomLoop());
}

// Not a coroutine itself, it hands back the routine FeedFields makes. kField has static storage,
// so the rule outlives that routine.
engine::Routine GameLevel001::CustomLoop() { return LevelScript::FeedFields(this, kField); }

void GameLevel001::CreateRealSolar() {
  if (!randomSolar) return;
  customSolar = randomSolar->InitialSolar(2);
  AddRealSolar(customSolar.get(), RandomPosition(20.0f));
}

LevelScript::EnemyLevel GameLevel001::LevelForDraw(int draw, int maxLevel) {
  if (draw <= 1) return {1, -1};
  if (draw == 2) return {maxLevel, 0};
  // With maxLevel 6 this gives level 1 to 5, as the upper bound is left out, and the shift of 1
  // makes it stronger.
  return {engine::Random::Range(1, maxLevel), 1};
}

void GameLevel001::CreateEnemySolar(SolarSystem* emptySolar) {
  if (!randomSolar || !emptySolar) return;
  const LevelScript::EnemyLevel at = LevelForDraw(engine::Random::Range(0, 5), MaxLevel());
  BuildEnemySolar(engine::Random::Range(0, 5), at, emptySolar);
}

void GameLevel001::BuildEnemySolar(int draw, const LevelScript::EnemyLevel& at, SolarSystem* emptySolar) {
  if (!randomSolar) return;
  const auto [level, shift] = at;
  if (draw == 0) {
    randomSolar->SoloSolar(level, shift, engine::Random::Range(0.8f, 1.4f), emptySolar);
  } else if (draw <= 2) {
    randomSolar->SoloPlanet(level, shift, 0.0f, emptySolar);
  } else {
    // The orbit count takes in the star's own orbit, so 2 leaves one for planets.
    randomSolar->SimpleSolar(level, shift, engine::Random::Range(1.0f, 2.0f), 2, emptySolar);
  }
}

} // namespace game
