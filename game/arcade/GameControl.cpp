#include "game/arcade/GameControl.h"

#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

#include <cstdint>
#include <limits>

namespace game {

namespace {

// Totals of a long visit may pass the range of the counters; they stop at the limit instead of wrapping.
int SaturatingAdd(int total, int number) {
  const std::int64_t sum = static_cast<std::int64_t>(total) + number;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}
} // namespace

void GameControl::Awake() {
  Publish();
  destroyed_ = BodyEvents::Destroyed().Subscribe([](PlanetSystem& body, std::int32_t reward) {
    if (!isPlayerSolar(body.mySolar())) AddEarnedGP(reward);
  });
  absorbed_ = BodyEvents::Absorbed().Subscribe([](PlanetSystem& body, std::int32_t mass) {
    if (isPlayerSolar(body.mySolar())) AddEarnedMass(mass);
  });
  devoured_ = BodyEvents::Devoured().Subscribe([](PlanetSystem& blackHole, std::int32_t reward) {
    if (isPlayerSolar(blackHole.mySolar())) AddEarnedGP(reward);
  });
  playerSolar_ = BodyEvents::AnswerPlayerSolar([](const SolarSystem* solar) { return isPlayerSolar(solar); });
}

void GameControl::OnDestroy() {
  destroyed_.Reset();
  absorbed_.Reset();
  devoured_.Reset();
  playerSolar_.Reset();
  Withdraw();
}

void GameControl::AddEarnedGP(int number) {
  if (GameControl* control = share()) control->earnedGP = SaturatingAdd(control->earnedGP, number);
}

void GameControl::AddEarnedMass(int number) {
  if (GameControl* control = share()) control->earnedMass = SaturatingAdd(control->earnedMass, number);
}

bool GameControl::isPlayerSolar(const SolarSystem* solar) {
  GameControl* control = share();
  if (!control || !solar || !control->mySolar) return false;
  return control->mySolar->isSameSolar(solar);
}

void GameControl::ConfigRadarRadius(float radius) {
  radarRadius = radius;
  removeRadius = radius + 35.0f;
}

} // namespace game
