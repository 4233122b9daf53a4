/*
 * Offers the widest mix so far of enemy systems around one big special system. Start-up places the
 * field and that system, turns on both buttons, plays the guidance and then starts the feeding
 * loop. Filling a placeholder takes two draws, for level and shape, and one shape passes on to
 * RandomEnemySolar, which draws again for the rare kinds.
 */
#include "game/arcade/GameLevel004.h"

#include "engine/core/Random.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/PlayerControl.h"
#include "game/generation/RandomSolar.h"
#include "game/model/SolarSystem.h"

namespace game {

namespace {
// New fields at the radar radius + 15: speed [0.2, 2.5], int [20, 30) asteroids of 700 in all over [6, 9].
constexpr LevelScript::FieldRule kField{15.0f, 0.2f, 2.5f, 20, 30, 700, 6.0f, 9.0f};
constexpr const char* kGuidance = "ShowInitialGameMessage4";
} // namespace

engine::Routine GameLevel004::StartupSequence() {
  LevelScript::StartingField(*this, 0.2f, 0.6f, 120, 4000, 45.0f);
  CreateSpecialSolar();
  KeepNumberOfSolar(kNumberOfSolar);
  // Both flags are true, so the push button joins the pull button. Without a control or a player
  // this step is skipped.
  if (PlayerControl* player = control ? control->player.get() : nullptr) player->ShowButton(true, true);

  if (!LevelScript::WasShown(kGuidance)) {
    co_await ShowMessage("Keep to develop your solar system", 4.0f);
    co_await ShowMessage("More different solar system you can visit", 4.0f);
    ShowMessage("Wait you enter real world");
    // Reached only when the awaited messages have run through; a visit cut short before this plays
    // the guidance again.
    LevelScript::MarkShown(kGuidance);
  } else {
    co_await ShowMessage("More orbits in your solar system", 4.0f);
    ShowMessage("The more gravity range it will have");
  }
  co_await engine::Seconds{0.05f};
  StartRoutine(CustomLoop());
}

engine::Routine GameLevel004::CustomLoop() { return LevelScript::FeedFields(this, kField); }

void GameLevel004::CreateSpecialSolar() {
  if (!randomSolar) return;
  // The 8 is fixed and does not follow the player's MaxLevel, unlike the enemy levels below.
  customSolar = randomSolar->BigSolar(8);
  AddSpecialSolar(customSolar.get(), RandomPosition(40.0f));
}

LevelScript::EnemyLevel GameLevel004::LevelForDraw(int draw, int maxLevel) {
  switch (draw) {
  case 0:
    return {3, 0};
  case 1:
    return {2, 0};
  case 2:
    return {1, 0};
  case 3:
    return {1, -1};
  case 4:
    // With maxLevel 6 this is level 8 with a shift of 1.
    return {maxLevel + 2, 1};
  default:
    // Half of the ten draws, 5 to 9, come here and stay below maxLevel when that is 2 or more.
    return {engine::Random::Range(1, maxLevel), 0};
  }
}

void GameLevel004::CreateEnemySolar(SolarSystem* emptySolar) {
  if (!randomSolar || !emptySolar) return;
  const LevelScript::EnemyLevel at = LevelForDraw(engine::Random::Range(0, 10), MaxLevel());
  BuildEnemySolar(engine::Random::Range(0, 15), at, emptySolar);
}

void GameLevel004::BuildEnemySolar(int draw, const LevelScript::EnemyLevel& at, SolarSystem* emptySolar) {
  if (!randomSolar) return;
  const auto [level, shift] = at;
  switch (draw) {
  case 0:
    randomSolar->SoloSolar(level, shift, engine::Random::Range(0.6f, 1.0f), emptySolar);
    break;
  case 1:
    randomSolar->SoloPlanet(level, shift, 0.0f, emptySolar);
    break;
  case 2:
    randomSolar->MultiSolar(level, shift, engine::Random::Range(1.0f, 2.0f), 2, 2, emptySolar);
    break;
  case 3: {
    // Size and orbits are drawn into locals because C++ leaves the order of argument evaluation
    // open. This way the size always takes the first random number.
    const float size = engine::Random::Range(0.8f, 2.5f);
    const int orbits = engine::Random::Range(2, 5);
    randomSolar->MultiSolar(level, shift, size, orbits, 3, emptySolar);
    break;
  }
  case 4:
    randomSolar->SimpleSolar(level, shift, engine::Random::Range(1.1f, 2.5f), 2, emptySolar);
    break;
  case 5:
    randomSolar->SimpleSolar(level, shift, engine::Random::Range(1.2f, 2.8f), 4, emptySolar);
    break;
  case 6:
    // Drawn 1 time in 15, and RandomEnemySolar makes a black hole 1 time in 10, so about 1
    // placeholder in 150 gets one.
    RandomEnemySolar(level, shift, emptySolar);
    break;
  default:
    // Draws 7 to 14 fall here, 8 of 15, so this is the usual shape. Lowering the range passed in
    // CreateEnemySolar would make it rarer and the others more common.
    randomSolar->SimpleSolar(level, shift, engine::Random::Range(1.5f, 2.7f), 3, emptySolar);
    break;
  }
}

void GameLevel004::RandomEnemySolar(int level, int levelShift, SolarSystem* emptySolar) {
  if (!randomSolar) return;
  const int r = engine::Random::Range(0, 10);
  if (r == 0)
    randomSolar->BlackHoleSystem(level, levelShift, engine::Random::Range(1, 3), emptySolar);
  else if (r == 1)
    randomSolar->NeutronSystem(level, levelShift, engine::Random::Range(1, 4), emptySolar);
  else
    randomSolar->SoloSolar(level, levelShift, engine::Random::Range(2.0f, 3.0f), emptySolar);
}

} // namespace game
