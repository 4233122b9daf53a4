/*
 * Plays the opening level, in which the player's forming body grows on asteroids until it has
 * enough mass to become a solar system. The start-up places a starting field and two systems,
 * starts the population routines, shows the instructions and then hands over to CustomLoop, which
 * feeds the field and watches the mass.
 */
#include "game/arcade/GameLevel000.h"

#include "engine/core/Random.h"
#include "game/arcade/LevelScript.h"
#include "game/generation/RandomSolar.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

namespace game {

namespace {
// New fields at the radar radius + 10: speed [0.25, 2], int [20, 40) asteroids of 1000 in all over [5, 8].
constexpr LevelScript::FieldRule kField{10.0f, 0.25f, 2.0f, 20, 40, 1000, 5.0f, 8.0f};
} // namespace

engine::Routine GameLevel000::StartupSequence() {
  LevelScript::StartingField(*this, 0.15f, 0.5f, 100, 5000, 20.0f);
  // Comes before KeepNumberOfSolar so that this system already counts toward the number kept.
  CreateRealSolar();
  CreateSpecialSolar();
  KeepNumberOfSolar(kNumberOfSolar);

  co_await ShowMessage("Hit to asteroids and growth yourself", 3.0f);
  co_await ShowMessage("To protect yourself", 2.5f);
  ShowMessage("Do not hit to any planets");

  // The level is chosen for a system still on its starting forming body.
  if (PlanetSystem* main = mySolar ? mySolar->mainPlanet() : nullptr)
    planetDetail = std::dynamic_pointer_cast<GameDefine::FormingPlanetDetail>(main->GetDetail());
  // Without a forming body the target is 0, but CustomLoop tests planetDetail first and so shows
  // no completion message.
  targetMass = planetDetail ? planetDetail->formingMass : 0;
  co_await engine::Seconds{0.05f};
  StartRoutine(CustomLoop());
}

void GameLevel000::CreateRealSolar() {
  if (!randomSolar) return;
  customSolar = randomSolar->SoloPlanet(1, 1, 0.0f);
  AddRealSolar(customSolar.get(), RandomPosition(20.0f));
}

void GameLevel000::CreateSpecialSolar() {
  if (!randomSolar) return;
  customSolar = randomSolar->FormingSolor();
  AddSpecialSolar(customSolar.get(), RandomPosition(10.0f));
}

void GameLevel000::CreateEnemySolar(SolarSystem* emptySolar) {
  if (!randomSolar || !emptySolar) return;
  // Range(0, 5) yields 0 to 4, so about four in five placeholders take the first form and one in
  // five the second.
  if (engine::Random::Range(0, 5) != 0)
    randomSolar->SimpleSolar(1, 0, engine::Random::Range(0.8f, 1.2f), 1, emptySolar);
  else
    randomSolar->SimpleSolar(1, 0, engine::Random::Range(1.0f, 2.0f), 2, emptySolar);
}

engine::Routine GameLevel000::CustomLoop() {
  co_await engine::Seconds{0.5f};
  for (;;) {
    LevelScript::FeedField(*this, kField);
    co_await engine::EndOfFrame{};
    if (planetDetail && !isShowCompletedMessage && planetDetail->parameter->mass >= targetMass) {
      // The flag limits the message to one showing; while the loop waits out its 3 s, FeedField is
      // not called.
      isShowCompletedMessage = true;
      co_await ShowMessage("Enough mass to transform to solar system", 3.0f);
      ShowMessage("You need go back to home screen to transform");
    }
    co_await engine::Seconds{1.0f};
  }
}

} // namespace game
