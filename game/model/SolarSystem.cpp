/*
 * Keeps the bodies of a live system on their orbits and answers questions about them as a group. A
 * new body is built by the PlanetCreator, put on an orbit through Place, and for suns, gas and
 * rock bodies then given its light, moons and zones. Removal first takes the body out of its
 * orbit's list and then destroys its object. Operations over all bodies go through ForEachBody,
 * and the two mass sums are cached in the system after first use.
 */
#include "game/model/SolarSystem.h"

#include "engine/core/Routine.h"
#include "engine/platform/Log.h"
#include "game/bodies/PlanetCreator.h"
#include "game/contact/PlanetBody.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/RingControl.h"
#include "game/model/SubPlanetControl.h"

#include <algorithm>
#include <cmath>

namespace game {

SolarSystem::SolarSystem() = default;
SolarSystem::~SolarSystem() = default;

void SolarSystem::Awake() { create = PlanetCreator::share(); }

namespace {

// Calls f on each body of each orbit, skipping empty references. Only the body list is copied: f
// may add or remove bodies, but it must not add or remove orbits, because that vector is walked by
// reference.
template <typename F> void ForEachBody(const std::vector<engine::Ref<PlanetOrbit>>& orbits, F&& f) {
  for (const auto& orbit : orbits) {
    if (!orbit) continue;
    const auto bodies = orbit->planetsDetail; // f may change the list
    for (const auto& body : bodies)
      if (body) f(*body);
  }
}

} // namespace

// Tests the whole hierarchy, so a system under an inactive parent counts as destroyed too, as does
// one that CheckDestroy has switched off.
bool SolarSystem::isDestroy() const { return !object().activeInHierarchy(); }

bool SolarSystem::isLossMainPlanet() const {
  const PlanetOrbit* centre = GetOrbit(0);
  if (!centre) return true;
  for (const auto& body : centre->planetsDetail)
    if (body && !body->isDestroy()) return false;
  return true;
}

std::int32_t SolarSystem::TotalMass() {
  // Zero doubles as the "not computed" mark, so a system whose masses add up to 0 is summed again
  // on each call.
  if (_totalMass == 0) {
    std::int64_t sum = 0;
    ForEachBody(Orbits, [&](PlanetSystem& p) {
      if (p.info) sum += p.info->parameter->mass;
    });
    // Many heavy bodies can pass the int range; the sum saturates rather than wrapping to a negative mass.
    _totalMass = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
  }
  return _totalMass;
}

std::int32_t SolarSystem::CentreMass() {
  if (_centreMass == 0) {
    std::int64_t a = 0;
    // n counts only the central bodies that have a record, the same ones that enter the sum a.
    int n = 0;
    if (const PlanetOrbit* centre = GetOrbit(0))
      for (const auto& body : centre->planetsDetail)
        if (body && body->info) {
          a += body->info->parameter->mass;
          ++n;
        }
    const std::int64_t outer = static_cast<std::int64_t>(TotalMass()) - a;
    // Single-precision products, as the game has always weighed them (0.8 x 5000 is exactly 4000 here).
    const double outerPart = std::ceil(static_cast<double>(static_cast<float>(outer) * 0.8f));
    double centrePart = static_cast<double>(a);
    // The bonus starts with the second central body. Two of 1000 each with 5000 outside give
    // ceil(1.15 x 2000) = 2300 for the centre and 4000 for the rest, so 6300; a lone centre of
    // 2000 would give 6000.
    if (n > 1)
      centrePart = std::ceil(static_cast<double>((static_cast<float>(n - 1) * 0.15f + 1.0f) * static_cast<float>(a)));
    // Clamped while still a double, because converting an out-of-range double to an integer is
    // undefined.
    _centreMass = static_cast<std::int32_t>(std::clamp(outerPart + centrePart, -2147483648.0, 2147483647.0));
  }
  return _centreMass;
}

// Reads only the last entry of Orbits, so it relies on the orbits being stored from the inside
// outwards.
float SolarSystem::SolarRadius() const {
  if (Orbits.empty() || !Orbits.back()) return 0.0f;
  return Orbits.back()->detail->radius + Orbits.back()->width;
}

float SolarSystem::MainOrbitRadius() const {
  const PlanetOrbit* centre = GetOrbit(0);
  if (!centre) return 0.0f;
  return centre->detail->radius + centre->width;
}

PlanetSystem* SolarSystem::mainPlanet() const {
  const PlanetOrbit* centre = GetOrbit(0);
  if (!centre || centre->planetsDetail.empty()) return nullptr;
  return centre->planetsDetail.front().get();
}

int SolarSystem::TotalNumberOfPlanet() const {
  int n = 0;
  for (const auto& orbit : Orbits)
    if (orbit) n += static_cast<int>(orbit->planetsDetail.size());
  return n;
}

// A single orbit with no body on it, or with two, is not initial; only a list without orbits
// passes without a forming body.
bool SolarSystem::isInitialSolar() const {
  if (Orbits.empty()) return true;
  if (Orbits.size() != 1 || !Orbits[0] || Orbits[0]->planetsDetail.size() != 1) return false;
  const PlanetSystem* body = Orbits[0]->planetsDetail[0].get();
  return body && body->isFormingStar();
}

std::int32_t SolarSystem::mainPlanetLevel() const {
  const PlanetSystem* p = mainPlanet();
  return p ? PlanetLevel::LevelCode(*p) : 0;
}

// --- adding bodies ---

PlanetSystem* SolarSystem::Place(engine::Object* body, int orbitNumber) {
  if (!body) return nullptr;
  PlanetSystem* p = SendToOrbit(orbitNumber, body);
  if (!p) engine::Destroy(body); // not left floating at the scene root
  return p;
}

// Builds the objects for what p's record already lists and appends nothing to the record. It needs
// create to be set for the moons, which the Add methods ensure through NeedCreator before they
// call it.
void SolarSystem::AddLightMoonsZones(PlanetSystem* p, bool withRings) {
  // The substitute light source wins when one is set; otherwise the body is lit from this system's
  // own object.
  p->ConfigSunPosition(anotherLightSource ? anotherLightSource.get() : &object());
  auto d = p->GetDetail();
  if (withRings && d->rings)
    for (const auto& ring : *d->rings) p->AddRing(ring);
  if (d->subPlanets && create)
    for (const auto& moon : *d->subPlanets) p->AddSubPlanet(create->CreateSubPlanet(moon));
  if (d->asteroids)
    for (const auto& zone : *d->asteroids) p->AddAsteroid(zone);
}

namespace {
// Takes the member by reference so that a creator found late is remembered: if Awake ran before
// one existed, the next call looks again. Logs and returns null when there is still none.
PlanetCreator* NeedCreator(engine::Ref<PlanetCreator>& create, const std::string& solarName) {
  if (!create) create = PlanetCreator::share();
  if (!create) engine::Log::Error("SolarSystem '{}': no PlanetCreator in the scene; body not made", solarName);
  return create.get();
}
engine::Object* ObjectOf(engine::Transform* t) { return t ? &t->object() : nullptr; }
} // namespace

PlanetSystem* SolarSystem::AddSun(std::shared_ptr<GameDefine::SunDetail> detail, int orbitNumber) {
  PlanetCreator* c = NeedCreator(create, solarName);
  if (!c) return nullptr;
  PlanetSystem* p = Place(ObjectOf(c->CreateSun(std::move(detail))), orbitNumber);
  // Rings in a sun's record are not drawn here; its moons and zones are.
  if (p) AddLightMoonsZones(p, false);
  return p;
}

PlanetSystem* SolarSystem::AddGasPlanet(std::shared_ptr<GameDefine::GasPlanetDetail> detail, int orbitNumber) {
  PlanetCreator* c = NeedCreator(create, solarName);
  if (!c || !detail) return nullptr;
  PlanetSystem* p = Place(ObjectOf(c->CreateGasPlanet(std::move(detail))), orbitNumber);
  if (p) AddLightMoonsZones(p, true);
  return p;
}

PlanetSystem* SolarSystem::AddRockPlanet(std::shared_ptr<GameDefine::RockPlanetDetail> detail, int orbitNumber) {
  PlanetCreator* c = NeedCreator(create, solarName);
  if (!c || !detail) return nullptr;
  PlanetSystem* p = Place(ObjectOf(c->CreateRockPlanet(std::move(detail))), orbitNumber);
  if (p) AddLightMoonsZones(p, true);
  return p;
}

// Only places the body. Forming bodies, neutron stars and black holes get no light source, rings,
// moons or zones from this class when they are added.
PlanetSystem* SolarSystem::AddFormingPlanet(std::shared_ptr<GameDefine::FormingPlanetDetail> detail, int orbitNumber) {
  PlanetCreator* c = NeedCreator(create, solarName);
  if (!c || !detail) return nullptr;
  return Place(ObjectOf(c->CreateFormingPlanet(std::move(detail))), orbitNumber);
}

PlanetSystem* SolarSystem::AddNeutronPlanet(std::shared_ptr<GameDefine::NeutronDetail> detail, int orbitNumber) {
  PlanetCreator* c = NeedCreator(create, solarName);
  if (!c || !detail) return nullptr;
  return Place(ObjectOf(c->CreateNeutronPlanet(std::move(detail))), orbitNumber);
}

PlanetSystem* SolarSystem::AddBlackHole(std::shared_ptr<GameDefine::BlackHoleDetail> detail, int orbitNumber) {
  PlanetCreator* c = NeedCreator(create, solarName);
  if (!c || !detail) return nullptr;
  return Place(ObjectOf(c->CreateBlackHole(std::move(detail))), orbitNumber);
}

void SolarSystem::AddSubPlanet(std::shared_ptr<GameDefine::SubPlanetDetail> detail, PlanetSystem* planet) {
  if (!detail || !planet || !planet->GetDetail()) return;
  // The creator is checked before the record is touched, so a failure here leaves no moon in the
  // record that has no object in the scene.
  PlanetCreator* c = NeedCreator(create, solarName);
  if (!c) return;
  auto d = planet->GetDetail();
  // The list is optional and may not exist yet; it is created with the first moon.
  if (!d->subPlanets) d->subPlanets.emplace();
  d->subPlanets->push_back(detail);
  planet->AddSubPlanet(c->CreateSubPlanet(detail));
}

// Works like AddSubPlanet but needs no creator, since the planet builds the ring object itself.
// The record list and the ring share the same detail.
void SolarSystem::AddRing(std::shared_ptr<GameDefine::RingDetail> detail, PlanetSystem* planet) {
  if (!detail || !planet || !planet->GetDetail()) return;
  auto d = planet->GetDetail();
  if (!d->rings) d->rings.emplace();
  d->rings->push_back(detail);
  planet->AddRing(detail);
}

void SolarSystem::DestroySubPlanet(SubPlanetControl* subPlanet) {
  if (subPlanet) subPlanet->DestroyPlanet();
}

void SolarSystem::DestroyRing(RingControl* ring) {
  if (ring) ring->DestroyRing();
}

// --- changing and removing bodies ---

namespace {
// Removes the body from its orbit's list only. planet->orbit keeps its value, and a body that is
// on no orbit or not in the list is left alone.
void TakeOffOrbit(PlanetSystem* planet) {
  if (!planet->orbit) return;
  auto& list = planet->orbit->planetsDetail;
  auto it = std::find(list.begin(), list.end(), engine::Ref<PlanetSystem>(planet));
  if (it != list.end()) list.erase(it);
}
} // namespace

// Does not call ReconfigOrbitPlant, unlike ReplacePlanet, so the caller decides when the remaining
// bodies are laid out again.
void SolarSystem::DestroyPlanet(PlanetSystem* planet) {
  if (!planet) return;
  TakeOffOrbit(planet);
  engine::Destroy(&planet->object());
}

void SolarSystem::ReplacePlanet(PlanetSystem* fromPlanet, PlanetSystem* byPlanet) {
  if (!fromPlanet) return;
  // Read before the old body is destroyed, since its orbit decides where the new one goes. A body
  // without an orbit is replaced on orbit 0.
  const int number = fromPlanet->orbit ? fromPlanet->orbit->index : 0;
  TakeOffOrbit(fromPlanet);
  engine::Destroy(&fromPlanet->object());
  if (byPlanet) {
    if (PlanetSystem* p = SendToOrbit(number, &byPlanet->object())) {
      // The light comes from the system the new body now reports as its own, with this system as
      // the fallback.
      SolarSystem* s = p->mySolar();
      p->ReconfigSunLight(s ? &s->object() : &object());
    }
  }
  // Runs without a replacement too, so the bodies left on the orbit are laid out anew.
  ReconfigOrbitPlant();
}

// Adds objects without removing existing ones, so calling it on a body that already shows its
// rings or moons would double them. Without a creator the moons are skipped, but rings and zones
// are still built.
void SolarSystem::CreateRemainPlanetDetail(PlanetSystem* p) {
  if (!p || !p->GetDetail()) return;
  auto d = p->GetDetail();
  if (d->rings)
    for (const auto& ring : *d->rings) p->AddRing(ring);
  if (d->subPlanets && NeedCreator(create, solarName))
    for (const auto& moon : *d->subPlanets) p->AddSubPlanet(create->CreateSubPlanet(moon));
  if (d->asteroids)
    for (const auto& zone : *d->asteroids) p->AddAsteroid(zone);
}

void SolarSystem::MovePlanetToOrbit(PlanetSystem* planet, int orbitNumber) {
  // Both ends are checked before anything changes, so a failed move leaves the body on its old
  // orbit.
  PlanetOrbit* target = GetOrbit(orbitNumber);
  if (!planet || !target) {
    engine::Log::Error("SolarSystem '{}': cannot move a body to orbit {}", solarName, orbitNumber);
    return;
  }
  const PlanetType kind = planet->type();
  // A gas or rock body leaving the centre is lit from this system's object from now on; this must
  // be tested while planet->orbit still names the old orbit.
  if (planet->orbit && planet->orbit->index == 0 && (kind == PlanetType::gas || kind == PlanetType::rock))
    planet->ReconfigSunLight(&object());
  TakeOffOrbit(planet);
  planet->orbit = target;
  target->planetsDetail.push_back(planet);
  planet->transform().SetParent(&target->transform(), false);
  // Hit parts are off while the bodies jump, so the passing overlap at the orbit origins falls in
  // a time when they cannot be hit. All bodies are reset, not just the moved one, and
  // ReconfigOrbitPlant then spreads them again. Afterwards every hit part is on, whatever its
  // state was before.
  ChangePlanetHitState(false);
  ForEachBody(Orbits, [](PlanetSystem& p) { p.transform().SetLocalPosition(glm::vec3(0.0f)); });
  ChangePlanetHitState(true);
  ReconfigOrbitPlant();
}

void SolarSystem::ChangePlanetHitState(bool hitState) {
  ForEachBody(Orbits, [hitState](PlanetSystem& p) {
    if (!p.planetBody) return;
    engine::Object& part = p.planetBody->object();
    if (&part == &p.object())
      p.planetBody->SetEnabled(hitState); // never switch the body itself off
    else
      part.SetActive(hitState);
  });
}

void SolarSystem::CheckDestroy() {
  bool any = false;
  // Looks at each body's own switch, not at its parents, so the answer does not depend on whether
  // the system is active. A system without bodies is switched off as well.
  ForEachBody(Orbits, [&](PlanetSystem& p) { any = any || p.object().activeSelf(); });
  if (!any) object().SetActive(false);
}

void SolarSystem::DestroyAllPlanets() {
  if (isDestroy()) return;
  StartRoutine(DestroyAllPlanetsSequence());
}

engine::Routine SolarSystem::DestroyAllPlanetsSequence() {
  // Orbits and bodies are walked as copies because other code runs during the waits and may change
  // the live lists.
  const auto orbits = Orbits;
  for (const auto& orbit : orbits) {
    if (!orbit) continue;
    const auto bodies = orbit->planetsDetail;
    for (const auto& body : bodies) {
      if (!body) continue;
      body->DamageByOthers(-1);
      // The wait follows each body, the last one included: 20 bodies take about one second.
      co_await engine::Seconds{0.05f};
    }
  }
  co_await engine::EndOfFrame{};
}

// --- masses of all bodies ---

void SolarSystem::ConfigPlanetInitialMass() {
  ForEachBody(Orbits, [](PlanetSystem& p) { p.ConfigInitialMass(); });
}

void SolarSystem::ConfigPlanetMassWithLevel(std::int32_t level, bool isRandomMass, std::int32_t shift) {
  ForEachBody(Orbits, [&](PlanetSystem& p) { p.ConfigMassWithLevel(level, isRandomMass, shift); });
}

void SolarSystem::ConfigRandomMassWithMaxLevel(std::int32_t maxLevel) {
  ForEachBody(Orbits, [&](PlanetSystem& p) { p.ConfigRandomMassWithMaxLevel(maxLevel); });
}

void SolarSystem::ConfigPlanetFullHP() {
  ForEachBody(Orbits, [](PlanetSystem& p) { p.ConfigFullHP(); });
}

// Changes sizes only; the masses that the levels come from are not set here.
void SolarSystem::ConfigGameEndPlanetLevelUp() {
  ForEachBody(Orbits, [](PlanetSystem& p) { PlanetLevel::AdjustSettingSize(p); });
}

void SolarSystem::CheckPlanetMassError() {
  ForEachBody(Orbits, [](PlanetSystem& p) {
    auto d = p.GetDetail();
    if (!d) return;
    // Only a forming body has a sub-type, the planet it is to become; other kinds ask for their
    // initial mass with 0.
    std::int32_t subType = 0;
    if (auto forming = std::dynamic_pointer_cast<GameDefine::FormingPlanetDetail>(d)) subType = forming->targetPlanet;
    // Only ever raises: with an initial mass of 100, a body of 40 becomes 100 and one of 300 stays
    // at 300.
    d->parameter->mass = std::max(d->parameter->mass, PlanetLevel::InitialMass(d->type, subType));
  });
}

} // namespace game
