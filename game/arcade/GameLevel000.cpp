#include "game/arcade/GameLevel000.h"

#include "engine/core/Random.h"
#include "game/arcade/GameControl.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/generation/RandomSolar.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

namespace game {

engine::Routine GameLevel000::StartupSequence() {
  // The starting field around the player.
  if (AsteroidCreator* asteroids = asteroidControl.get()) {
    const glm::vec3 at = mySolar ? mySolar->transform().position() : glm::vec3(0.0f);
    const float speed = engine::Random::Range(0.15f, 0.5f);
    asteroids->ConfigAsteroidArea(at, speed);
    asteroids->CreateAsteroidArea(100, 5000, 20.0f);
  }
  CreateRealSolar();
  CreateSpecialSolar();
  KeepNumberOfSolar(kNumberOfSolar);

  co_await ShowMessage("Hit to asteroids and growth yourself", 3.0f);
  co_await ShowMessage("To protect yourself", 2.5f);
  ShowMessage("Do not hit to any planets");

  // The level is chosen for a system still on its starting forming body.
  if (PlanetSystem* main = mySolar ? mySolar->mainPlanet() : nullptr)
    planetDetail = std::dynamic_pointer_cast<GameDefine::FormingPlanetDetail>(main->GetDetail());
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
  if (engine::Random::Range(0, 5) != 0)
    randomSolar->SimpleSolar(1, 0, engine::Random::Range(0.8f, 1.2f), 1, emptySolar);
  else
    randomSolar->SimpleSolar(1, 0, engine::Random::Range(1.0f, 2.0f), 2, emptySolar);
}

engine::Routine GameLevel000::CustomLoop() {
  co_await engine::Seconds{0.5f};
  for (;;) {
    if (NumberOfAsteroid() < kAsteroidFloor) {
      const float radarRadius = control ? control->radarRadius : 0.0f;
      const glm::vec3 p = FindRandomPosition(radarRadius + 10.0f);
      const float speed = engine::Random::Range(0.25f, 2.0f);
      if (AsteroidCreator* asteroids = asteroidControl.get()) {
        asteroids->ConfigAsteroidArea(p, speed);
        const int count = engine::Random::Range(20, 40);
        const float areaSize = engine::Random::Range(5.0f, 8.0f);
        asteroids->CreateAsteroidArea(count, 1000, areaSize);
      }
    }
    co_await engine::EndOfFrame{};
    if (planetDetail && !isShowCompletedMessage && planetDetail->parameter->mass >= targetMass) {
      isShowCompletedMessage = true;
      co_await ShowMessage("Enough mass to transform to solar system", 3.0f);
      ShowMessage("You need go back to home screen to transform");
    }
    co_await engine::Seconds{1.0f};
  }
}

} // namespace game
