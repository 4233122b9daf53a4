// The orbit geometry of a solar system: creating orbits, placing bodies on them and recomputing radii from the
// bodies, innermost first (each orbit reads the stored radius and width of the one inside it).
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "game/bodies/SolarFactory.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

#include <cmath>
#include <numbers>

namespace game {

// Gives null both for a number out of range and for an orbit that is gone, so callers need one
// test for the two.
PlanetOrbit* SolarSystem::GetOrbit(int number) const {
  if (number < 0 || static_cast<size_t>(number) >= Orbits.size()) return nullptr;
  return Orbits[static_cast<size_t>(number)].get();
}

void SolarSystem::CreateNewOrbit(const glm::vec3& angle) {
  auto detail = std::make_shared<GameDefine::OrbitDetail>();
  detail->numberOfSlot = 1;
  detail->axis.SetAngle(angle);
  CreateOrbit(detail);
}

// Appends an orbit outside the existing ones, from the template or, failing that, as a plain
// object. A null detail is replaced by an empty record, because radiusOfOrbit, AddSlotToOrbit and
// the belt code read detail without testing it.
PlanetOrbit* SolarSystem::CreateOrbit(std::shared_ptr<GameDefine::OrbitDetail> detail) {
  engine::Object* o = orbitTemplate ? engine::Instantiate(orbitTemplate) : nullptr;
  PlanetOrbit* orbit = o ? o->GetComponent<PlanetOrbit>() : nullptr;
  if (!orbit) {
    // A system without a usable orbit template still gets its orbit, so the record tree stays whole.
    if (o) engine::Destroy(o);
    engine::Log::Warning("SolarSystem '{}': orbit template missing or without PlanetOrbit; using a plain orbit",
                         solarName);
    o = engine::CreateObject("Orbit");
    orbit = o->AddComponent<PlanetOrbit>();
  }
  orbit->CreateOrbit(transform());
  orbit->detail = detail ? std::move(detail) : std::make_shared<GameDefine::OrbitDetail>();
  orbit->mySolar = this;
  // Read before the push, so the first orbit is number 0 and index matches the position in Orbits.
  orbit->index = static_cast<std::int32_t>(Orbits.size());
  Orbits.push_back(orbit);
  return orbit;
}

void SolarSystem::AddSlotToOrbit(int number) {
  if (PlanetOrbit* orbit = GetOrbit(number)) orbit->detail->numberOfSlot += 1;
}

// Hangs a body on an orbit and lists it there. Expects a body that is on no orbit yet, since
// nothing here takes it off another list. On failure the object is neither moved nor destroyed and
// stays the caller's concern.
PlanetSystem* SolarSystem::SendToOrbit(int number, engine::Object* something) {
  if (!something) return nullptr;
  PlanetOrbit* orbit = GetOrbit(number);
  PlanetSystem* planet = something->GetComponent<PlanetSystem>();
  if (!orbit || !planet) {
    engine::Log::Error("SolarSystem '{}': cannot put body '{}' on orbit {} ({})", solarName, something->name(), number,
                       orbit ? "no PlanetSystem on it" : "no such orbit");
    return nullptr;
  }
  something->transform().SetParent(&orbit->transform(), false);
  // A temporary place at the orbit's centre; ReconfigOrbitPlant later gives the body its angle.
  something->transform().SetLocalPosition(glm::vec3(0.0f));
  planet->orbit = orbit;
  orbit->planetsDetail.push_back(planet);
  return planet;
}

// Works out a radius from the bodies and the next orbit inwards, without storing it; the caller
// does that before asking for the next orbit out.
float SolarSystem::radiusOfOrbit(int number) {
  PlanetOrbit* orbit = GetOrbit(number);
  if (!orbit) return 0.0f;
  orbit->CalculateWidth();
  // Counted after CalculateWidth, which drops bodies that are gone.
  const size_t n = orbit->planetsDetail.size();
  const float width = orbit->width;
  // Neighbours among n evenly spaced bodies are 2 x radius x sin(pi / n) apart, so this radius
  // sets them 2 x (width + 0.1) apart. Six bodies of width 1 give 1.1 / 0.5 = 2.2. Below three
  // bodies it is 0.
  const float spread = n >= 3 ? (width + 0.1f) / std::sin(std::numbers::pi_v<float> / static_cast<float>(n)) : 0.0f;
  if (number == 0) {
    if (n <= 1) return 0.0f;
    // Two centre bodies of sizes 2 and 3 give 2.5 + 1 = 3.5. A body without a record counts as
    // size 0.
    if (n == 2) {
      const float a = orbit->planetsDetail[0]->info ? orbit->planetsDetail[0]->info->size : 0.0f;
      const float b = orbit->planetsDetail[1]->info ? orbit->planetsDetail[1]->info->size : 0.0f;
      return (a + b) * 0.5f + 1.0f;
    }
    return spread;
  }
  const PlanetOrbit* previous = GetOrbit(number - 1);
  if (!previous) return spread; // the inner orbit is gone: lay this one out as the innermost
  const float previousRadius = previous->detail->radius;
  // Up to five bodies, the widths of both orbits count: inner radius 10 and width 2 with own width
  // 1 give 13.15. From six on, the spread is added to the inner radius instead.
  if (n <= 5) return previousRadius + previous->width + width + 0.15f;
  return previousRadius + spread;
}

// Lays out the whole system afresh, with new random angles. The loop must run outwards, as each
// radius builds on the one before.
void SolarSystem::ReconfigOrbitPlant() {
  for (int i = 0; i < static_cast<int>(Orbits.size()); ++i) {
    PlanetOrbit* orbit = GetOrbit(i);
    if (!orbit) continue;
    const float radius = radiusOfOrbit(i); // also drops bodies that are gone
    auto& bodies = orbit->planetsDetail;
    if (bodies.empty()) {
      orbit->Hidden(radius);
      continue;
    }
    orbit->CalculateOrbitParameter(radius);
    // One random start turns the whole ring while the spacing stays even: four bodies from 30
    // stand at 30, 120, 210 and 300. Angles may pass 360.
    const int start = engine::Random::Range(0, 360);
    const float n = static_cast<float>(bodies.size());
    for (size_t j = 0; j < bodies.size(); ++j)
      bodies[j]->ConfigInitialPosition(j == 0 ? static_cast<float>(start)
                                              : 360.0f / n * static_cast<float>(j) + static_cast<float>(start));
    PlanetSystem* first = bodies[0].get(); // radiusOfOrbit dropped the bodies that are gone
    const PlanetType kind = first ? first->type() : PlanetType::sun;
    if (first && (kind == PlanetType::gas || kind == PlanetType::rock)) {
      // The system's own object is the light, unless the planet is alone on its orbit and the
      // factory has a camPosition.
      engine::Object* light = &object();
      if (bodies.size() == 1) {
        SolarFactory* creator = SolarFactory::share();
        if (creator && creator->camPosition) light = creator->camPosition.get();
      }
      first->ReconfigSunLight(light);
    }
  }
}

// The radius pass of ReconfigOrbitPlant without its random angles and light, for when sizes change
// but bodies should not be dealt new places. It runs outwards for the same reason.
void SolarSystem::ReCalculateOrbitParameter() {
  for (int i = 0; i < static_cast<int>(Orbits.size()); ++i) {
    PlanetOrbit* orbit = GetOrbit(i);
    if (!orbit) continue;
    const float radius = radiusOfOrbit(i);
    if (orbit->planetsDetail.empty())
      orbit->Hidden(radius);
    else
      orbit->CalculateOrbitParameter(radius);
  }
}

} // namespace game
