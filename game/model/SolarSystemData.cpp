// A solar system to its record tree and back.
#include "engine/platform/Log.h"
#include "game/bodies/SolarFactory.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

namespace game {

// The result shares its records with the live system instead of copying them, so later changes to
// a body or orbit show in it too. A lost orbit leaves its entry unfilled rather than being
// skipped, which keeps the numbers of the orbits outside it.
SolarData SolarSystem::GenetateSolarSystemData(const SolarSystem& solar) {
  SolarData data(static_cast<int>(solar.Orbits.size()));
  for (size_t i = 0; i < solar.Orbits.size(); ++i) {
    const PlanetOrbit* orbit = solar.Orbits[i].get();
    if (!orbit) continue;
    data.orbits[i] = orbit->detail;
    for (const auto& body : orbit->planetsDetail)
      if (body && body->GetDetail()) data.orbitPlanets[i].push_back(body->GetDetail());
  }
  // Bodies of kinds this game does not know ride along unchanged, so saving never drops them from the slot.
  for (const auto& [orbitIndex, record] : solar.keptUnknownBodies)
    if (orbitIndex >= 0 && static_cast<size_t>(orbitIndex) < data.orbitPlanets.size())
      data.orbitPlanets[static_cast<size_t>(orbitIndex)].push_back(record);
  data.asteroids = solar.asteroids;
  return data;
}

namespace {

// Casts a record to the class its type promises. The record must not be null, as the warning reads
// its type. On a mismatch the caller's p stays null, and the end of the loop in
// LoadSolarSystemData keeps the record.
template <typename T>
std::shared_ptr<T> As(const std::shared_ptr<GameDefine::MainPlanetDetail>& record, size_t orbit, size_t position) {
  auto concrete = std::dynamic_pointer_cast<T>(record);
  if (!concrete)
    engine::Log::Warning(
        "Solar data: body {} of orbit {} says type {} but holds another kind of record; not shown, kept in the slot",
        position, orbit, static_cast<int>(record->type));
  return concrete;
}

// Whether the record's class is the one its type names.
bool Matches(const GameDefine::MainPlanetDetail& r) {
  // Unknown types give false as well. LoadSolarSystemData keeps those in its default case, and its
  // range test on the type stops them from being kept twice; that holds while the six kinds here
  // fill the range from sun to blackhole.
  switch (r.type) {
  case PlanetType::sun:
    return dynamic_cast<const GameDefine::SunDetail*>(&r) != nullptr;
  case PlanetType::gas:
    return dynamic_cast<const GameDefine::GasPlanetDetail*>(&r) != nullptr;
  case PlanetType::rock:
    return dynamic_cast<const GameDefine::RockPlanetDetail*>(&r) != nullptr;
  case PlanetType::formingPlanet:
    return dynamic_cast<const GameDefine::FormingPlanetDetail*>(&r) != nullptr;
  case PlanetType::neutron:
    return dynamic_cast<const GameDefine::NeutronDetail*>(&r) != nullptr;
  case PlanetType::blackhole:
    return dynamic_cast<const GameDefine::BlackHoleDetail*>(&r) != nullptr;
  default:
    return false;
  }
}

} // namespace

// Works in a fixed order: orbits with their bodies, then the radii that depend on those bodies,
// then the belts that depend on the radii. Returns null when there is no factory or it gives no
// system; damaged entries are logged and worked around instead.
SolarSystem* SolarSystem::LoadSolarSystemData(const SolarData& data) {
  SolarFactory* creator = SolarFactory::share();
  SolarSystem* s = creator ? creator->CreateEmptySolarSystem() : nullptr;
  if (!s) {
    engine::Log::Error("Solar data: no system builder to build the system from");
    return nullptr;
  }
  // The orbit list decides. With 3 orbits and 2 body lists, orbit 2 stays empty; lists beyond the
  // last orbit are not read.
  if (data.orbitPlanets.size() != data.orbits.size())
    engine::Log::Warning("Solar data: {} orbits but {} body lists", data.orbits.size(), data.orbitPlanets.size());
  for (size_t i = 0; i < data.orbits.size(); ++i) {
    auto orbitRecord = data.orbits[i];
    // Skipping the entry would shift each later orbit down by one, and bodies and belts refer to
    // orbits by number.
    if (!orbitRecord) {
      engine::Log::Warning("Solar data: orbit {} has no record; an empty one is used", i);
      orbitRecord = std::make_shared<GameDefine::OrbitDetail>();
    }
    // CreateOrbit numbers an orbit by its place in the list, so in a system that starts empty this
    // one becomes orbit i, the number used for its bodies below.
    s->CreateOrbit(orbitRecord);
    if (i >= data.orbitPlanets.size()) continue;
    const int orbitNumber = static_cast<int>(i);
    // Counts the bodies built, not the records read, so indexes have no gaps: if the second of
    // three records is refused, the others get 0 and 1.
    std::int32_t added = 0;
    const auto& bodies = data.orbitPlanets[i];
    for (size_t j = 0; j < bodies.size(); ++j) {
      const auto& record = bodies[j];
      if (!record) continue;
      PlanetSystem* p = nullptr;
      switch (record->type) {
      case PlanetType::sun:
        if (auto d = As<GameDefine::SunDetail>(record, i, j)) p = s->AddSun(d, orbitNumber);
        break;
      case PlanetType::gas:
        if (auto d = As<GameDefine::GasPlanetDetail>(record, i, j)) p = s->AddGasPlanet(d, orbitNumber);
        break;
      case PlanetType::rock:
        if (auto d = As<GameDefine::RockPlanetDetail>(record, i, j)) p = s->AddRockPlanet(d, orbitNumber);
        break;
      case PlanetType::formingPlanet:
        if (auto d = As<GameDefine::FormingPlanetDetail>(record, i, j)) p = s->AddFormingPlanet(d, orbitNumber);
        break;
      case PlanetType::neutron:
        if (auto d = As<GameDefine::NeutronDetail>(record, i, j)) p = s->AddNeutronPlanet(d, orbitNumber);
        break;
      case PlanetType::blackhole:
        if (auto d = As<GameDefine::BlackHoleDetail>(record, i, j)) p = s->AddBlackHole(d, orbitNumber);
        break;
      default:
        engine::Log::Warning("Solar data: body {} of orbit {} has unknown type {}; not shown, kept in the slot", j, i,
                             static_cast<int>(record->type));
        // Stored with its orbit number but not its position, so saving writes it after the shown
        // bodies: A, unknown, B comes back as A, B, unknown.
        s->keptUnknownBodies.emplace_back(orbitNumber, record);
        break;
      }
      if (p)
        p->index = added++;
      else if (record->type >= PlanetType::sun && record->type <= PlanetType::blackhole && !Matches(*record))
        s->keptUnknownBodies.emplace_back(orbitNumber, record);
    }
  }
  // Needs the bodies in place, since radii come from their sizes and number. It also has to
  // precede the belts, which AddAsteroid compares with the orbit radii.
  s->ReconfigOrbitPlant();
  s->CheckPlanetMassError();
  if (data.asteroids) {
    s->asteroids = *data.asteroids;
    for (const auto& belt : s->asteroids) s->AddAsteroid(belt, true);
  }
  return s;
}

// A name without stored data gives an empty system under that name, so null means that no system
// could be built at all. The name is set last, so warnings logged while building do not carry it
// yet.
SolarSystem* SolarSystem::LoadSolar(const std::string& name) {
  SolarSystem* s = nullptr;
  if (auto data = SolarData::LoadResources(name))
    s = LoadSolarSystemData(*data);
  else if (SolarFactory* creator = SolarFactory::share())
    s = creator->CreateEmptySolarSystem();
  if (s) s->solarName = name;
  return s;
}

bool SolarSystem::Save(const std::string& name) const { return SaveSolar(*this, name); }

bool SolarSystem::SaveSolar(const SolarSystem& solar, const std::string& name) {
  return SolarData::SaveResources(name, GenetateSolarSystemData(solar));
}

} // namespace game
