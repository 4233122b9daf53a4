/*
 * Places two fixed systems near the start and varies the ones filled later. Start-up runs in a
 * fixed order: field, fixed systems, kept systems, guidance, then the feeding loop. For a
 * placeholder, the level and the shape come from separate draws, so any level can meet any shape.
 */
#include "game/arcade/GameLevel002.h"

#include "engine/core/Random.h"
#include "game/generation/RandomSolar.h"
#include "game/model/SolarSystem.h"

namespace game {

namespace {
// New fields at the radar radius + 15: speed [0.2, 2.5], int [10, 20) asteroids of 800 in all over [6, 9].
constexpr LevelScript::FieldRule kField{15.0f, 0.2f, 2.5f, 10, 20, 800, 6.0f, 9.0f};
// WasShown and MarkShown must use this same key. Changing the string makes players who have seen
// the guidance get it once more.
constexpr const char* kGuidance = "ShowInitialGameMessage2";
} // namespace

engine::Routine GameLevel002::StartupSequence() {
  LevelScript::StartingField(*this, 0.2f, 0.6f, 120, 3500, 45.0f);
  CreateRealSolar();
  KeepNumberOfSolar(kNumberOfSolar);

  if (!LevelScript::WasShown(kGuidance)) {
    co_await ShowMessage("Near other solar can earn GP", 4.0f);
    co_await ShowMessage("Star near star", 4.0f);
    co_await ShowMessage("Higher mass star can absorb life", 4.0f);
    ShowMessage("Destroy other planet can earn GP too");
    LevelScript::MarkShown(kGuidance);
  } else {
    co_await ShowMessage("To develop your solar system", 4.0f);
    ShowMessage("Visit more solars to earn GP");
  }
  co_await engine::Seconds{0.05f};
  StartRoutine(CustomLoop());
}

engine::Routine GameLevel002::CustomLoop() { return LevelScript::FeedFields(this, kField); }

void GameLevel002::CreateRealSolar() {
  if (!randomSolar) return;
  customSolar = randomSolar->SoloSolar(3, 1, engine::Random::Range(1.1f, 1.5f));
  AddRealSolar(customSolar.get(), RandomPosition(15.0f));
  // customSolar is used again here. The lone star has already been handed to AddRealSolar, so from
  // now on the member refers to the second system only.
  customSolar = randomSolar->InitialSolar(2);
  AddRealSolar(customSolar.get(), RandomPosition(25.0f));
}

LevelScript::EnemyLevel GameLevel002::LevelForDraw(int draw, int maxLevel) {
  if (draw <= 1) return {1, -1};
  if (draw == 2) return {maxLevel, 0};
  // Draws 3 to 5 end here, half of the six. With maxLevel 4 they give level 1, 2 or 3 with a shift
  // of 1.
  return {engine::Random::Range(1, maxLevel), 1};
}

void GameLevel002::CreateEnemySolar(SolarSystem* emptySolar) {
  if (!randomSolar || !emptySolar) return;
  const LevelScript::EnemyLevel at = LevelForDraw(engine::Random::Range(0, 6), MaxLevel());
  BuildEnemySolar(engine::Random::Range(0, 7), at, emptySolar);
}

void GameLevel002::BuildEnemySolar(int draw, const LevelScript::EnemyLevel& at, SolarSystem* emptySolar) {
  if (!randomSolar) return;
  const auto [level, shift] = at;
  switch (draw) {
  case 0:
    randomSolar->SoloSolar(level, shift, engine::Random::Range(0.9f, 1.8f), emptySolar);
    break;
  case 1:
  case 2:
    randomSolar->SoloPlanet(level, shift, 0.0f, emptySolar);
    break;
  case 3:
    randomSolar->SimpleSolar(level, shift, engine::Random::Range(1.0f, 2.0f), 2, emptySolar);
    break;
  case 4:
    randomSolar->SimpleSolar(level, shift, engine::Random::Range(1.0f, 2.0f), 4, emptySolar);
    break;
  default:
    // Takes draws 5 and 6, so this shape comes up 2 times in 7, as often as the lone planet.
    randomSolar->SimpleSolar(level, shift, engine::Random::Range(1.5f, 2.5f), 3, emptySolar);
    break;
  }
}

} // namespace game
