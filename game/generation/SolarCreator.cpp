/*
 * Builds systems by drawing sizes and chances, asking PlanetCreator for a record of that size and
 * handing the record to the SolarSystem with an orbit number. The body adders return the new body,
 * and AddMoons then rolls moons onto it; the AddSimple family skips that roll. The whole-system
 * builders share one path: Ensure supplies the system, each orbit is added before the bodies that
 * name it, and ReconfigOrbitPlant runs last, once the bodies are in. The random draws share one
 * sequence, so moving or adding a draw changes what the later ones give.
 */
#include "game/generation/SolarCreator.h"

#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "game/bodies/PlanetCreator.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

namespace game {

using namespace GameDefine;
using engine::Random;

// The base class wakes before the instance is published as the shared one, and OnDestroy undoes
// the two in reverse order.
void SolarCreator::Awake() {
  SolarFactory::Awake();
  SceneSingleton<SolarCreator>::Publish();
}

void SolarCreator::OnDestroy() {
  SceneSingleton<SolarCreator>::Withdraw();
  SolarFactory::OnDestroy();
}

// Each try is rolled on its own, so a miss does not end the loop, and later tries are less likely.
// With maxSubPlanet 2 and chanceOffset 3 the chances are 1/3 and 1/4. A null body returns before
// any draw is made.
void SolarCreator::AddMoons(SolarSystem& s, PlanetSystem* body, int maxSubPlanet, int chanceOffset, float maxSize) {
  if (!body) return;
  for (int i = 0; i < maxSubPlanet; ++i) {
    if (Random::Range(0, i + chanceOffset) != 0) continue;
    // The size is drawn only after a successful roll, so the number of draws depends on the
    // outcome.
    const float size = Random::Range(1.0f, maxSize);
    s.AddSubPlanet(PlanetCreator::CreateSubPlanetDetail(size), body);
  }
}

PlanetSystem* SolarCreator::AddRockPlanet(SolarSystem& s, int orbitNumber, int maxSubPlanet) {
  const float size = Random::Range(1.0f, 1.25f);
  PlanetSystem* body = s.AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(size), orbitNumber);
  AddMoons(s, body, maxSubPlanet, 3, 1.25f);
  return body;
}

// The size decides the ring as well as the record: 1.45 gets its ring without a coin toss, while
// 1.3 uses one more draw. The ring comes before the moon rolls, and a body that could not be added
// gets neither.
PlanetSystem* SolarCreator::AddGasPlanet(SolarSystem& s, int orbitNumber, int maxSubPlanet) {
  const float size = Random::Range(1.25f, 1.5f);
  PlanetSystem* body = s.AddGasPlanet(PlanetCreator::CreateGasPlanetDetail(size), orbitNumber);
  if (!body) return nullptr;
  // A large gas planet always has a ring; the coin is tossed only for the smaller ones.
  if (size > 1.4f || Random::Range(0, 2) == 0) s.AddRing(PlanetCreator::CreateRingDetail(), body);
  AddMoons(s, body, maxSubPlanet, 2, 1.5f);
  return body;
}

// The other two overloads end here: the range form draws a size, the size form makes a record from
// it. Moon chances start at 1/2 and then fall to 1/3, and a maxSubPlanet of 0 gives no moons and
// makes no draws.
PlanetSystem* SolarCreator::AddSun(SolarSystem& s, int orbitNumber, int maxSubPlanet,
                                   std::shared_ptr<SunDetail> detail) {
  PlanetSystem* body = s.AddSun(std::move(detail), orbitNumber);
  AddMoons(s, body, maxSubPlanet, 2, 1.5f);
  return body;
}

PlanetSystem* SolarCreator::AddSun(SolarSystem& s, int orbitNumber, int maxSubPlanet, float sunSize) {
  return AddSun(s, orbitNumber, maxSubPlanet, PlanetCreator::CreateSunDetail(sunSize));
}

PlanetSystem* SolarCreator::AddSun(SolarSystem& s, int orbitNumber, int maxSubPlanet, float minSize, float maxSize) {
  const float size = Random::Range(minSize, maxSize);
  return AddSun(s, orbitNumber, maxSubPlanet, size);
}

PlanetSystem* SolarCreator::AddSimpleRockPlanet(SolarSystem& s, int orbitNumber) {
  return AddSimpleRockPlanet(s, 1.0f, orbitNumber);
}
// The overloads chain from default size to given size to given record, so a change to the last one
// reaches all three.
PlanetSystem* SolarCreator::AddSimpleRockPlanet(SolarSystem& s, float size, int orbitNumber) {
  return AddSimpleRockPlanet(s, PlanetCreator::CreateRockPlanetDetail(size), orbitNumber);
}
PlanetSystem* SolarCreator::AddSimpleRockPlanet(SolarSystem& s, std::shared_ptr<RockPlanetDetail> detail,
                                                int orbitNumber) {
  return s.AddRockPlanet(std::move(detail), orbitNumber);
}

PlanetSystem* SolarCreator::AddSimpleGasPlanet(SolarSystem& s, int orbitNumber) {
  return AddSimpleGasPlanet(s, 1.0f, orbitNumber);
}
PlanetSystem* SolarCreator::AddSimpleGasPlanet(SolarSystem& s, float size, int orbitNumber) {
  return AddSimpleGasPlanet(s, PlanetCreator::CreateGasPlanetDetail(size), orbitNumber);
}
PlanetSystem* SolarCreator::AddSimpleGasPlanet(SolarSystem& s, std::shared_ptr<GasPlanetDetail> detail,
                                               int orbitNumber) {
  return s.AddGasPlanet(std::move(detail), orbitNumber);
}

PlanetSystem* SolarCreator::AddSimpleSun(SolarSystem& s, int orbitNumber) { return AddSimpleSun(s, 1.0f, orbitNumber); }
PlanetSystem* SolarCreator::AddSimpleSun(SolarSystem& s, float size, int orbitNumber) {
  return AddSimpleSun(s, PlanetCreator::CreateSunDetail(size), orbitNumber);
}
PlanetSystem* SolarCreator::AddSimpleSun(SolarSystem& s, std::shared_ptr<SunDetail> detail, int orbitNumber) {
  return s.AddSun(std::move(detail), orbitNumber);
}

void SolarCreator::AddOrbit(SolarSystem& s) { s.CreateNewOrbit(glm::vec3(0.0f)); }

void SolarCreator::AddSlot(SolarSystem& s, int orbitNumber) { s.AddSlotToOrbit(orbitNumber); }

void SolarCreator::ConfigSoloPlanet(SolarSystem& s) { s.anotherLightSource = camPosition; }

// The upper bound of an integer Range is exclusive, so 359 is the largest angle. x is drawn before
// z in separate statements to keep the draw order fixed.
glm::vec3 SolarCreator::randomOrbitAngle() {
  const int x = Random::Range(0, 360);
  const int z = Random::Range(0, 360);
  return {static_cast<float>(x), 0.0f, static_cast<float>(z)};
}

// A system passed in is used as it is, with nothing cleared from it.
SolarSystem* SolarCreator::Ensure(SolarSystem* s) { return s ? s : CreateEmptySolarSystem(); }

SolarSystem* SolarCreator::CreateSoloHomeStar(SolarSystem* s) {
  if (!(s = Ensure(s))) return nullptr;
  AddOrbit(*s);
  s->AddSun(PlanetCreator::CreateHomeSunDetail(2.0f), 0);
  s->ReconfigOrbitPlant();
  return s;
}

SolarSystem* SolarCreator::CreateSoloStar(SolarSystem* s, float size) {
  if (!(s = Ensure(s))) return nullptr;
  AddOrbit(*s);
  s->AddSun(PlanetCreator::CreateSunDetail(size), 0);
  s->ReconfigOrbitPlant();
  return s;
}

SolarSystem* SolarCreator::CreateSoloPlanet(SolarSystem* s, bool isRock) {
  if (!(s = Ensure(s))) return nullptr;
  ConfigSoloPlanet(*s);
  AddOrbit(*s);
  if (isRock)
    AddRockPlanet(*s, 0, 2);
  else
    AddGasPlanet(*s, 0, 2);
  s->ReconfigOrbitPlant();
  return s;
}

// Orbit 0 holds one star without moons, orbits 1 to 3 hold a rock planet each, and from orbit 4 on
// two thirds are gas. With numberOfOrbit 6, only orbits 4 and 5 draw their kind. Bodies are placed
// by the loop's own k, which counts from 0, so s is expected to arrive without orbits.
SolarSystem* SolarCreator::CreateSimpleSolarSystem(SolarSystem* s, int numberOfOrbit, float minSunSize,
                                                   float maxSunSize) {
  if (!(s = Ensure(s))) return nullptr;
  for (int k = 0; k < numberOfOrbit; ++k) {
    AddOrbit(*s);
    if (k == 0)
      AddSun(*s, 0, 0, minSunSize, maxSunSize);
    else if (k <= 3)
      AddRockPlanet(*s, k, 2);
    else if (Random::Range(0, 3) != 0)
      AddGasPlanet(*s, k, 4);
    else
      AddRockPlanet(*s, k, 2);
  }
  s->ReconfigOrbitPlant();
  return s;
}

SolarSystem* SolarCreator::CreateMultiStarSystem(SolarSystem* s, int numberOfStar, int numberOfOrbit,
                                                 int maxPlanetPerOrbit, float minSunSize, float maxSunSize) {
  if (!(s = Ensure(s))) return nullptr;
  for (int k = 0; k < numberOfOrbit; ++k) {
    AddOrbit(*s);
    if (k == 0) {
      // Stars sharing the centre may have up to two moons each, unlike the single star of
      // CreateSimpleSolarSystem.
      for (int i = 0; i < numberOfStar; ++i) AddSun(*s, 0, 2, minSunSize, maxSunSize);
      continue;
    }
    // The bound is exclusive, so a maxPlanetPerOrbit of 4 gives one to three planets on this
    // orbit.
    const int count = Random::Range(1, maxPlanetPerOrbit);
    for (int i = 0; i < count; ++i) {
      if (Random::Range(0, 2) != 0)
        AddGasPlanet(*s, k, 4);
      else
        AddRockPlanet(*s, k, 2);
    }
  }
  s->ReconfigOrbitPlant();
  return s;
}

SolarSystem* SolarCreator::CreateRandomStarSystem(SolarSystem* s, int maxNumberOfOrbit, int maxPlanetPerOrbit,
                                                  float minSunSize, float maxSunSize) {
  if (!(s = Ensure(s))) return nullptr;
  // The + 1 makes maxNumberOfOrbit itself reachable, whereas the body count below stops at
  // maxPlanetPerOrbit - 1.
  const int orbits = Random::Range(1, maxNumberOfOrbit + 1);
  for (int k = 0; k < orbits; ++k) {
    AddOrbit(*s);
    const int n = Random::Range(1, maxPlanetPerOrbit);
    for (int i = 0; i < n; ++i) {
      // The centre takes only stars and skips this draw. On outer orbits a body is a star with
      // chance 1/7, and the coin below splits the other 6/7 into 3/7 gas and 3/7 rock.
      if (k == 0 || Random::Range(0, 7) == 0)
        AddSun(*s, k, 2, minSunSize, maxSunSize);
      else if (Random::Range(0, 2) != 0)
        AddGasPlanet(*s, k, 4);
      else
        AddRockPlanet(*s, k, 2);
    }
  }
  s->ReconfigOrbitPlant();
  return s;
}

} // namespace game
