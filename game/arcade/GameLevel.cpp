/*
 * Keeps a level's other solar systems in supply around the player through three routines that
 * share the lists empty, enemy and special. One adds placeholders to empty, one moves a
 * placeholder to enemy and has the derived level fill it, and one removes distant or destroyed
 * systems and watches the player's own. ConfigControl must come first, because the routines read
 * the controller and the player's system that it stores.
 */
#include "game/arcade/GameLevel.h"

#include "engine/core/Random.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/MainMessage.h"
#include "game/arcade/SolarPointer.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/contact/TemplateControl.h"
#include "game/generation/RandomSolar.h"
#include "game/generation/SolarCreator.h"
#include "game/goals/GoalTracker.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "uikit/Tweens.h"
#include "uikit/UISprite.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace game {

namespace {
// Removes every matching entry. solar must not be a reference into list itself, since the elements
// move while they are still being compared; callers pass a copy or an entry of another list.
void Erase(std::vector<engine::Ref<SolarSystem>>& list, const engine::Ref<SolarSystem>& solar) {
  std::erase(list, solar);
}
} // namespace

engine::Routine GameLevel::StartupSequence() { co_await engine::NextFrame{}; }

void GameLevel::CreateEnemySolar(SolarSystem* /*emptySolar*/) {}

void GameLevel::ConfigControl(GameControl* newControl) {
  control = newControl;
  mySolar = newControl ? newControl->mySolar : engine::Ref<SolarSystem>();
  creator = SolarCreator::share();
  randomSolar = RandomSolar::share();
  asteroidControl = AsteroidCreator::share();
  if (AsteroidCreator* asteroids = asteroidControl.get()) {
    if (newControl && newControl->asterolds) asteroids->ConfigAsteroidLocation(&newControl->asterolds->transform());
    // The radius is passed once, so a later change of the controller's radius is not passed on
    // here, while systems are checked against the current value. A radar radius of 100 gives 135
    // for systems and 150 for asteroids.
    if (SolarSystem* player = mySolar.get())
      asteroids->ConfigRemoveRadius(&player->transform(), (newControl ? newControl->removeRadius : 0.0f) + 15.0f);
  }
  ShowCover(false);
  StartRoutine(StartupSequence());
}

// Call it once per level: a second call would start three more loops on the same lists.
void GameLevel::KeepNumberOfSolar(int numberOfSolar) {
  StartRoutine(EmptySolarGenerationLoop(numberOfSolar));
  StartRoutine(CreateRealSolarLoop());
  StartRoutine(RemoveSolarLoop());
}

glm::vec3 GameLevel::FindRandomPosition(float radius) const {
  const glm::vec3 centre = mySolar ? mySolar->transform().position() : glm::vec3(0.0f);
  const float angle = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  return centre + glm::vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
}

// theta is measured from the z axis within one quarter, and the two signs choose the quarter. With
// radius 20, theta 30 degrees, signX 1 and signZ -1 the offset is (10, 0, -17.3).
glm::vec3 GameLevel::RandomPosition(const glm::vec3& center, float radius) {
  const float theta = glm::radians(engine::Random::Range(0.0f, 90.0f));
  const float signX = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
  const float signZ = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
  return center + glm::vec3(signX * radius * std::sin(theta), 0.0f, signZ * radius * std::cos(theta));
}

glm::vec3 GameLevel::RandomOrbitAngle() {
  const float x = static_cast<float>(engine::Random::Range(0, 180));
  const float z = static_cast<float>(engine::Random::Range(0, 180));
  return {x, 0.0f, z};
}

int GameLevel::MaxLevel() {
  // Growth after the first non-zero result is not seen. A star of level 4 beside a black hole of
  // level 3 gives 63.
  if (maxLevel == 0 && mySolar) {
    for (const auto& orbit : mySolar->Orbits) {
      if (!orbit) continue;
      for (const auto& body : orbit->planetsDetail)
        if (body) maxLevel = std::max(maxLevel, static_cast<int>(PlanetLevel::LevelCode(*body)));
    }
  }
  return maxLevel;
}

int GameLevel::NumberOfAsteroid() const {
  if (!control || !control->asterolds) return 0;
  return control->asterolds->transform().childCount();
}

void GameLevel::ShowMessage(const std::string& text) {
  if (!control || !control->controlUI) return;
  if (MainMessage* message = control->controlUI->mainMessage.get()) message->ShowText(text);
}

engine::Routine GameLevel::ShowMessage(std::string text, float waitTime) {
  ShowMessage(text);
  co_await engine::Seconds{waitTime};
}

void GameLevel::ShowCover(bool state) {
  if (!control || !control->controlUI) return;
  if (uikit::UISprite* cover = control->controlUI->cover.get())
    uikit::TweenAlpha::Begin(cover->object(), 0.5f, state ? 1.0f : 0.0f);
}

// The position is local to otherSolars while FindLocation works in world space, so the two agree
// only as long as that parent sits unrotated and unscaled at the origin.
void GameLevel::PlaceSolar(SolarSystem* solar, const glm::vec3& position) {
  if (control && control->otherSolars) solar->transform().SetParent(&control->otherSolars->transform(), false);
  solar->transform().SetLocalPosition(position);
}

void GameLevel::AddPointer(SolarSystem* solar) {
  TemplateControl* templates = TemplateControl::share();
  engine::Object* o = templates ? templates->GetSolarPointer() : nullptr;
  SolarPointer* pointer = o ? o->GetComponent<SolarPointer>() : nullptr;
  if (!pointer) return;
  pointer->Config(mySolar.get(), solar);
  radar.push_back({solar, pointer});
}

void GameLevel::AddRealSolar(SolarSystem* solar, const glm::vec3& position) {
  if (!solar) return;
  PlaceSolar(solar, position);
  enemy.push_back(solar);
  AddLifeLabel(solar);
  AddPointer(solar);
}

// A special system does not count toward the number KeepNumberOfSolar holds, but new placeholders
// still keep their distance from it.
void GameLevel::AddSpecialSolar(SolarSystem* solar, const glm::vec3& position) {
  if (!solar) return;
  PlaceSolar(solar, position);
  special.push_back(solar);
  AddLifeLabel(solar);
  AddPointer(solar);
}

void GameLevel::AddLifeLabel(SolarSystem* solar) {
  if (control && control->controlUI) control->controlUI->ConfigLifeLabel(solar);
}

bool GameLevel::TooClose(const std::vector<engine::Ref<SolarSystem>>& list, const glm::vec3& point) const {
  const float minimum = solarMinDistance();
  for (const auto& solar : list)
    if (solar && glm::distance(solar->solarCenter().position(), point) < minimum) return true;
  return false;
}

bool GameLevel::FindLocation(glm::vec3& position) {
  const float radarRadius = control ? control->radarRadius : 0.0f;
  const glm::vec3 centre = mySolar ? mySolar->solarCenter().position() : glm::vec3(0.0f);
  for (int attempt = 0; attempt < kLocationTries; ++attempt) {
    const float a = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The two axes get separate distances, so the point lies on an ellipse but still 5 to 15
    // beyond the radar radius. With a radius of 100 it is 105 to 115 away, inside the removal
    // radius of 135, so a new placeholder is not removed at once.
    const float d1 = radarRadius + engine::Random::Range(5.0f, 15.0f);
    const float d2 = radarRadius + engine::Random::Range(5.0f, 15.0f);
    const glm::vec3 point = centre + glm::vec3(std::cos(a) * d1, 0.0f, std::sin(a) * d2);
    if (TooClose(enemy, point) || TooClose(empty, point) || TooClose(special, point)) continue;
    position = point;
    return true;
  }
  position = glm::vec3(0.0f);
  return false;
}

// Gives the placeholder its pointer now but no life label; CreateRealSolarLoop adds the label
// after the filling.
void GameLevel::CreateEmptySolar() {
  glm::vec3 point;
  if (!FindLocation(point) || !creator) return;
  SolarSystem* solar = creator->CreateEmptySolarSystem();
  if (!solar) return;
  customSolar = solar;
  PlaceSolar(solar, point);
  empty.push_back(solar);
  AddPointer(solar);
}

// A missing system gives 0, so it is never beyond the removal radius, yet it is within any
// positive radar radius.
float GameLevel::DistanceToPlayer(const engine::Ref<SolarSystem>& solar) const {
  if (!solar || !mySolar) return 0.0f;
  return glm::distance(solar->transform().position(), mySolar->transform().position());
}

engine::Routine GameLevel::EmptySolarGenerationLoop(int numberOfSolar) {
  for (;;) {
    // A system destroyed by other means than the removal cycle no longer holds a place.
    std::erase_if(empty, [](const engine::Ref<SolarSystem>& s) { return !s; });
    std::erase_if(enemy, [](const engine::Ref<SolarSystem>& s) { return !s; });
    // Adds at most one placeholder per pass and leaves special systems out of the count. With a
    // target of 5, 3 placeholders and 1 filled system allow one more.
    if (static_cast<int>(empty.size() + enemy.size()) < numberOfSolar) CreateEmptySolar();
    co_await engine::Seconds{engine::Random::Range(0.2f, 0.5f)};
  }
}

engine::Routine GameLevel::CreateRealSolarLoop() {
  co_await engine::Seconds{0.05f};
  for (;;) {
    const float radarRadius = control ? control->radarRadius : 0.0f;
    for (const auto& placeholder : empty) {
      if (!placeholder || DistanceToPlayer(placeholder) >= radarRadius) continue;
      const engine::Ref<SolarSystem> solar = placeholder; // the list changes below
      // The move and the filling happen without a pause between them, so the removal routine never
      // runs between the two. The total of both lists stays the same, so the move makes no room
      // for an extra placeholder.
      enemy.push_back(solar);
      Erase(empty, solar);
      CreateEnemySolar(solar.get());
      AddLifeLabel(solar.get());
      break;
    }
    co_await engine::Seconds{0.05f};
  }
}

void GameLevel::RemoveSolar(const engine::Ref<SolarSystem>& solar) {
  // A system without a pointer (its lookup fails) is removed all the same.
  auto it = std::find_if(radar.begin(), radar.end(), [&](const RadarEntry& e) { return e.solar == solar; });
  if (it != radar.end()) {
    if (SolarPointer* pointer = it->pointer.get()) pointer->Stop();
    radar.erase(it);
  }
  if (SolarSystem* s = solar.get()) engine::Destroy(&s->object());
}

void GameLevel::CallGameOver(float delay) {
  if (control && control->controlUI) control->controlUI->Invoke("LoadGameoverMenu", delay);
}

// Each removal first collects systems in work and erases them in a later step, because erasing
// from a list while looping over it would break the loop.
engine::Routine GameLevel::RemoveSolarLoop() {
  std::vector<engine::Ref<SolarSystem>> work;
  const auto removeRadius = [this] { return control ? control->removeRadius : 0.0f; };
  co_await engine::Seconds{0.25f};
  for (;;) {
    removeStep = 1;
    for (const auto& placeholder : empty)
      if (placeholder && DistanceToPlayer(placeholder) > removeRadius()) {
        placeholder->object().SetActive(false);
        work.push_back(placeholder);
      }
    co_await engine::Seconds{0.25f};

    removeStep = 2;
    for (const auto& solar : work) {
      Erase(empty, solar);
      RemoveSolar(solar);
    }
    work.clear();
    co_await engine::EndOfFrame{};

    removeStep = 3;
    if (!mySolar || mySolar->isLossMainPlanet()) {
      CallGameOver(0.5f);
      co_return;
    }
    co_await engine::EndOfFrame{};

    removeStep = 4;
    mySolar->CheckDestroy();
    if (mySolar->isDestroy()) {
      CallGameOver(1.5f);
      co_return;
    }
    co_await engine::Seconds{0.2f};

    removeStep = 5;
    for (const auto& solar : enemy)
      if (solar) solar->CheckDestroy();
    co_await engine::Seconds{0.1f};

    removeStep = 6;
    for (const auto& solar : enemy)
      if (solar && (solar->isDestroy() || DistanceToPlayer(solar) > removeRadius())) work.push_back(solar);
    co_await engine::Seconds{0.1f};

    removeStep = 7;
    // Collection was in step 6, so a system found without its centre here goes in a later pass,
    // unless it is already in work.
    for (const auto& solar : enemy)
      if (solar && solar->isLossMainPlanet()) {
        GoalTracker::Count(GoalCounter::centresDestroyed);
        solar->DestroyAllPlanets();
      }
    co_await engine::Seconds{0.1f};

    removeStep = 8;
    for (const auto& solar : work) {
      Erase(enemy, solar);
      RemoveSolar(solar);
    }
    work.clear();
    // A pass without special systems waits 0.25 + 0.2 + 0.1 + 0.1 + 0.1 + 0.25 = 1.0 s plus two
    // ends of frame; with them it waits 1.1 s.
    if (special.empty()) {
      co_await engine::Seconds{0.25f};
      continue;
    }
    co_await engine::Seconds{0.05f};

    removeStep = 9;
    for (const auto& solar : special) {
      if (!solar) continue;
      solar->CheckDestroy();
      // Destroyed systems are collected for step 10; one that has only lost its centre has its
      // planets destroyed now and can be collected in a later pass. Distance is not tested.
      if (solar->isDestroy())
        work.push_back(solar);
      else if (solar->isLossMainPlanet())
        solar->DestroyAllPlanets();
    }
    co_await engine::Seconds{0.05f};

    removeStep = 10;
    for (const auto& solar : work) {
      Erase(special, solar);
      RemoveSolar(solar);
    }
    work.clear();
    co_await engine::Seconds{0.25f};
  }
}

} // namespace game
