/*
 * Assembles random star systems from level numbers and recipe tables. Each recipe calls Begin to
 * choose the target system, opens orbits from the centre outwards, adds bodies through the adders,
 * and then sets placement, masses and HP in that order. The adders work on the shared customSolar
 * and remember their latest body in customPlanet, which AddRing uses. The random draws come from
 * one shared source, so the order and number of draws decide the result, and reordering them
 * changes what a given seed produces.
 */
#include "game/generation/RandomSolar.h"

#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "game/bodies/PlanetCreator.h"
#include "game/generation/DrawRange.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

namespace game {

using namespace GameDefine;
using engine::Random;

namespace {

// Chance 1/n: a draw from int [0, n) that is 0.
bool OneIn(int n) { return Random::Range(0, n) == 0; }
// Half and half, written as the recipes draw it: int [0, 2) not 0.
bool Coin() { return Random::Range(0, 2) != 0; }

} // namespace

void RandomSolar::Awake() { Publish(); }

void RandomSolar::Start() { creator = SolarCreator::share(); }

void RandomSolar::OnDestroy() { Withdraw(); }

// --- record makers ---

std::shared_ptr<RockPlanetDetail> RandomSolar::GetRockPlanet(float size) {
  // A size of 0 asks the maker to draw one; any other size is used unchanged. The gas and sun
  // makers follow the same rule with their own ranges.
  if (size == 0.0f) size = Random::Range(0.5f, 0.9f);
  return PlanetCreator::CreateRockPlanetDetail(size);
}

std::shared_ptr<GasPlanetDetail> RandomSolar::GetGasPlanet(float size) {
  if (size == 0.0f) size = Random::Range(0.8f, 1.5f);
  return PlanetCreator::CreateGasPlanetDetail(size);
}

std::shared_ptr<SunDetail> RandomSolar::GetSun(float size) {
  if (size == 0.0f) size = Random::Range(1.3f, 4.0f);
  return PlanetCreator::CreateSunDetail(size);
}

std::shared_ptr<NeutronDetail> RandomSolar::GetNeutron() { return PlanetCreator::CreateNeutronDetail(); }

std::shared_ptr<BlackHoleDetail> RandomSolar::GetBlackHole() { return PlanetCreator::CreateBlackHoleDetail(); }

std::shared_ptr<FormingPlanetDetail> RandomSolar::GetFormingPlanet(int number) {
  // The upper end is excluded for whole numbers, so -1 becomes 1, 2 or 3.
  if (number == -1) number = Random::Range(1, 4);
  return PlanetCreator::CreateFormingPlanetDetail(number);
}

float RandomSolar::GetSubPlanetSize(bool isSmall) {
  return isSmall ? Random::Range(0.3f, 0.7f) : Random::Range(0.8f, 1.2f);
}

glm::vec3 RandomSolar::RandomOrbitAngle() {
  // Whole degrees from 0 to 179 tilt the orbit about x and z; y stays 0.
  const int a = Random::Range(0, 180);
  const int b = Random::Range(0, 180);
  return {static_cast<float>(a), 0.0f, static_cast<float>(b)};
}

// --- body adders ---

PlanetSystem* RandomSolar::Placed(PlanetSystem* body) {
  // A failed add leaves customPlanet on the body placed before it, so callers check the result
  // before adding rings.
  if (body) customPlanet = body;
  return body;
}

PlanetSystem* RandomSolar::AddSun(int orbitNumber, float size, bool hasSubPlanet) {
  if (!customSolar) return nullptr;
  PlanetSystem* body = Placed(customSolar->AddSun(GetSun(size), orbitNumber));
  // The short-circuit order matters: the one-in-five draw happens only for a placed star that may
  // have moons, and the count, 1 or 2, is drawn only when that succeeds.
  if (body && hasSubPlanet && OneIn(5)) AddSubPlant(body, Random::Range(1, 3), false);
  return body;
}

PlanetSystem* RandomSolar::AddGas(int orbitNumber, float size, bool hasSubPlanet) {
  if (!customSolar) return nullptr;
  PlanetSystem* body = Placed(customSolar->AddGasPlanet(GetGasPlanet(size), orbitNumber));
  if (!body) return nullptr;
  // The moon count follows the size asked for: a planet whose maker chose its size (0) counts as a small one.
  if (hasSubPlanet && OneIn(3)) AddSubPlant(body, size > 1.1f ? Random::Range(1, 5) : Random::Range(1, 3), false);
  // Two separate one-in-ten rolls give no ring in 81 % of cases, one in 18 % and two in 1 %. The
  // rings go to this planet because Placed has just stored it.
  if (OneIn(10)) AddRing();
  if (OneIn(10)) AddRing();
  return body;
}

PlanetSystem* RandomSolar::AddRock(int orbitNumber, float size, bool hasSubPlanet) {
  if (!customSolar) return nullptr;
  PlanetSystem* body = Placed(customSolar->AddRockPlanet(GetRockPlanet(size), orbitNumber));
  if (body && hasSubPlanet && OneIn(3)) AddSubPlant(body, Random::Range(1, 3), true);
  return body;
}

PlanetSystem* RandomSolar::AddNeutorn(int orbitNumber, bool hasSubPlanet) {
  if (!customSolar) return nullptr;
  PlanetSystem* body = Placed(customSolar->AddNeutronPlanet(GetNeutron(), orbitNumber));
  if (body && hasSubPlanet && OneIn(10)) AddSubPlant(body, Random::Range(1, 3), false);
  return body;
}

PlanetSystem* RandomSolar::AddBlackHole(int orbitNumber) {
  if (!customSolar) return nullptr;
  return Placed(customSolar->AddBlackHole(GetBlackHole(), orbitNumber));
}

PlanetSystem* RandomSolar::AddFormingPlanet(int orbitNumber, int type) {
  if (!customSolar) return nullptr;
  return Placed(customSolar->AddFormingPlanet(GetFormingPlanet(type), orbitNumber));
}

void RandomSolar::AddSubPlant(PlanetSystem* planet, int number, bool isSmall) {
  if (!planet) return;
  for (int i = 0; i < number; ++i) {
    // Size and angle are drawn in separate statements because C++ leaves the evaluation order of
    // call arguments open, which could swap the draws.
    const float size = GetSubPlanetSize(isSmall);
    const glm::vec3 angle = RandomOrbitAngle();
    planet->AddNewSubPlanet(size, angle);
  }
}

void RandomSolar::AddRing() {
  if (customPlanet) customPlanet->AddNewRing(RandomOrbitAngle());
}

void RandomSolar::AddAsteroid(float radius, float speed, int amount) {
  if (customSolar) customSolar->CreateNewAsteroid(radius, speed, amount);
}

void RandomSolar::AddBelts(std::span<const RecipeBelt> belts) {
  for (const RecipeBelt& belt : belts) {
    // A chance of 0 means the belt is certain and costs no draw; a belt that fails its roll draws
    // neither radius nor speed.
    if (belt.oneIn > 0 && !OneIn(belt.oneIn)) continue;
    const float radius = Draw(belt.radius);
    AddAsteroid(radius, Draw(belt.speed), belt.amount);
  }
}

// --- shared steps ---

SolarSystem* RandomSolar::Begin(SolarSystem* solar) {
  // Start may not have run yet, or may have run before the builder was published, so the lookup is
  // repeated here.
  if (!creator) creator = SolarCreator::share();
  if (!solar) {
    // The builder is required only to make a new system; one passed in can be filled without it.
    if (!creator) {
      engine::Log::Error("RandomSolar: no system builder in the scene; no system made");
      customSolar.reset();
      return nullptr;
    }
    solar = creator->CreateEmptySolarSystem();
  }
  // From here on the adders and finishing steps act on this system. LevelPlanets, MultiStarPlanets
  // and the finishing steps use customSolar without a check, so they must follow a successful
  // Begin.
  customSolar = solar;
  return solar;
}

void RandomSolar::LevelPlanets(int numberOfOrbit, float centreSize, float gasMin, float gasMax, float rockMin,
                               float rockMax) {
  // Around a centre larger than 2 the given ranges are ignored and the makers draw the sizes: with
  // a centre of 3 a gas planet gets 0.8 to 1.5, with a centre of 2 it gets gasMin to gasMax. A
  // centre of 0 also uses the given ranges, even if the star itself turns out large.
  const bool makersSizes = centreSize > 2.0f;
  // Orbit 0 belongs to the centre and is opened by the caller, so a count of 4 adds planets on
  // orbits 1 to 3 and a count of 1 adds none.
  for (int k = 1; k < numberOfOrbit; ++k) {
    customSolar->CreateNewOrbit();
    if (Coin())
      AddGas(k, makersSizes ? 0.0f : Random::Range(gasMin, gasMax), true);
    else
      AddRock(k, makersSizes ? 0.0f : Random::Range(rockMin, rockMax), true);
  }
}

void RandomSolar::MultiStarPlanets(int numberOfOrbit) {
  for (int k = 1; k < numberOfOrbit; ++k) {
    customSolar->CreateNewOrbit();
    const bool gas = Coin();
    // Both coins are tossed before the kind is acted on, so each planet uses two draws here
    // whichever branch follows. An unsized planet passes 0 and leaves its size to the maker.
    const bool sized = Coin();
    if (gas)
      AddGas(k, sized ? Random::Range(0.7f, 1.0f) : 0.0f, true);
    else
      AddRock(k, sized ? Random::Range(0.6f, 0.85f) : 0.0f, true);
  }
}

void RandomSolar::FinishWithLevel(int level, int levelShift) {
  customSolar->ReconfigOrbitPlant();
  // Masses are set once all bodies are in place, and HP is filled last, after the masses are
  // settled.
  customSolar->ConfigPlanetMassWithLevel(level, true, levelShift);
  customSolar->ConfigPlanetFullHP();
}

// Filling HP is left to the caller, because the fixed-shape recipes may still replace a centre
// mass after this step.
void RandomSolar::PlaceWithMaxLevel(int maxLevel) {
  customSolar->ReconfigOrbitPlant();
  customSolar->ConfigRandomMassWithMaxLevel(maxLevel);
}

// --- level recipes ---

SolarSystem* RandomSolar::SoloPlanet(int level, int levelShift, float size, SolarSystem* solar) {
  SolarSystem* s = Begin(solar);
  if (!s) return nullptr;
  // The builder can be absent when the caller supplied the system; this setup is then skipped and
  // the planet is still added.
  if (creator) creator->ConfigSoloPlanet(*s);
  s->CreateNewOrbit();
  if (Coin())
    AddGas(0, size, true);
  else
    AddRock(0, size, true);
  FinishWithLevel(level, levelShift);
  return s;
}

SolarSystem* RandomSolar::SoloSolar(int level, int levelShift, float size, SolarSystem* solar) {
  SolarSystem* s = Begin(solar);
  if (!s) return nullptr;
  s->CreateNewOrbit();
  AddSun(0, size, false);
  FinishWithLevel(level, levelShift);
  return s;
}

SolarSystem* RandomSolar::SimpleSolar(int level, int levelShift, float size, int numberOfOrbit, SolarSystem* solar) {
  SolarSystem* s = Begin(solar);
  if (!s) return nullptr;
  s->CreateNewOrbit();
  AddSun(0, size, false);
  LevelPlanets(numberOfOrbit, size, 0.5f, 0.9f, 0.3f, 0.5f);
  FinishWithLevel(level, levelShift);
  return s;
}

SolarSystem* RandomSolar::MultiSolar(int level, int levelShift, float size, int numberOfOrbit, int numberOfSolar,
                                     SolarSystem* solar) {
  SolarSystem* s = Begin(solar);
  if (!s) return nullptr;
  s->CreateNewOrbit();
  // All stars share orbit 0. A size of 0 makes each star draw its own, while any other size makes
  // them equal.
  for (int i = 0; i < numberOfSolar; ++i) AddSun(0, size, false);
  if (numberOfOrbit > 1) {
    LevelPlanets(numberOfOrbit, size, 0.6f, 1.0f, 0.4f, 0.8f);
    // No belt around a system of only one planet orbit.
    if (numberOfOrbit != 2 && OneIn(5)) AddAsteroid(10.0f, Random::Range(1.0f, 2.0f), 30);
  }
  FinishWithLevel(level, levelShift);
  return s;
}

SolarSystem* RandomSolar::FormingSolor(SolarSystem* solar) {
  SolarSystem* s = Begin(solar);
  if (!s) return nullptr;
  s->CreateNewOrbit();
  // The explicit numbers 3 and 1 keep GetFormingPlanet from drawing, so this recipe makes no draw
  // of its own here.
  AddFormingPlanet(0, 3);
  s->CreateNewOrbit();
  AddFormingPlanet(1, 1);
  s->ReconfigOrbitPlant();
  // Forming bodies start at their kind's starting mass, whatever the level.
  s->ConfigPlanetInitialMass();
  s->ConfigPlanetFullHP();
  AddAsteroid(3.5f, 2.0f, 20);
  AddAsteroid(7.0f, 1.0f, 50);
  return s;
}

SolarSystem* RandomSolar::Build(const CollapsedRecipe& recipe, int level, int levelShift, int numberOfOrbit,
                                SolarSystem* solar) {
  SolarSystem* s = Begin(solar);
  if (!s) return nullptr;
  s->CreateNewOrbit();
  // Any centre other than a black hole is built as a neutron star, and false keeps moons away from
  // it.
  if (recipe.centre == RecipeBodyKind::blackHole)
    AddBlackHole(0);
  else
    AddNeutorn(0, false);
  // The count includes the centre's orbit, so 5 gives four planets, each with a size drawn from
  // the recipe's range for its kind.
  for (int k = 1; k < numberOfOrbit; ++k) {
    s->CreateNewOrbit();
    if (Coin())
      AddGas(k, Draw(recipe.gas), true);
    else
      AddRock(k, Draw(recipe.rock), true);
  }
  FinishWithLevel(level, levelShift);
  return s;
}

SolarSystem* RandomSolar::BlackHoleSystem(int level, int levelShift, int numberOfOrbit, SolarSystem* solar) {
  return Build(SystemRecipes::kBlackHoleSystem, level, levelShift, numberOfOrbit, solar);
}

SolarSystem* RandomSolar::NeutronSystem(int level, int levelShift, int numberOfOrbit, SolarSystem* solar) {
  return Build(SystemRecipes::kNeutronSystem, level, levelShift, numberOfOrbit, solar);
}

SolarSystem* RandomSolar::Build(const BeltedStarRecipe& recipe, int level, SolarSystem* solar) {
  // Size and orbit count are drawn before SimpleSolar makes its own draws, and the belt amount
  // after them; a null result skips the belt and its draw.
  const float size = Draw(recipe.size);
  const int count = Draw(recipe.orbits);
  SolarSystem* s = SimpleSolar(level, 0, size, count, solar);
  if (!s) return nullptr;
  AddAsteroid(recipe.beltRadius, recipe.beltSpeed, Draw(recipe.beltAmount));
  return s;
}

SolarSystem* RandomSolar::InitialSolar(int level, SolarSystem* solar) {
  return Build(SystemRecipes::kInitialSolar, level, solar);
}

SolarSystem* RandomSolar::BigSolar(int level, SolarSystem* solar) {
  return Build(SystemRecipes::kBigSolar, level, solar);
}

// --- max-level recipes ---

SolarSystem* RandomSolar::SimpleSolar(int maxLevel, SolarSystem* solar) {
  SolarSystem* s = Begin(solar);
  if (!s) return nullptr;
  // The draw gives 1 to 5 orbits including the centre, so a result of 1 leaves the star alone.
  const int n = Random::Range(1, 6);
  s->CreateNewOrbit();
  AddSun(0, Random::Range(1.0f, 4.0f), false);
  for (int k = 1; k < n; ++k) {
    s->CreateNewOrbit();
    if (Coin()) {
      AddGas(k, 0.0f, true);
    } else {
      AddRock(k, 0.0f, true);
      // One rock orbit in five tries for a second rock on the same orbit, with its own size and
      // moon rolls.
      if (OneIn(5)) AddRock(k, 0.0f, true);
    }
  }
  PlaceWithMaxLevel(maxLevel);
  s->ConfigPlanetFullHP();
  return s;
}

SolarSystem* RandomSolar::Build(const MultiStarRecipe& recipe, int maxLevel, SolarSystem* solar) {
  SolarSystem* s = Begin(solar);
  if (!s) return nullptr;
  const int stars = Draw(recipe.stars);
  const int n = Draw(recipe.orbits);
  s->CreateNewOrbit();
  // Every star draws its own size, after both counts are known.
  for (int i = 0; i < stars; ++i) AddSun(0, Draw(recipe.starSize), false);
  MultiStarPlanets(n);
  // A belt only around a system with planets.
  if (n > 1) AddBelts(recipe.belts);
  PlaceWithMaxLevel(maxLevel);
  s->ConfigPlanetFullHP();
  return s;
}

SolarSystem* RandomSolar::MultiSolar(int maxLevel, SolarSystem* solar) {
  return Build(SystemRecipes::kMultiSolar, maxLevel, solar);
}

SolarSystem* RandomSolar::MonsterSolar2(int maxLevel, SolarSystem* solar) {
  return Build(SystemRecipes::kMonsterSolar2, maxLevel, solar);
}

// --- the recipes of a fixed shape ---

SolarSystem* RandomSolar::Build(const SystemRecipe& recipe, int maxLevel, SolarSystem* solar) {
  SolarSystem* s = Begin(solar);
  if (!s) return nullptr;
  // Drawn once for the whole recipe, so all entries marked as counted get the same number of
  // tries.
  const int count = Draw(recipe.count);
  int opened = 0;
  for (const RecipeBody& body : recipe.bodies) {
    // The counter carries over between entries: bodies on orbits 0, 0 and 2 open orbit 0, then
    // nothing, then orbits 1 and 2, leaving orbit 1 empty. In a system that starts without orbits
    // this keeps body.orbit a valid index.
    for (; opened <= body.orbit; ++opened) s->CreateNewOrbit();
    const int tries = body.counted ? count : body.tries;
    for (int i = 0; i < tries; ++i) {
      // The chance is rolled for each try, so three tries at one in two give anything from no body
      // to three. A failed try skips the size draw as well.
      if (body.oneIn > 0 && !OneIn(body.oneIn)) continue;
      // The size is drawn before the kind is looked at, so a ranged size costs a draw even for
      // neutron stars and black holes, which do not use it.
      const float size = Draw(body.size);
      switch (body.kind) {
      case RecipeBodyKind::sun:
        AddSun(body.orbit, size, body.moons);
        break;
      case RecipeBodyKind::gas:
        AddGas(body.orbit, size, body.moons);
        break;
      case RecipeBodyKind::rock:
        AddRock(body.orbit, size, body.moons);
        break;
      case RecipeBodyKind::neutron:
        AddNeutorn(body.orbit, body.moons);
        break;
      case RecipeBodyKind::blackHole:
        AddBlackHole(body.orbit);
        break;
      case RecipeBodyKind::neutronOrBlackHole:
        if (Coin())
          AddNeutorn(body.orbit, body.moons);
        else
          AddBlackHole(body.orbit);
        break;
      }
    }
  }
  AddBelts(recipe.belts);
  PlaceWithMaxLevel(maxLevel);
  // Reading the first orbit relies on the loop above having opened it, so a recipe for an empty
  // system needs at least one body entry.
  const auto& centre = s->Orbits[0]->planetsDetail;
  // With lone, the fixed mass applies only if exactly one body ended up in the centre; with first,
  // a centre of two or more still gives it to the first body alone.
  const bool weighed = recipe.centreMass == CentreMass::lone    ? centre.size() == 1
                       : recipe.centreMass == CentreMass::first ? !centre.empty()
                                                                : false;
  // This has to follow PlaceWithMaxLevel, which would otherwise replace the fixed mass, and
  // precede the HP fill.
  if (weighed && centre[0]) centre[0]->parameter().mass = recipe.mass;
  s->ConfigPlanetFullHP();
  return s;
}

// This and the functions below differ only in the table they pass; the shared Build does the work,
// so a change there reaches all of them.
SolarSystem* RandomSolar::TwiceBlackHole(int maxLevel, SolarSystem* solar) {
  return Build(SystemRecipes::kTwiceBlackHole, maxLevel, solar);
}
SolarSystem* RandomSolar::TwiceSolarBlackHole(int maxLevel, SolarSystem* solar) {
  return Build(SystemRecipes::kTwiceSolarBlackHole, maxLevel, solar);
}
SolarSystem* RandomSolar::TwiceSolarNeutron(int maxLevel, SolarSystem* solar) {
  return Build(SystemRecipes::kTwiceSolarNeutron, maxLevel, solar);
}
SolarSystem* RandomSolar::MonsterSolar1(int maxLevel, SolarSystem* solar) {
  return Build(SystemRecipes::kMonsterSolar1, maxLevel, solar);
}
SolarSystem* RandomSolar::MonsterSolar3(int maxLevel, SolarSystem* solar) {
  return Build(SystemRecipes::kMonsterSolar3, maxLevel, solar);
}
SolarSystem* RandomSolar::MonsterSolar4(int maxLevel, SolarSystem* solar) {
  return Build(SystemRecipes::kMonsterSolar4, maxLevel, solar);
}
SolarSystem* RandomSolar::MonsterSolar5(int maxLevel, SolarSystem* solar) {
  return Build(SystemRecipes::kMonsterSolar5, maxLevel, solar);
}

} // namespace game
