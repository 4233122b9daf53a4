// The asteroid belts of a solar system: gathering belts of orbits, the centre belt and scenery belts tied to no
// orbit. Records live in asteroids; the drawn zones in asteroidAllZone and, for belts gathering when they were drawn,
// asteroidActiveZone.
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/model/KindRules.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

// Pieces per unit of material: one per 40 on orbits 1 and up, one per 100 for the centre and unbound belts.
int Divisor(std::int32_t index) { return index >= 1 ? 40 : 100; }

// Drops entries whose zone is gone or has lost its record, so AddAsteroidMass can pick one at
// random and use both without testing.
void Prune(std::vector<engine::Ref<AsteroidAreaRotate>>& zones) {
  std::erase_if(zones, [](const engine::Ref<AsteroidAreaRotate>& z) { return !z || !z->data; });
}

// Tops a zone up to the piece count its mass calls for; the caller must have checked zone.data.
// Division rounds down: on orbit 2 a mass of 1039 with 20 pieces gives 25 - 20 = 5 new ones, and
// the next is due at 1040. A zone at or above its target is left alone, so pieces are not taken
// away when mass falls.
void AddPieces(AsteroidAreaRotate& zone, std::int32_t index) {
  GameDefine::AsteroidData& data = *zone.data;
  const int n = data.mass / Divisor(index) - zone.count;
  if (n <= 0) return;
  if (AsteroidCreator* creator = AsteroidCreator::share()) creator->AddAsteroidAt(&zone, n);
  data.amount += n;
}

} // namespace

// Index -1 marks a belt tied to no orbit: ReCalcualteAsteroidRadius leaves its radius and speed
// alone, and AddAsteroid keeps it out of asteroidActiveZone.
void SolarSystem::CreateNewAsteroid(float radius, float speed, std::int32_t amount) {
  auto data = std::make_shared<GameDefine::AsteroidData>();
  data->radius = radius;
  data->speed = speed;
  data->amount = amount;
  data->index = -1;
  asteroids.push_back(data);
  AddAsteroid(data, false);
}

std::shared_ptr<GameDefine::AsteroidData> SolarSystem::CreateNewAsteroid(std::int32_t orbitIndex, std::int32_t mass) {
  auto data = std::make_shared<GameDefine::AsteroidData>();
  data->index = orbitIndex;
  // Radius and speed must be in the record before AddAsteroid draws from it.
  ReCalcualteAsteroidRadius(*data);
  data->amount = mass / (orbitIndex <= 1 ? 100 : 40);
  data->mass = mass;
  asteroids.push_back(data);
  AddAsteroid(data, false);
  return data;
}

void SolarSystem::ReCalcualteAsteroidRadius(GameDefine::AsteroidData& data) {
  const std::int32_t i = data.index;
  if (i < 0) return; // a belt tied to no orbit keeps what its maker gave it
  const PlanetOrbit* orbit = GetOrbit(i);
  if (!orbit) {
    engine::Log::Warning("SolarSystem '{}': belt of orbit {} has no such orbit; kept at radius {}", solarName, i,
                         data.radius);
    return;
  }
  if (i >= 1) {
    data.radius = orbit->detail->radius;
    // No positive float is below denorm_min, so this catches a speed of exactly zero. At radius 6
    // such an orbit gives 63 / 6 = 10.5, while a revolution speed of 1 gives 252 / 36 = 7.
    if (std::fabs(orbit->revolutionSpeed) < std::numeric_limits<float>::denorm_min())
      data.speed = 63.0f / data.radius;
    else
      data.speed = orbit->revolutionSpeed * 360.0f * 0.7f / (data.radius * data.radius);
    return;
  }
  // With several centre bodies the belt lies near the outer edge of their shared orbit: radius 3
  // and width 1.5 give 3.5. Otherwise it hugs the single body at its size plus 0.5, or sits at 0.5
  // when the centre is empty.
  if (orbit->planetsDetail.size() > 1) {
    data.planeType = 2;
    data.radius = orbit->detail->radius + orbit->width - 1.0f;
    data.speed = engine::Random::Range(4.0f, 6.0f);
  } else {
    data.planeType = 1;
    const PlanetSystem* body = orbit->planetsDetail.empty() ? nullptr : orbit->planetsDetail[0].get();
    data.radius = (body ? body->PlanetSize() : 0.0f) + 0.5f;
    data.speed = engine::Random::Range(3.0f, 5.0f);
  }
}

// Draws a record and lists its zone, but does not add the record to asteroids; callers do that.
// RedarwAsteroid and LoadSolarSystemData loop over asteroids while calling this, so appending here
// would break their iteration.
void SolarSystem::AddAsteroid(const std::shared_ptr<GameDefine::AsteroidData>& data, bool isLoading) {
  if (!data) return;
  // A loaded belt follows an orbit that has moved: 6.05 against 6 is kept, 6.2 is recalculated.
  // Centre belts are left out, as recalculating would draw them a new random speed.
  if (isLoading && data->index >= 1)
    if (const PlanetOrbit* orbit = GetOrbit(data->index))
      if (std::fabs(data->radius - orbit->detail->radius) > 0.1f) ReCalcualteAsteroidRadius(*data);
  AsteroidCreator* creator = AsteroidCreator::share();
  if (!creator) {
    engine::Log::Warning("SolarSystem '{}': no AsteroidCreator in the scene; belt of orbit {} not drawn", solarName,
                         data->index);
    return;
  }
  AsteroidAreaRotate* zone = creator->CreateAsteroidRotateArea(&transform(), data, true);
  if (!zone) return;
  asteroidAllZone.push_back(zone);
  if (data->index != -1 && data->growing == 1) asteroidActiveZone.push_back(zone);
}

// Rebuilds the zones from the records, which stay in place. Both lists are emptied first because
// AddAsteroid appends to them.
void SolarSystem::RedarwAsteroid() {
  for (auto& zone : asteroidAllZone)
    if (zone) engine::Destroy(&zone->object());
  asteroidAllZone.clear();
  asteroidActiveZone.clear();
  for (const auto& data : asteroids) AddAsteroid(data, true);
}

void SolarSystem::FitBeltsToScreen(float pixelsPerUnit) {
  AsteroidCreator* creator = AsteroidCreator::share();
  if (!creator) return;
  for (auto& zone : asteroidAllZone)
    if (zone) creator->FitToScreen(zone.get(), pixelsPerUnit);
}

std::shared_ptr<GameDefine::AsteroidData> SolarSystem::FindAsteroidData(std::int32_t orbitIndex) const {
  for (const auto& data : asteroids)
    if (data && data->index == orbitIndex) return data;
  return nullptr;
}

// Compares the shared pointers, not their contents, so two belts with equal values stay distinct.
AsteroidAreaRotate* SolarSystem::FindAsteroidZone(const std::shared_ptr<GameDefine::AsteroidData>& data) const {
  for (const auto& zone : asteroidAllZone)
    if (zone && zone->data == data) return zone.get();
  return nullptr;
}

// Takes the belt out of the records as well as the drawing. A belt with no drawn zone is left
// untouched, record included.
void SolarSystem::RemoveAsteroidZone(const std::shared_ptr<GameDefine::AsteroidData>& data) {
  if (!data || asteroids.empty()) return;
  AsteroidAreaRotate* zone = FindAsteroidZone(data);
  if (!zone) return;
  const engine::Ref<AsteroidAreaRotate> ref(zone);
  std::erase(asteroidAllZone, ref);
  std::erase(asteroidActiveZone, ref);
  std::erase(asteroids, data);
  engine::Destroy(&zone->object());
}

void SolarSystem::AddAsteroidMass(std::int32_t mass) {
  Prune(asteroidActiveZone);
  if (mass < 1 || asteroidActiveZone.empty()) return;
  // Relies on Range leaving out its upper bound: with three zones the pick is 0, 1 or 2.
  const int pick = engine::Random::Range(0, static_cast<int>(asteroidActiveZone.size()));
  AsteroidAreaRotate& zone = *asteroidActiveZone[static_cast<size_t>(pick)];
  GameDefine::AsteroidData& data = *zone.data;
  // Added in 64 bits and capped before narrowing, so a large gain cannot wrap.
  data.mass = static_cast<std::int32_t>(
      std::min<std::int64_t>(static_cast<std::int64_t>(data.mass) + mass, KindRules::kMaxBeltMass));
  AddPieces(zone, data.index);
}

// Feeds the first drawn belt of that orbit, gathering or not, and does nothing if there is none. A
// negative mass lowers the record, but the pieces stay because AddPieces ignores a shortfall.
void SolarSystem::AddAsteroidMassAtOrbit(std::int32_t mass, std::int32_t orbitIndex) {
  for (auto& zone : asteroidAllZone) {
    if (!zone || !zone->data || zone->data->index != orbitIndex) continue;
    GameDefine::AsteroidData& data = *zone->data;
    // No cap of its own here, but the sum must not wrap around to a negative mass.
    data.mass = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(data.mass) + mass, INT32_MIN, INT32_MAX));
    AddPieces(*zone, orbitIndex);
    return;
  }
}

} // namespace game
