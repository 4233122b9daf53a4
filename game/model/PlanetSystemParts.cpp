// A body's material zones, moons and rings.
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/bodies/PlanetCreator.h"
#include "game/model/KindRules.h"
#include "game/model/PlanetSystem.h"
#include "game/model/RingControl.h"
#include "game/model/SubPlanetControl.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

template <typename T> void EraseRecord(std::optional<GameDefine::List<T>>& list, const std::shared_ptr<T>& record) {
  if (!list || !record) return;
  // Compares pointers, not contents, so of two records with equal values only the one passed in
  // goes. An emptied list stays present.
  auto it = std::find(list->begin(), list->end(), record);
  if (it != list->end()) list->erase(it);
}

PlanetCreator* Creator() {
  PlanetCreator* c = PlanetCreator::share();
  if (!c) engine::Log::Error("PlanetSystem: no PlanetCreator in the scene; moon or ring not made");
  return c;
}

} // namespace

void PlanetSystem::AddNewAsteroid(std::int32_t mass, std::int32_t targetMass, std::int32_t zoneIndex) {
  auto d = GetDetail();
  if (!d) return;
  // The record's list is optional and may be absent, so it is created before the first zone is
  // added.
  if (!d->asteroids) d->asteroids.emplace();
  auto data = std::make_shared<GameDefine::AsteroidData>();
  const int ax = engine::Random::Range(0, 180);
  const int az = engine::Random::Range(0, 180);
  data->axis.SetAngle(static_cast<float>(ax), 0.0f, static_cast<float>(az));
  data->index = zoneIndex;
  // A body of size 3 puts zone 0 at 3.25 and zone 1 at 3.5. A negative index lands at the same
  // distance as zone 0.
  data->radius = zoneIndex >= 0 ? d->size + static_cast<float>(zoneIndex + 1) * 2.5f * 0.1f : d->size + 0.25f;
  data->speed = engine::Random::Range(20.0f, 50.0f);
  data->targetMass = targetMass;
  // One piece stands for 15 units of mass, rounded down: mass 100 gives 6 pieces.
  data->amount = mass / 15;
  data->mass = mass;
  // The record gets the zone before it is drawn, so it is kept even when the scene has no
  // AsteroidCreator.
  d->asteroids->push_back(data);
  AddAsteroid(data);
}

void PlanetSystem::AddAsteroid(const std::shared_ptr<GameDefine::AsteroidData>& data) {
  if (!data) return;
  if (!asteroidZone) asteroidZone.emplace();
  AsteroidCreator* creator = AsteroidCreator::share();
  if (!creator) {
    engine::Log::Warning("PlanetSystem: no AsteroidCreator in the scene; zone {} of a body not drawn", data->index);
    return;
  }
  if (AsteroidAreaRotate* zone = creator->CreateAsteroidRotateArea(&transform(), data, false))
    asteroidZone->push_back(zone);
}

void PlanetSystem::AddAsteroidMass(std::int32_t mass, std::int32_t zoneIndex) {
  // asteroidZone holds only zones that were really drawn, so a record without a drawn zone
  // receives nothing here.
  if (mass < 0 || !asteroidZone || asteroidZone->empty()) return;
  for (auto& zone : *asteroidZone) {
    if (!zone || !zone->data || zone->data->index != zoneIndex) continue;
    GameDefine::AsteroidData& data = *zone->data;
    data.mass = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(data.mass) + mass, KindRules::kMaxZoneMass));
    // Counted from the total mass, not from the amount added, so small remainders add up. A zone
    // of mass 100 with 6 pieces that gains 5 reaches 105 / 15 = 7 and gets one new piece.
    const int n = data.mass / 15 - zone->count;
    if (n > 0) {
      if (AsteroidCreator* creator = AsteroidCreator::share()) creator->AddAsteroidAt(zone.get(), n);
      data.amount += n;
    }
    // Only the first zone with this index takes the mass; a duplicate further on is not touched.
    return;
  }
}

AsteroidAreaRotate* PlanetSystem::FindDefaultAsteroidZone() const {
  if (!asteroidZone) return nullptr;
  for (const auto& zone : *asteroidZone)
    if (zone && zone->data && zone->data->index == 0) return zone.get();
  return nullptr;
}

void PlanetSystem::RemoveAsteroid() {
  if (!asteroidZone || asteroidZone->empty()) return;
  // Copied before the erase, which destroys the list's own element. The zone's record and object
  // are still needed afterwards.
  engine::Ref<AsteroidAreaRotate> zone = asteroidZone->front();
  asteroidZone->erase(asteroidZone->begin());
  if (!zone) return;
  if (auto d = GetDetail()) EraseRecord(d->asteroids, zone->data);
  engine::Destroy(&zone->object());
}

void PlanetSystem::RemoveAsteroid(std::int32_t zoneIndex) {
  if (!asteroidZone) return;
  for (auto it = asteroidZone->begin(); it != asteroidZone->end(); ++it) {
    if (!*it || !(*it)->data || (*it)->data->index != zoneIndex) continue;
    // The copy keeps the zone reachable once erase has invalidated the iterator, which is also why
    // the loop ends right after the removal.
    engine::Ref<AsteroidAreaRotate> zone = *it;
    asteroidZone->erase(it);
    if (auto d = GetDetail()) EraseRecord(d->asteroids, zone->data);
    engine::Destroy(&zone->object());
    return;
  }
}

void PlanetSystem::UpdateAsteroidOrbit() {
  if (!asteroidZone || !info) return;
  AsteroidCreator* creator = AsteroidCreator::share();
  for (auto& zone : *asteroidZone) {
    if (!zone || !zone->data) continue;
    const int i = zone->data->index;
    // Works from the current info->size, so the new size must be stored first, as UpgradePlanet
    // does. The radius is updated even if no creator is there to redraw the zone.
    zone->radius = info->size + static_cast<float>(i < 0 ? 1 : i + 1) * 2.5f * 0.09f;
    if (creator) creator->ReDrawAsteroid(zone.get());
  }
}

void PlanetSystem::AddNewSubPlanet(float size, const glm::vec3& angle) {
  auto d = GetDetail();
  PlanetCreator* creator = Creator();
  // Both are checked before the record is touched, so a missing creator does not leave a moon
  // record behind.
  if (!d || !creator) return;
  auto moon = PlanetCreator::CreateSubPlanetDetail(size);
  // Has to be set before AddSubPlanet runs, which tilts the moon's pivot by this axis.
  moon->orbitAxis.SetAngle(angle);
  if (!d->subPlanets) d->subPlanets.emplace();
  d->subPlanets->push_back(moon);
  AddSubPlanet(creator->CreateSubPlanet(moon));
}

void PlanetSystem::AddSubPlanet(SubPlanetControl* subPlanet) {
  if (!subPlanet) return;
  // Each moon hangs from its own pivot, so every orbit plane can be tilted without turning the
  // body or the other moons. The number is the current pivot count and can come up again after a
  // removal, so pivots should be identified by reference, not by name.
  engine::Object* pivot = engine::CreateObject("SubOribt-" + std::to_string(subOrbits.size()), &transform());
  pivot->transform().SetLocalPosition(glm::vec3(0.0f));
  pivot->transform().SetLocalEulerAngles(subPlanet->info ? subPlanet->info->orbitAxis.angle() : glm::vec3(0.0f));
  subOrbits.push_back(pivot);
  engine::Transform& moon = subPlanet->transform();
  moon.SetParent(&pivot->transform(), false);
  // Position and rotation are zeroed so that the moon's orbit plane comes from the pivot alone.
  moon.SetLocalPosition(glm::vec3(0.0f));
  moon.SetLocalEulerAngles(glm::vec3(0.0f));
  subPlanet->SetParentPlanet(this);
  subPlanets.push_back(subPlanet);
}

void PlanetSystem::DestroySubPlanet(SubPlanetControl* subPlanet) {
  if (!subPlanet) return;
  // The record goes first, while the moon is still there to supply the pointer to it.
  if (auto d = GetDetail()) EraseRecord(d->subPlanets, subPlanet->info);
  auto it = std::find(subPlanets.begin(), subPlanets.end(), engine::Ref<SubPlanetControl>(subPlanet));
  if (it != subPlanets.end()) subPlanets.erase(it);
  engine::Transform* pivot = subPlanet->transform().parent();
  // The parent is destroyed only if it is one of this body's own pivots. A moon hanging anywhere
  // else, or without a parent, is destroyed alone.
  auto pit = std::find_if(subOrbits.begin(), subOrbits.end(),
                          [pivot](const engine::Ref<engine::Object>& o) { return o && &o->transform() == pivot; });
  if (pit != subOrbits.end()) {
    subOrbits.erase(pit);
    // The moon is a child of the pivot and goes with it.
    engine::Destroy(&pivot->object());
  } else {
    engine::Destroy(&subPlanet->object());
  }
}

void PlanetSystem::UpdateSubPlanetOrbit() {
  for (auto& moon : subPlanets)
    if (moon) moon->UpdateOrbitRadius();
}

void PlanetSystem::AddNewRing(const glm::vec3& axis) {
  auto d = GetDetail();
  if (!d) return;
  auto ring = PlanetCreator::CreateRingDetail();
  ring->axis.SetAngle(axis);
  if (!d->rings) d->rings.emplace();
  // Stored before the object is made; AddRing itself leaves the record list alone, so it also
  // suits rings that are already in it.
  d->rings->push_back(ring);
  AddRing(ring);
}

void PlanetSystem::AddRing(const std::shared_ptr<GameDefine::RingDetail>& ringDetail) {
  if (!ringDetail) return;
  PlanetCreator* creator = Creator();
  if (!creator) return;
  engine::Transform* t = creator->CreateRing(ringDetail);
  if (!t) return;
  t->SetParent(&transform(), false);
  t->SetLocalPosition(glm::vec3(0.0f));
  t->SetLocalEulerAngles(ringDetail->axis.angle());
  // The count is read before this ring joins the list, so it equals the index UpdateRingSize will
  // use later. The third ring of a body of size 3 gets 3 + 2 x 0.13 = 3.26.
  t->SetLocalScale((info ? info->size : 0.0f) + static_cast<float>(rings.size()) * 0.13f);
  RingControl* ring = t->object().GetComponent<RingControl>();
  if (!ring) {
    engine::Log::Error("PlanetSystem: the ring template has no RingControl");
    return;
  }
  ring->SetParentPlanet(this);
  rings.push_back(ring);
}

void PlanetSystem::UpdateRingSize() {
  const float size = info ? info->size : 0.0f;
  // The scale follows the list index, and an entry whose ring is gone still holds its place, so
  // the rings outside it do not move inwards.
  for (size_t i = 0; i < rings.size(); ++i)
    if (rings[i]) rings[i]->transform().SetLocalScale(size + static_cast<float>(i) * 0.13f);
}

void PlanetSystem::DestroyRing(RingControl* ring) {
  if (!ring) return;
  if (auto d = GetDetail()) EraseRecord(d->rings, ring->info);
  auto it = std::find(rings.begin(), rings.end(), engine::Ref<RingControl>(ring));
  // The rings further out move down one index, but their scale changes only when UpdateRingSize
  // next runs.
  if (it != rings.end()) rings.erase(it);
  engine::Destroy(&ring->object());
}

} // namespace game
