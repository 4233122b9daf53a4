/*
 * Binds a body to its record and moves it every frame. Each ConfigDetail overload ends in
 * FinishConfig, which stores the record, finds the image and collision part and starts the
 * rotation routine. From then on the routine reads the orbit's radius and speed factor, so a
 * change made there shows without a restart. Light source changes are handed down from the body to
 * its image, moons and rings.
 */
#include "game/model/PlanetSystem.h"

#include "engine/core/Time.h"
#include "game/bodies/SunLight.h"
#include "game/contact/BodyEvents.h"
#include "game/contact/PlanetBody.h"
#include "game/model/PlanetContact.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/RingControl.h"
#include "game/model/SolarSystem.h"
#include "game/model/SubPlanetControl.h"

#include <cmath>
#include <limits>

namespace game {

PlanetSystem::PlanetSystem() = default;
PlanetSystem::~PlanetSystem() = default;

std::shared_ptr<GameDefine::MainPlanetDetail> PlanetSystem::GetDetail() const {
  return detail.empty() ? nullptr : detail.front();
}

SolarSystem* PlanetSystem::mySolar() const { return orbit ? orbit->mySolar.get() : nullptr; }

// Tests the whole hierarchy, so a body under a deactivated parent also counts as destroyed.
bool PlanetSystem::isDestroy() const { return !object().activeInHierarchy(); }

bool PlanetSystem::isSun() const { return info && info->type == PlanetType::sun; }
bool PlanetSystem::isFormingStar() const { return info && info->type == PlanetType::formingPlanet; }
bool PlanetSystem::isNeutronPlanet() const { return info && info->type == PlanetType::neutron; }
bool PlanetSystem::isBlackHole() const { return info && info->type == PlanetType::blackhole; }

std::string PlanetSystem::planetName() const {
  const SolarSystem* s = mySolar();
  if (!s) return {};
  return s->solarName + "-" + planetIndexName;
}

namespace {

// The outermost ring that still exists, or null.
RingControl* OutermostRing(const std::vector<engine::Ref<RingControl>>& rings) {
  // The list runs from the innermost ring outwards, so the search starts at the back and skips
  // rings whose object is gone.
  for (auto it = rings.rbegin(); it != rings.rend(); ++it)
    if (*it) return it->get();
  return nullptr;
}

bool HasMoons(const std::vector<engine::Ref<SubPlanetControl>>& moons) { return !moons.empty(); }

} // namespace

float PlanetSystem::PlanetSize() const {
  // A ring decides the size alone, and moons and the orbit 0 allowance are then ignored. A body of
  // size 3 with two rings has an outer scale of 3.13 and needs 6.26.
  if (RingControl* ring = OutermostRing(rings)) return ring->transform().localScale().x * 2.0f;
  float size = info ? info->size : 0.0f;
  if (orbit && orbit->index == 0) size += 1.0f;
  if (HasMoons(subPlanets)) size += 0.6f;
  return size;
}

float PlanetSystem::PlanetZoomSize() const {
  if (RingControl* ring = OutermostRing(rings)) return ring->transform().localScale().x * 2.0f;
  float size = info ? info->size : 0.0f;
  if (HasMoons(subPlanets)) size += 1.0f;
  return size;
}

void PlanetSystem::ConfigDetail(std::shared_ptr<GameDefine::SunDetail> record) { FinishConfig(std::move(record)); }
void PlanetSystem::ConfigDetail(std::shared_ptr<GameDefine::GasPlanetDetail> record) {
  FinishConfig(std::move(record));
}
void PlanetSystem::ConfigDetail(std::shared_ptr<GameDefine::RockPlanetDetail> record) {
  FinishConfig(std::move(record));
}
void PlanetSystem::ConfigDetail(std::shared_ptr<GameDefine::FormingPlanetDetail> record) {
  FinishConfig(std::move(record));
}
void PlanetSystem::ConfigDetail(std::shared_ptr<GameDefine::NeutronDetail> record) { FinishConfig(std::move(record)); }
void PlanetSystem::ConfigDetail(std::shared_ptr<GameDefine::BlackHoleDetail> record) {
  FinishConfig(std::move(record));
}

void PlanetSystem::FinishConfig(std::shared_ptr<GameDefine::MainPlanetDetail> record) {
  if (!record) return;
  // parameter() and the mass and damage code dereference this without a check, so it has to exist
  // before the record is stored.
  if (!record->parameter) record->parameter = std::make_shared<GameDefine::GameParameter>();
  // GetDetail reads the first element while info takes the newest record, so the two agree only as
  // long as a body is configured once.
  detail.push_back(record);
  info = record;
  if (!image)
    if (engine::Object* child = object().FindChild("Image")) image = child;
  BindPlanetBody();
  // The routine sets isStarted itself. A second one running beside it would advance the angle and
  // spin the image twice per frame.
  if (!isStarted) StartRoutine(PlanetRotation());
}

void PlanetSystem::BindPlanetBody() {
  // Looked up again only when the reference is empty, so a collision part replaced during an
  // upgrade is picked up by the next call.
  if (!planetBody) planetBody = object().GetComponentInChildren<PlanetBody>(true);
  if (!planetBody) return;
  planetBody->Config(this);
  // The callback holds a Ref instead of a raw this, so a contact reported after the body is gone
  // does nothing.
  engine::Ref<PlanetSystem> self(this);
  planetBody->onPlanetHitPlanet = [self](PlanetSystem* other) {
    if (self) self->DamageByOtherPlanet(other);
  };
  planetBody->onContactEnter = &PlanetContact::OnEnter;
  planetBody->onContactStay = &PlanetContact::OnStay;
}

void PlanetSystem::ConfigSunPosition(engine::Object* sun) {
  sunPosition = sun;
  // The image's light is reached only if image is already set, so the body should be configured
  // before this call.
  if (image)
    if (auto* light = image->GetComponent<SunLight>()) light->ConfigSunPosition(sun);
}

void PlanetSystem::ReconfigSunLight(engine::Object* sun) {
  ConfigSunPosition(sun);
  for (auto& moon : subPlanets)
    if (moon) moon->UpdateSunPosition();
  for (auto& ring : rings)
    if (ring) ring->UpdateSunPosition();
}

bool PlanetSystem::isSameSolar(const PlanetSystem* other) const {
  // Comes before the system checks so that a body without an orbit still matches itself.
  if (other == this) return true;
  if (!other) return false;
  const SolarSystem* mine = mySolar();
  const SolarSystem* theirs = other->mySolar();
  if (!mine || !theirs) return false;
  return mine == theirs;
}

bool PlanetSystem::isPlayers() const { return BodyEvents::IsPlayerSolar(mySolar()); }

engine::Routine PlanetSystem::PlanetRotation() {
  isStarted = true;
  for (;;) {
    // The wait stands ahead of the pause test, so a paused body still yields each frame instead of
    // looping forever.
    co_await engine::EndOfFrame{};
    if (isPause) continue;
    const float dt = engine::Time::deltaTime();
    if (orbit && orbit->detail) {
      const float r = orbit->detail->radius;
      // Guards the division by r * r below. A body at radius 0 keeps its position but still spins.
      if (std::fabs(r) > std::numeric_limits<float>::denorm_min()) {
        const float theta = glm::radians(accAngle);
        // Angle 0 lies on +z and 90 degrees on +x. The position is set before the angle advances,
        // so the starting angle given to ConfigInitialPosition is really shown.
        transform().SetLocalPosition(glm::vec3(r * std::sin(theta), 0.0f, r * std::cos(theta)));
        // Kept within one turn so the angle does not lose precision over a long session.
        accAngle = std::fmod(accAngle + orbit->revolutionSpeed * 360.0f * dt / (r * r), 360.0f);
      }
    }
    // A selfRotateSpeed of 1 means 36 degrees per second, one turn in ten seconds.
    if (image && info) image->transform().Rotate(glm::vec3(0.0f, dt * info->selfRotateSpeed * 36.0f, 0.0f));
  }
}

} // namespace game
