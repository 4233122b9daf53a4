/*
 * Runs the open-ended last level, where both the special system and the enemies scale with the
 * player. Start-up picks the special system and the number of kept systems at random, then plays
 * the guidance and starts the feeding loop. Enemies take a level and a shape from separate draws,
 * but some shapes drop the drawn level and use the player's MaxLevel instead. RandomEnemySolar
 * holds the rarest kinds and is reached through one shape draw.
 */
#include "game/arcade/GameLevel005.h"

#include "engine/core/Random.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/PlayerControl.h"
#include "game/generation/RandomSolar.h"
#include "game/model/SolarSystem.h"

#include <algorithm>

namespace game {

namespace {
// New fields at the radar radius + 15: speed [0.2, 2.5], int [20, 30) asteroids of 700 in all over [10, 15].
constexpr LevelScript::FieldRule kField{15.0f, 0.2f, 2.5f, 20, 30, 700, 10.0f, 15.0f};
constexpr const char* kGuidance = "ShowInitialGameMessage5";
} // namespace

engine::Routine GameLevel005::StartupSequence() {
  LevelScript::StartingField(*this, 0.2f, 0.6f, 100, 3000, 50.0f);
  CreateSpecialSolar();
  // Gives 3 or 4. It has to be set before the next line, as the member starts at 0.
  numberOfSolar = engine::Random::Range(3, 5);
  KeepNumberOfSolar(numberOfSolar);
  if (PlayerControl* player = control ? control->player.get() : nullptr) player->ShowButton(true, true);

  if (!LevelScript::WasShown(kGuidance)) {
    co_await ShowMessage("Welcome to real world", 4.0f);
    co_await ShowMessage("Play attention", 4.0f);
    ShowMessage("It is not easy to survive");
    LevelScript::MarkShown(kGuidance);
  } else {
    ShowMessage("Keep going");
  }
  // A short pause after the last message, which is not awaited, before the loop starts.
  co_await engine::Seconds{0.05f};
  StartRoutine(CustomLoop());
}

engine::Routine GameLevel005::CustomLoop() { return LevelScript::FeedFields(this, kField); }

void GameLevel005::CreateSpecialSolar() {
  if (!randomSolar) return;
  customSolar = SpecialSolar(engine::Random::Range(0, 40));
  // An integer draw, so the distance is a whole number of units from 30 to 39.
  const int radius = engine::Random::Range(30, 40);
  AddSpecialSolar(customSolar.get(), RandomPosition(static_cast<float>(radius)));
}

SolarSystem* GameLevel005::SpecialSolar(int draw) {
  if (!randomSolar) return nullptr;
  // A player at MaxLevel 3 meets a special system of level 8, one at 12 meets level 12. Only the
  // special system has this floor; enemy levels do not.
  const int L = std::max(MaxLevel(), kSpecialMinLevel);
  switch (draw) {
  case 1:
    return randomSolar->MonsterSolar1(L);
  case 2:
    return randomSolar->MonsterSolar2(L);
  case 3:
    return randomSolar->MonsterSolar3(L);
  case 4:
    return randomSolar->MonsterSolar4(L);
  case 5:
    return randomSolar->MonsterSolar5(L);
  case 6:
    return randomSolar->TwiceBlackHole(L);
  case 7:
    return randomSolar->TwiceSolarNeutron(L);
  case 8:
    return randomSolar->TwiceSolarBlackHole(L);
  case 9:
    return randomSolar->BigSolar(L);
  case 10:
    return randomSolar->FormingSolor();
  default:
    // Draw 0 and draws 11 to 39 come here, 30 of 40, so a named special kind appears 1 time in 4
    // and each of these two 3 times in 8.
    return engine::Random::Range(0, 2) == 1 ? randomSolar->MultiSolar(L) : randomSolar->SimpleSolar(L);
  }
}

LevelScript::EnemyLevel GameLevel005::LevelForDraw(int draw, int maxLevel) {
  switch (draw) {
  case 0:
    return {1, 0};
  case 1:
    return {5, 1};
  case 2:
    return {15, 1};
  case 3:
    // Level 5 to 19 whatever the player's own level, so a weak player can meet a far stronger
    // system.
    return {engine::Random::Range(5, 20), 1};
  case 4:
    return {maxLevel, -1};
  case 5:
    return {maxLevel, 0};
  case 6:
    // With maxLevel 10 this is level 30 with a shift of 1, the hardest result of the ten draws for
    // that player.
    return {maxLevel + 20, 1};
  default: {
    const int level = engine::Random::Range(1, maxLevel);
    // The level is drawn first and the shift second. Nothing here is made stronger: the shift is
    // -1 or 0.
    return {level, engine::Random::Range(0, 2) == 1 ? -1 : 0};
  }
  }
}

void GameLevel005::CreateEnemySolar(SolarSystem* emptySolar) {
  if (!randomSolar || !emptySolar) return;
  const LevelScript::EnemyLevel at = LevelForDraw(engine::Random::Range(0, 10), MaxLevel());
  BuildEnemySolar(engine::Random::Range(0, 15), at, emptySolar);
}

void GameLevel005::BuildEnemySolar(int draw, const LevelScript::EnemyLevel& at, SolarSystem* emptySolar) {
  if (!randomSolar) return;
  const auto [level, shift] = at;
  // Read again here for the shapes that ignore the drawn level and shift.
  const int M = MaxLevel();
  switch (draw) {
  case 0:
    randomSolar->SoloSolar(level, shift, engine::Random::Range(0.8f, 1.2f), emptySolar);
    break;
  case 1:
    randomSolar->SoloPlanet(level, shift, 0.0f, emptySolar);
    break;
  case 2:
    randomSolar->MultiSolar(level, shift, engine::Random::Range(0.9f, 2.0f), 2, 2, emptySolar);
    break;
  case 3: {
    // Drawn in two statements to keep the order of the random numbers fixed, size before orbits.
    const float size = engine::Random::Range(0.9f, 2.5f);
    const int orbits = engine::Random::Range(2, 5);
    randomSolar->MultiSolar(level, shift, size, orbits, 3, emptySolar);
    break;
  }
  case 4:
    randomSolar->SimpleSolar(level, shift, engine::Random::Range(0.9f, 2.5f), 2, emptySolar);
    break;
  case 5:
    randomSolar->SimpleSolar(level, shift, engine::Random::Range(0.9f, 3.0f), 3, emptySolar);
    break;
  case 6:
    randomSolar->SimpleSolar(level, shift, engine::Random::Range(0.9f, 3.5f), 4, emptySolar);
    break;
  case 7:
    // The level in `at` plays no part here. Together with c of 0 below, this shape comes up 1/15 +
    // 5/15 * 1/5 = 2 times in 15.
    randomSolar->SimpleSolar(M, emptySolar);
    break;
  case 8:
    randomSolar->MultiSolar(M, emptySolar);
    break;
  case 9:
    RandomEnemySolar(level, shift, emptySolar);
    break;
  default: {
    // Five of the fifteen shape draws, 10 to 14, share this second draw.
    const int c = engine::Random::Range(0, 5);
    if (c == 0) {
      randomSolar->SimpleSolar(M, emptySolar);
    } else if (c == 1) {
      randomSolar->MultiSolar(M, emptySolar);
    } else {
      const float size = engine::Random::Range(1.0f, 3.0f);
      const int orbits = engine::Random::Range(2, 5);
      // Three of the five values of c end here, so 1 placeholder in 5 gets this star. Orbits of 2
      // to 4 include the centre's own.
      randomSolar->SimpleSolar(level, shift, size, orbits, emptySolar);
    }
    break;
  }
  }
}

void GameLevel005::RandomEnemySolar(int level, int levelShift, SolarSystem* emptySolar) {
  if (!randomSolar) return;
  // This shape comes up 1 time in 15, so each of the cases 0 to 4 fills about 1 placeholder in
  // 300.
  const int r = engine::Random::Range(0, 20);
  switch (r) {
  case 0:
    randomSolar->BlackHoleSystem(level, levelShift, engine::Random::Range(1, 4), emptySolar);
    break;
  case 1:
    randomSolar->NeutronSystem(level, levelShift, engine::Random::Range(1, 5), emptySolar);
    break;
  case 2:
    // From here down only the level is passed on and levelShift is dropped, so a drawn shift of 1
    // or -1 has no effect on these kinds.
    randomSolar->TwiceBlackHole(level, emptySolar);
    break;
  case 3:
    randomSolar->TwiceSolarNeutron(level, emptySolar);
    break;
  case 4:
    randomSolar->TwiceSolarBlackHole(level, emptySolar);
    break;
  default:
    if (engine::Random::Range(0, 2) == 1)
      randomSolar->MultiSolar(level, emptySolar);
    else
      randomSolar->SimpleSolar(level, emptySolar);
    break;
  }
}

} // namespace game
