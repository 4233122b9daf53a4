// The arcade's system recipes, built in the arcade's own builders: what each recipe puts on which orbit (kinds,
// counts, sizes, moons, rings), its belts and its masses (level or max-level, fixed masses, full hit points), over
// many seeded runs; the moon and ring chances of the body adders; and one seed giving the same systems twice.
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "game/core/SolarDataJson.h"
#include "game/generation/RandomSolar.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "game/model/SubPlanetControl.h"
#include "game/scenes/SceneKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using Build = std::function<SolarSystem*(RandomSolar&)>;

// Runs the recipes of RandomSolar against a table of expectations and checks the chances behind
// their random draws. Cases() describes each recipe as data, CheckSystem holds a built system
// against its case, and the first test repeats this over many runs to see that the permitted
// variety really turns up. The other tests call the body adders and record makers directly, fill a
// given system, and compare whole series of systems from one seed. All draws come from the shared
// engine::Random stream, so the seed and the order of calls decide what is built. A system is
// dropped before the next one is made.
class RandomSolarTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Seeding for each test keeps its draws independent of the tests that ran before it, so a
    // statistical check gives the same result on each run.
    engine::Random::InitState(777001u);
    {
      // The inner braces end the batch before the frame below runs, so both sets of builders are
      // in place when the scene starts.
      engine::BuildBatch batch;
      CreateModelBuilders();
      CreateArcadeBuilders();
    }
    // This frame must come before the first recipe call, because a recipe without a system builder
    // returns null.
    engine_.Frame(1.0f / 60.0f); // the scene starts: the recipes take the system builder
  }
  RandomSolar& recipes() { return *RandomSolar::share(); }
  // Systems built at one place would touch one another in the next frame: one at a time.
  void Drop(SolarSystem* s) {
    // The frame after Destroy lets the removal go through before another system is built, and its
    // step of 0 lets no game time pass. The pointer must not be used after this call.
    engine::Destroy(&s->object());
    engine_.Frame(0.0f);
  }
  engine::Engine engine_;
};

// --- what a recipe may build ---

struct KindRule {
  PlanetType type;
  // Both ends are allowed, and equal ends ask for one exact size. The check skips them for black
  // holes and neutron stars.
  float minSize, maxSize;
  // An upper limit only: a body without moons passes. How often moons appear is tested in
  // AdderMoonAndRingChances.
  int maxMoons;
};
struct OrbitRule {
  // These are the kinds allowed on the orbit, and each must also appear at least once over the
  // runs. Listing a kind the recipe cannot make therefore fails the test.
  std::vector<KindRule> kinds;
  // Both ends are allowed. Unlike the kinds, the extreme counts need not all be seen.
  int minBodies, maxBodies;
};
struct BeltRule {
  // Equal ends pin a value: {10, 10, 1, 2, 30, 30} is a belt at radius 10, with a speed from 1 to
  // 2 and an amount of exactly 30.
  float minRadius, maxRadius, minSpeed, maxSpeed;
  int minAmount, maxAmount;
};
// Level compares masses with LevelMass and MaxLevel with MaxLevelMass. Initial skips the range, so
// the case must check the masses itself in extra; the full hit points are still checked.
enum class MassRule { Level, MaxLevel, Initial };

// Every field has a default, so a case names only what differs. Designated initialisers must
// follow the order of declaration, so moving a field here means reordering it in the cases too.
struct Case {
  const char* name = "";
  Build build = nullptr;
  // Each count from minOrbits to maxOrbits must occur at least once over the runs, so a range
  // wider than the recipe's own fails.
  int minOrbits = 1, maxOrbits = 1;
  std::vector<OrbitRule> orbits = {}; // the last rule holds for every further orbit
  // With the defaults of 0, a case that says nothing about belts fails as soon as one appears.
  int minBelts = 0, maxBelts = 0;
  std::vector<BeltRule> belts = {}; // belt i follows rule min(i, last)
  MassRule mass = MassRule::Level;
  int shift = 0;                // the level shift asked for (kLevel or kMaxLevel is the level)
  // 0 turns this check off. Any other value replaces the mass range for that one body, while the
  // remaining bodies keep the range.
  std::int32_t centreMass = 0;  // fixed mass of orbit 0's first body
  bool centreMassAlone = false; // ... only when it is alone on orbit 0
  // Holds what the tables cannot express, such as the order of bodies on an orbit or which
  // combinations may occur together.
  std::function<void(SolarSystem&)> extra = nullptr;
};

// The cases pass this level to the recipes and CheckSystem computes the expected masses from it,
// so both sides must use the same constant.
constexpr int kLevel = 3;
constexpr int kMaxLevel = 3;

KindRule Sun(float lo, float hi, int moons = 0) { return {PlanetType::sun, lo, hi, moons}; }
KindRule Gas(float lo, float hi, int moons) { return {PlanetType::gas, lo, hi, moons}; }
// The moon limit is fixed at 2 because no case lets a rock planet have more.
KindRule Rock(float lo, float hi) { return {PlanetType::rock, lo, hi, 2}; }
// The size limits are wide open, as the check does not compare the size of this kind.
KindRule Neutron() { return {PlanetType::neutron, 0.0f, 1e9f, 0}; }
KindRule BlackHole() { return {PlanetType::blackhole, 0.0f, 1e9f, 0}; }

// The level form's mass range of one body, factor by shift, black holes and neutron stars at their own levels 1-5.
std::pair<double, double> LevelMass(PlanetType type, int level, int shift) {
  // Shift -1 gives factors from 0.8 to 0.9, shift 0 from 0.9 to 1.1 and shift 1 from 1.1 to 1.2. A
  // sun at level 3 with shift 1 must thus weigh between 1.1 and 1.2 times Mass(sun, 3).
  const double lo = shift == -1 ? 0.8 : shift == 1 ? 1.1 : 0.9;
  const double hi = shift == -1 ? 0.9 : shift == 1 ? 1.2 : 1.1;
  const bool ownLevel = type == PlanetType::blackhole || type == PlanetType::neutron;
  // Only the masses at the two end levels are read, which covers the levels between them as long
  // as Mass grows with the level.
  const int from = ownLevel ? 1 : level, to = ownLevel ? 5 : level;
  // Rounding outwards keeps a mass that was cut or rounded to a whole number from falling just
  // outside the range.
  return {std::floor(lo * PlanetLevel::Mass(type, from)), std::ceil(hi * PlanetLevel::Mass(type, to))};
}
// The max-level form: levels 1 .. maxLevel + 2 (black holes and neutron stars draw their own maxLevel 1-7) x
// [0.9, 1.1].
std::pair<double, double> MaxLevelMass(PlanetType type, int maxLevel) {
  const bool ownLevel = type == PlanetType::blackhole || type == PlanetType::neutron;
  // With maxLevel 3 the top level is 5 for ordinary bodies, and 7 + 2 = 9 for black holes and
  // neutron stars.
  const int top = (ownLevel ? 7 : maxLevel) + 2;
  return {std::floor(0.9 * PlanetLevel::Mass(type, 1)), std::ceil(1.1 * PlanetLevel::Mass(type, top))};
}

// The slack of 1e-4 lets one-value ranges such as 1.3 to 1.3 pass despite float rounding. A NaN
// fails both comparisons and so is never in range.
bool InRange(float v, float lo, float hi) { return v >= lo - 1e-4f && v <= hi + 1e-4f; }

// Checks one built system against its case; records which kinds each orbit rule showed and the orbit counts seen.
void CheckSystem(const Case& c, SolarSystem& s, std::set<std::pair<size_t, PlanetType>>& kindsSeen,
                 std::set<int>& orbitCounts) {
  SCOPED_TRACE(c.name);
  const int orbits = static_cast<int>(s.Orbits.size());
  // Recorded before the checks, so the caller's tally covers each system that was built.
  orbitCounts.insert(orbits);
  // A failing ASSERT returns only from CheckSystem, so the caller has to look for a fatal failure
  // itself.
  ASSERT_GE(orbits, c.minOrbits);
  ASSERT_LE(orbits, c.maxOrbits);
  for (int k = 0; k < orbits; ++k) {
    SCOPED_TRACE("orbit " + std::to_string(k));
    // With two rules and four orbits, orbit 0 takes rule 0 and orbits 1 to 3 take rule 1. The list
    // must hold at least one rule, since size() - 1 would wrap on an empty one.
    const size_t ruleIndex = std::min(static_cast<size_t>(k), c.orbits.size() - 1);
    const OrbitRule& rule = c.orbits[ruleIndex];
    const auto& bodies = s.Orbits[static_cast<size_t>(k)]->planetsDetail;
    EXPECT_GE(static_cast<int>(bodies.size()), rule.minBodies);
    EXPECT_LE(static_cast<int>(bodies.size()), rule.maxBodies);
    for (size_t i = 0; i < bodies.size(); ++i) {
      ASSERT_TRUE(bodies[i]);
      const PlanetSystem& p = *bodies[i];
      const PlanetType type = p.type();
      const KindRule* kind = nullptr;
      for (const KindRule& r : rule.kinds)
        if (r.type == type) kind = &r;
      // Must be an ASSERT: kind stays null when no rule matches, and it is dereferenced below.
      ASSERT_NE(kind, nullptr) << "unexpected kind " << static_cast<int>(type);
      // Keyed by rule and not by orbit, so orbits sharing the last rule count together: gas seen
      // on orbit 1 and rock on orbit 3 satisfy that rule.
      kindsSeen.insert({ruleIndex, type});
      const float size = p.GetDetail()->size;
      if (type != PlanetType::blackhole && type != PlanetType::neutron) {
        EXPECT_TRUE(InRange(size, kind->minSize, kind->maxSize)) << "size " << size;
      }
      EXPECT_LE(p.numberOfSubPlanet(), kind->maxMoons);
      // Rock planets get small moons, every other kind normal ones.
      const bool small = type == PlanetType::rock;
      for (const auto& moon : p.subPlanets) {
        ASSERT_TRUE(moon);
        // These are the same ranges that RecordMakersAndAngles expects from GetSubPlanetSize for
        // small and normal moons.
        EXPECT_TRUE(InRange(moon->info->size, small ? 0.3f : 0.8f, small ? 0.7f : 1.2f)) << moon->info->size;
      }
      // A gas planet rolls twice for a ring, hence at most two; any other kind must have none.
      EXPECT_LE(p.numberOfRing(), type == PlanetType::gas ? 2 : 0);

      const std::int32_t mass = p.parameter().mass;
      EXPECT_EQ(p.parameter().HP, mass) << "full hit points";
      // In MonsterSolar3 a star alone on orbit 0 must weigh exactly 1000000, but with a second
      // body beside it the flag sends it to the range check. MonsterSolar5 leaves the flag off, so
      // its first star has the fixed mass although two stars share the orbit.
      const bool fixed = c.centreMass != 0 && k == 0 && i == 0 && (!c.centreMassAlone || bodies.size() == 1);
      if (fixed) {
        EXPECT_EQ(mass, c.centreMass);
      } else if (c.mass != MassRule::Initial) {
        const auto [lo, hi] =
            c.mass == MassRule::Level ? LevelMass(type, kLevel, c.shift) : MaxLevelMass(type, kMaxLevel);
        EXPECT_GE(mass, lo) << "kind " << static_cast<int>(type);
        EXPECT_LE(mass, hi) << "kind " << static_cast<int>(type);
      }
    }
  }
  const int belts = static_cast<int>(s.asteroids.size());
  EXPECT_GE(belts, c.minBelts);
  EXPECT_LE(belts, c.maxBelts);
  for (int b = 0; b < belts; ++b) {
    const auto& data = *s.asteroids[static_cast<size_t>(b)];
    // For a case with no belt rules, size() - 1 wraps to the largest size_t, the index stays b and
    // at() throws, so an unexpected belt ends in a failed test and not in a read past the end.
    const BeltRule& r = c.belts.at(std::min(static_cast<size_t>(b), c.belts.size() - 1));
    EXPECT_EQ(data.index, -1) << "a scenery belt tied to no orbit";
    EXPECT_TRUE(InRange(data.radius, r.minRadius, r.maxRadius)) << "belt radius " << data.radius;
    EXPECT_TRUE(InRange(data.speed, r.minSpeed, r.maxSpeed)) << "belt speed " << data.speed;
    EXPECT_GE(data.amount, r.minAmount);
    EXPECT_LE(data.amount, r.maxAmount);
  }
  // Reached only when no ASSERT above has returned, so the number of orbits is already within the
  // case's limits. An ASSERT inside extra leaves only that lambda.
  if (c.extra) c.extra(s);
}

// A recipe added here is picked up both by the structure test and by the seed test. The position
// of an entry matters to the latter, because all cases there draw from one stream in table order.
std::vector<Case> Cases() {
  // Stands for no upper limit, used for the sizes of forming planets.
  const float big = 1e9f;
  const OrbitRule smallPlanets{{Gas(0.5f, 0.9f, 2), Rock(0.3f, 0.5f)}, 1, 1};
  // The sizes the record makers choose when asked for size 0. Gas stays at two moons although it
  // can reach 1.5, because a requested size of 0 counts as small.
  const OrbitRule makersPlanets{{Gas(0.8f, 1.5f, 2), Rock(0.5f, 0.9f)}, 1, 1};
  const OrbitRule multiPlanets{{Gas(0.6f, 1.0f, 2), Rock(0.4f, 0.8f)}, 1, 1};
  const OrbitRule maxMultiPlanets{{Gas(0.7f, 1.5f, 2), Rock(0.5f, 0.9f)}, 1, 1}; // sized, or the makers' own
  // Returns a check to be stored in a case. The kinds are captured by value since the parameters
  // are gone when it runs, and the size is asserted before centre[1] is read. The kinds table
  // alone would also accept two suns or the reverse order.
  auto firstTwo = [](PlanetType a, PlanetType b) {
    return [a, b](SolarSystem& s) {
      const auto& centre = s.Orbits[0]->planetsDetail;
      ASSERT_EQ(centre.size(), 2u);
      EXPECT_EQ(centre[0]->type(), a);
      EXPECT_EQ(centre[1]->type(), b);
    };
  };
  std::vector<Case> cases;
  // --- level recipes ---
  cases.push_back({.name = "SoloPlanet",
                   .build = [](RandomSolar& r) { return r.SoloPlanet(kLevel, 1, 1.3f); },
                   .minOrbits = 1,
                   .maxOrbits = 1,
                   .orbits = {{{Gas(1.3f, 1.3f, 4), Rock(1.3f, 1.3f)}, 1, 1}},
                   .shift = 1,
                   .extra =
                       [](SolarSystem& s) {
                         ASSERT_TRUE(SolarCreator::share());
                         EXPECT_EQ(s.anotherLightSource.get(), SolarCreator::share()->camPosition.get())
                             << "lit from the camera position";
                       }});
  // Size 0 leaves the choice to the record makers, so the rule is their whole range and not one
  // exact value.
  cases.push_back({.name = "SoloPlanet of the makers' size",
                   .build = [](RandomSolar& r) { return r.SoloPlanet(kLevel, -1, 0.0f); },
                   .minOrbits = 1,
                   .maxOrbits = 1,
                   .orbits = {makersPlanets},
                   .shift = -1});
  cases.push_back({.name = "SoloSolar",
                   .build = [](RandomSolar& r) { return r.SoloSolar(kLevel, 0, 1.7f); },
                   .minOrbits = 1,
                   .maxOrbits = 1,
                   .orbits = {{{Sun(1.7f, 1.7f)}, 1, 1}}});
  cases.push_back({.name = "SoloSolar of the maker's size",
                   .build = [](RandomSolar& r) { return r.SoloSolar(kLevel, 1, 0.0f); },
                   .minOrbits = 1,
                   .maxOrbits = 1,
                   .orbits = {{{Sun(1.3f, 4.0f)}, 1, 1}},
                   .shift = 1});
  // The orbit count includes the star's own orbit, so asking for 1 gives a star without planets.
  cases.push_back({.name = "SimpleSolar of one orbit",
                   .build = [](RandomSolar& r) { return r.SimpleSolar(kLevel, 0, 1.5f, 1); },
                   .minOrbits = 1,
                   .maxOrbits = 1,
                   .orbits = {{{Sun(1.5f, 1.5f)}, 1, 1}}});
  cases.push_back({.name = "SimpleSolar",
                   .build = [](RandomSolar& r) { return r.SimpleSolar(kLevel, -1, 1.5f, 4); },
                   .minOrbits = 4,
                   .maxOrbits = 4,
                   .orbits = {{{Sun(1.5f, 1.5f)}, 1, 1}, smallPlanets},
                   .shift = -1});
  // The star of 2.5 is what changes the planets: around the star of 1.5 above they have the small
  // sizes, here the makers' own.
  cases.push_back({.name = "SimpleSolar around a star above 2",
                   .build = [](RandomSolar& r) { return r.SimpleSolar(kLevel, 1, 2.5f, 3); },
                   .minOrbits = 3,
                   .maxOrbits = 3,
                   .orbits = {{{Sun(2.5f, 2.5f)}, 1, 1}, makersPlanets},
                   .shift = 1});
  cases.push_back({.name = "MultiSolar of one orbit",
                   .build = [](RandomSolar& r) { return r.MultiSolar(kLevel, 0, 1.2f, 1, 3); },
                   .minOrbits = 1,
                   .maxOrbits = 1,
                   .orbits = {{{Sun(1.2f, 1.2f)}, 3, 3}}});
  // No belt is allowed with two orbits, while the cases with three and four orbits may have one.
  cases.push_back({.name = "MultiSolar of two orbits",
                   .build = [](RandomSolar& r) { return r.MultiSolar(kLevel, 0, 1.2f, 2, 2); },
                   .minOrbits = 2,
                   .maxOrbits = 2,
                   .orbits = {{{Sun(1.2f, 1.2f)}, 2, 2}, multiPlanets}});
  // The belt is optional in one system, but at least one must turn up over all the runs.
  cases.push_back({.name = "MultiSolar",
                   .build = [](RandomSolar& r) { return r.MultiSolar(kLevel, 1, 1.2f, 4, 2); },
                   .minOrbits = 4,
                   .maxOrbits = 4,
                   .orbits = {{{Sun(1.2f, 1.2f)}, 2, 2}, multiPlanets},
                   .maxBelts = 1,
                   .belts = {{10, 10, 1, 2, 30, 30}},
                   .shift = 1});
  cases.push_back({.name = "MultiSolar around stars above 2",
                   .build = [](RandomSolar& r) { return r.MultiSolar(kLevel, 0, 3.0f, 3, 2); },
                   .minOrbits = 3,
                   .maxOrbits = 3,
                   .orbits = {{{Sun(3.0f, 3.0f)}, 2, 2}, makersPlanets},
                   .maxBelts = 1,
                   .belts = {{10, 10, 1, 2, 30, 30}}});
  // The single orbit rule holds for both orbits. What tells the two bodies apart is their target
  // planet, which extra checks.
  cases.push_back({.name = "FormingSolor",
                   .build = [](RandomSolar& r) { return r.FormingSolor(); },
                   .minOrbits = 2,
                   .maxOrbits = 2,
                   .orbits = {{{{PlanetType::formingPlanet, 0, big, 0}}, 1, 1}},
                   .minBelts = 2,
                   .maxBelts = 2,
                   .belts = {{3.5f, 3.5f, 2, 2, 20, 20}, {7, 7, 1, 1, 50, 50}},
                   .mass = MassRule::Initial,
                   .extra =
                       [](SolarSystem& s) {
                         // The starting masses of a forming star and a forming rock planet, whatever the level.
                         const PlanetSystem& star = *s.Orbits[0]->planetsDetail[0];
                         const PlanetSystem& rock = *s.Orbits[1]->planetsDetail[0];
                         using GameDefine::FormingPlanetDetail;
                         // The unchecked cast relies on CheckSystem having already established
                         // that every body here is of type formingPlanet.
                         EXPECT_EQ(std::static_pointer_cast<FormingPlanetDetail>(star.GetDetail())->targetPlanet, 3);
                         EXPECT_EQ(std::static_pointer_cast<FormingPlanetDetail>(rock.GetDetail())->targetPlanet, 1);
                         EXPECT_EQ(star.parameter().mass, 5000);
                         EXPECT_EQ(rock.parameter().mass, 500);
                       }});
  // Gas may have four moons here because the sizes reach 1.2, beyond the 1.1 above which the adder
  // allows more than two.
  cases.push_back({.name = "BlackHoleSystem",
                   .build = [](RandomSolar& r) { return r.BlackHoleSystem(kLevel, 0, 3); },
                   .minOrbits = 3,
                   .maxOrbits = 3,
                   .orbits = {{{BlackHole()}, 1, 1}, {{Gas(0.8f, 1.2f, 4), Rock(0.5f, 0.9f)}, 1, 1}}});
  cases.push_back({.name = "NeutronSystem",
                   .build = [](RandomSolar& r) { return r.NeutronSystem(kLevel, -1, 3); },
                   .minOrbits = 3,
                   .maxOrbits = 3,
                   .orbits = {{{Neutron()}, 1, 1}, {{Gas(0.6f, 1.0f, 2), Rock(0.4f, 0.6f)}, 1, 1}},
                   .shift = -1});
  // One and two orbits must both occur over the runs, whereas the belt is present in every system.
  cases.push_back({.name = "InitialSolar",
                   .build = [](RandomSolar& r) { return r.InitialSolar(kLevel); },
                   .minOrbits = 1,
                   .maxOrbits = 2,
                   .orbits = {{{Sun(0.9f, 1.5f)}, 1, 1}, smallPlanets},
                   .minBelts = 1,
                   .maxBelts = 1,
                   .belts = {{4, 4, 1, 1, 25, 34}}});
  cases.push_back({.name = "BigSolar",
                   .build = [](RandomSolar& r) { return r.BigSolar(kLevel); },
                   .minOrbits = 2,
                   .maxOrbits = 4,
                   .orbits = {{{Sun(7, 8)}, 1, 1}, makersPlanets},
                   .minBelts = 1,
                   .maxBelts = 1,
                   .belts = {{12, 12, 1, 1, 100, 100}}});

  // --- max-level recipes ---
  cases.push_back({.name = "SimpleSolar of a max level",
                   .build = [](RandomSolar& r) { return r.SimpleSolar(kMaxLevel); },
                   .minOrbits = 1,
                   .maxOrbits = 5,
                   .orbits = {{{Sun(1, 4)}, 1, 1}, {{Gas(0.8f, 1.5f, 2), Rock(0.5f, 0.9f)}, 1, 2}},
                   .mass = MassRule::MaxLevel,
                   .extra =
                       [](SolarSystem& s) {
                         // One gas planet, or one or two rock planets.
                         for (size_t k = 1; k < s.Orbits.size(); ++k) {
                           const auto& bodies = s.Orbits[k]->planetsDetail;
                           // The table limits kinds and counts separately and would accept a pair
                           // with a gas planet in it. Single bodies need no further check.
                           if (bodies.size() != 2) continue;
                           for (const auto& b : bodies) EXPECT_EQ(b->type(), PlanetType::rock);
                         }
                       }});
  cases.push_back({.name = "MultiSolar of a max level",
                   .build = [](RandomSolar& r) { return r.MultiSolar(kMaxLevel); },
                   .minOrbits = 1,
                   .maxOrbits = 4,
                   .orbits = {{{Sun(1, 3)}, 1, 3}, maxMultiPlanets},
                   .maxBelts = 1,
                   .belts = {{15, 20, 0.5f, 1.5f, 30, 30}},
                   .mass = MassRule::MaxLevel,
                   .extra =
                       [](SolarSystem& s) {
                         // The table only says that a belt is optional; this ties its absence to a
                         // system consisting of stars alone.
                         if (s.Orbits.size() == 1) {
                           EXPECT_TRUE(s.asteroids.empty()) << "no belt without planet orbits";
                         }
                       }});
  cases.push_back({.name = "TwiceBlackHole",
                   .build = [](RandomSolar& r) { return r.TwiceBlackHole(kMaxLevel); },
                   .minOrbits = 3,
                   .maxOrbits = 3,
                   .orbits = {{{BlackHole()}, 2, 2}, {{Rock(0.5f, 0.8f)}, 2, 2}, {{Gas(1.0f, 1.5f, 4)}, 1, 1}},
                   .mass = MassRule::MaxLevel});
  cases.push_back(
      {.name = "TwiceSolarBlackHole",
       .build = [](RandomSolar& r) { return r.TwiceSolarBlackHole(kMaxLevel); },
       .minOrbits = 4,
       .maxOrbits = 4,
       .orbits = {{{BlackHole(), Sun(0.8f, 4)}, 2, 2}, {{Rock(0.5f, 0.8f)}, 1, 1}, {{Gas(1, 1.2f, 4)}, 1, 1}},
       .maxBelts = 1,
       .belts = {{15, 20, 1.5f, 3, 30, 30}},
       .mass = MassRule::MaxLevel,
       .extra = firstTwo(PlanetType::blackhole, PlanetType::sun)});
  // The rock rule is written twice so that orbit 3 lines up with the gas rule. With a single
  // entry, gas would be expected from orbit 2 on.
  cases.push_back({.name = "TwiceSolarNeutron",
                   .build = [](RandomSolar& r) { return r.TwiceSolarNeutron(kMaxLevel); },
                   .minOrbits = 4,
                   .maxOrbits = 4,
                   .orbits = {{{Neutron(), Sun(0.8f, 4)}, 2, 2},
                              {{Rock(0.5f, 0.8f)}, 1, 1},
                              {{Rock(0.5f, 0.8f)}, 1, 1},
                              {{Gas(1, 1.2f, 4)}, 1, 1}},
                   .maxBelts = 1,
                   .belts = {{15, 20, 1, 2, 30, 30}},
                   .mass = MassRule::MaxLevel,
                   .extra = firstTwo(PlanetType::neutron, PlanetType::sun)});
  // The centre holds one body, a neutron star or a black hole, and both must have appeared by the
  // end of the runs.
  cases.push_back({.name = "MonsterSolar1",
                   .build = [](RandomSolar& r) { return r.MonsterSolar1(kMaxLevel); },
                   .minOrbits = 4,
                   .maxOrbits = 4,
                   .orbits = {{{Neutron(), BlackHole()}, 1, 1},
                              {{Sun(2, 4, 2)}, 1, 3},
                              {{Rock(0.5f, 0.8f)}, 1, 2},
                              {{Gas(1, 1.2f, 4)}, 1, 1}},
                   .mass = MassRule::MaxLevel});
  cases.push_back({.name = "MonsterSolar2",
                   .build = [](RandomSolar& r) { return r.MonsterSolar2(kMaxLevel); },
                   .minOrbits = 1,
                   .maxOrbits = 3,
                   .orbits = {{{Sun(1, 3)}, 4, 6}, maxMultiPlanets},
                   .mass = MassRule::MaxLevel});
  cases.push_back({.name = "MonsterSolar3",
                   .build = [](RandomSolar& r) { return r.MonsterSolar3(kMaxLevel); },
                   .minOrbits = 3,
                   .maxOrbits = 3,
                   .orbits = {{{Sun(0.5f, 1), BlackHole()}, 1, 2}, {{Neutron()}, 2, 4}, {{Rock(0.5f, 0.9f)}, 1, 3}},
                   .mass = MassRule::MaxLevel,
                   .centreMass = 1000000,
                   .centreMassAlone = true,
                   .extra =
                       [](SolarSystem& s) {
                         // With the black hole beside it the star keeps its max-level mass (the table checks it).
                         const auto& centre = s.Orbits[0]->planetsDetail;
                         EXPECT_EQ(centre[0]->type(), PlanetType::sun);
                         // A lone star is valid too, and its fixed mass has then been checked by
                         // CheckSystem.
                         if (centre.size() == 2) {
                           EXPECT_EQ(centre[1]->type(), PlanetType::blackhole);
                         }
                       }});
  // The first body on orbit 0 must be the star; the table lets up to two more stand beside it.
  cases.push_back({.name = "MonsterSolar4",
                   .build = [](RandomSolar& r) { return r.MonsterSolar4(kMaxLevel); },
                   .minOrbits = 3,
                   .maxOrbits = 3,
                   .orbits = {{{Sun(0.5f, 1), Neutron()}, 1, 3}, {{Rock(0.5f, 0.9f)}, 1, 3}, {{BlackHole()}, 1, 2}},
                   .mass = MassRule::MaxLevel,
                   .centreMass = 1000000,
                   .centreMassAlone = true,
                   .extra = [](SolarSystem& s) { EXPECT_EQ(s.Orbits[0]->planetsDetail[0]->type(), PlanetType::sun); }});
  cases.push_back({.name = "MonsterSolar5",
                   .build = [](RandomSolar& r) { return r.MonsterSolar5(kMaxLevel); },
                   .minOrbits = 2,
                   .maxOrbits = 2,
                   .orbits = {{{Sun(2, 8, 2)}, 2, 2}, {{Rock(0.5f, 0.9f), Gas(0.8f, 1.5f, 2)}, 1, 3}},
                   .minBelts = 2,
                   .maxBelts = 2,
                   .belts = {{20, 20, 1, 4, 100, 100}, {30, 30, 1, 4, 100, 100}},
                   .mass = MassRule::MaxLevel,
                   .centreMass = 500000,
                   .extra =
                       [](SolarSystem& s) {
                         const auto& centre = s.Orbits[0]->planetsDetail;
                         // The table takes any star from 2 to 8 with up to two moons. These lines
                         // split that into a large first star and a small second one without
                         // moons.
                         EXPECT_TRUE(InRange(centre[0]->GetDetail()->size, 6, 8)) << "the large star first";
                         EXPECT_TRUE(InRange(centre[1]->GetDetail()->size, 2, 3));
                         EXPECT_EQ(centre[1]->numberOfSubPlanet(), 0);
                         int gas = 0;
                         // The comparison adds 1 for each gas planet and 0 for any other, so of up
                         // to three bodies at most one may be gas.
                         for (const auto& b : s.Orbits[1]->planetsDetail) gas += b->type() == PlanetType::gas;
                         EXPECT_LE(gas, 1);
                       }});
  return cases;
}

TEST_F(RandomSolarTest, EveryRecipeBuildsWhatItNames) {
  // A kind that comes up half the time is missed in 40 runs with a chance of about 1e-12, one that
  // comes up a fifth of the time with about 1e-4. The fixed seed makes the outcome repeatable
  // either way.
  constexpr int kRuns = 40;
  for (const Case& c : Cases()) {
    std::set<std::pair<size_t, PlanetType>> kindsSeen;
    std::set<int> orbitCounts;
    int beltsSeen = 0;
    for (int run = 0; run < kRuns; ++run) {
      SolarSystem* s = c.build(recipes());
      ASSERT_NE(s, nullptr) << c.name;
      // A recipe also leaves the system it built in customSolar, where the adders look for it.
      EXPECT_EQ(recipes().customSolar.get(), s) << c.name;
      CheckSystem(c, *s, kindsSeen, orbitCounts);
      // Must be read before Drop, which destroys the system.
      beltsSeen += static_cast<int>(s->asteroids.size());
      Drop(s);
      // A fatal failure inside CheckSystem ends only that function, so without this line the test
      // would go on to the next run.
      if (::testing::Test::HasFatalFailure()) return;
    }
    // Over the runs every kind an orbit may hold shows up, every orbit count and, for an optional belt, a belt.
    for (size_t r = 0; r < c.orbits.size(); ++r) {
      for (const KindRule& k : c.orbits[r].kinds) {
        EXPECT_TRUE(kindsSeen.contains({r, k.type}))
            << c.name << ": orbit rule " << r << " never held kind " << static_cast<int>(k.type);
      }
    }
    // CheckSystem has already held each count within the limits, so a set of full size means that
    // every value occurred: 1 to 5 orbits needs five entries.
    EXPECT_EQ(static_cast<int>(orbitCounts.size()), c.maxOrbits - c.minOrbits + 1) << c.name;
    if (c.maxBelts > 0) {
      EXPECT_GT(beltsSeen, 0) << c.name;
    }
  }
}

TEST_F(RandomSolarTest, AdderMoonAndRingChances) {
  // Each trial adds, on a fresh system, every kind with moons allowed; the chance of any moon is 1/5 for a star,
  // 1/3 for gas and rock planets and 1/10 for a neutron star; a gas planet rolls 1/10 twice for a ring.
  constexpr int kTrials = 500;
  // The first five count bodies that have at least one moon, while noMoonsAsked adds up the moons
  // themselves.
  int sunMoons = 0, bigGasMoons = 0, smallGasMoons = 0, rockMoons = 0, neutronMoons = 0, noMoonsAsked = 0;
  int maxBigGas = 0, maxSmallGas = 0, maxRock = 0;
  int ringed = 0, twoRings = 0;
  for (int t = 0; t < kTrials; ++t) {
    SolarSystem* s = SolarCreator::share()->CreateEmptySolarSystem();
    // No recipe runs here, so the system the adders build into has to be set by hand.
    recipes().customSolar = s;
    // The adders below are all given orbit index 0, so that orbit has to exist first.
    s->CreateNewOrbit();
    const int sun = recipes().AddSun(0, 1.5f, true)->numberOfSubPlanet();
    PlanetSystem* bigGas = recipes().AddGas(0, 1.3f, true);
    const int big = bigGas->numberOfSubPlanet();
    // A planet with two rings counts once here and once in twoRings, so twoRings is a subset of
    // ringed.
    ringed += bigGas->numberOfRing() > 0;
    twoRings += bigGas->numberOfRing() == 2;
    // Checked right after AddGas, before the next adder puts its own body in customPlanet.
    EXPECT_EQ(recipes().customPlanet.get(), bigGas);
    const int small = recipes().AddGas(0, 0.0f, true)->numberOfSubPlanet();
    const int rock = recipes().AddRock(0, 0.6f, true)->numberOfSubPlanet();
    const int neutron = recipes().AddNeutorn(0, true)->numberOfSubPlanet();
    noMoonsAsked +=
        recipes().AddSun(0, 1.5f, false)->numberOfSubPlanet() + recipes().AddGas(0, 1.3f, false)->numberOfSubPlanet() +
        recipes().AddRock(0, 0.6f, false)->numberOfSubPlanet() + recipes().AddNeutorn(0, false)->numberOfSubPlanet();
    sunMoons += sun > 0;
    bigGasMoons += big > 0;
    smallGasMoons += small > 0;
    rockMoons += rock > 0;
    neutronMoons += neutron > 0;
    maxBigGas = std::max(maxBigGas, big);
    maxSmallGas = std::max(maxSmallGas, small);
    maxRock = std::max(maxRock, rock);
    EXPECT_LE(sun, 2);
    EXPECT_LE(neutron, 2);
    Drop(s);
  }
  // Allows five standard deviations either way. For stars the mean is 500 x 0.2 = 100 and the
  // deviation about 8.9, so 56 to 144 hits pass.
  auto expectBinomial = [](int hits, double p, const char* what) {
    const double mean = kTrials * p, sd = std::sqrt(kTrials * p * (1 - p));
    EXPECT_NEAR(hits, mean, 5 * sd) << what;
  };
  expectBinomial(sunMoons, 1.0 / 5, "star with moons");
  expectBinomial(bigGasMoons, 1.0 / 3, "gas planet with moons");
  expectBinomial(smallGasMoons, 1.0 / 3, "gas planet of the maker's size with moons");
  expectBinomial(rockMoons, 1.0 / 3, "rock planet with moons");
  expectBinomial(neutronMoons, 1.0 / 10, "neutron star with moons");
  expectBinomial(ringed, 1 - 0.9 * 0.9, "gas planet with a ring"); // 1 - 0.81 = 0.19
  // The mean is 5 and the deviation about 2.2, so anything from 0 to 16 passes. This guards
  // against too many double rings, not against none at all.
  expectBinomial(twoRings, 0.01, "gas planet with two rings");
  EXPECT_EQ(noMoonsAsked, 0) << "hasSubPlanet false never gives moons";
  // Up to four moons for a gas planet asked above 1.1, two otherwise (a size of 0 counts as small).
  EXPECT_EQ(maxBigGas, 4);
  // Equality asks for more than a limit: the largest number of moons must really have been reached
  // in some trial.
  EXPECT_EQ(maxSmallGas, 2);
  EXPECT_EQ(maxRock, 2);
}

TEST_F(RandomSolarTest, RecordMakersAndAngles) {
  for (int i = 0; i < 200; ++i) {
    EXPECT_TRUE(InRange(RandomSolar::GetRockPlanet(0.0f)->size, 0.5f, 0.9f));
    EXPECT_TRUE(InRange(RandomSolar::GetGasPlanet(0.0f)->size, 0.8f, 1.5f));
    EXPECT_TRUE(InRange(RandomSolar::GetSun(0.0f)->size, 1.3f, 4.0f));
    // A size other than 0 is kept as given, whereas the calls with 0 above draw one.
    EXPECT_FLOAT_EQ(RandomSolar::GetRockPlanet(0.65f)->size, 0.65f);
    // -1 asks for a random target from 1 to 3; a given target such as 2 is kept.
    const int target = RandomSolar::GetFormingPlanet(-1)->targetPlanet;
    EXPECT_GE(target, 1);
    EXPECT_LE(target, 3);
    EXPECT_EQ(RandomSolar::GetFormingPlanet(2)->targetPlanet, 2);
    EXPECT_TRUE(InRange(RandomSolar::GetSubPlanetSize(true), 0.3f, 0.7f));
    EXPECT_TRUE(InRange(RandomSolar::GetSubPlanetSize(false), 0.8f, 1.2f));
    const glm::vec3 a = RandomSolar::RandomOrbitAngle();
    EXPECT_EQ(a.y, 0.0f);
    for (float v : {a.x, a.z}) {
      // With the limits below, the x and z angles can be any whole number from 0 to 179, and y
      // stays exactly 0.
      EXPECT_EQ(v, std::floor(v)) << "whole degrees";
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 180.0f);
    }
  }
}

TEST_F(RandomSolarTest, IntoAGivenSystemAndWithoutABuilder) {
  // A placeholder system given to a recipe is filled and returned; no new system is made.
  SolarSystem* placeholder = SolarCreator::share()->CreateEmptySolarSystem();
  // The placeholder starts without orbits, so any orbit found afterwards was added by the recipe.
  EXPECT_EQ(recipes().InitialSolar(2, placeholder), placeholder);
  EXPECT_FALSE(placeholder->Orbits.empty());
  EXPECT_EQ(recipes().customSolar.get(), placeholder);
  Drop(placeholder);
  // Without a system builder in the scene a recipe makes nothing.
  engine::Destroy(&SolarCreator::share()->object());
  engine_.Frame(0.0f);
  // The recipes hold their own reference to the builder from the start of the scene, so it is
  // cleared as well as the object destroyed.
  recipes().creator.reset();
  EXPECT_EQ(recipes().SoloSolar(1, 0, 1.0f), nullptr);
  // The failed call must also leave customSolar empty, so that no earlier system passes for its
  // result.
  EXPECT_FALSE(recipes().customSolar);
}

TEST_F(RandomSolarTest, OneSeedGivesTheSameSystemsTwice) {
  auto buildAll = [&](std::uint32_t seed) {
    // Seeded once per pass and not per case, so one extra draw in any recipe shifts every system
    // after it.
    engine::Random::InitState(seed);
    std::string dump;
    for (const Case& c : Cases()) {
      SolarSystem* s = c.build(recipes());
      // Comparing the saved form as text covers everything that is written to it, without a
      // comparison of the objects field by field.
      dump += SolarDataJson::Dump(SolarSystem::GenetateSolarSystemData(*s));
      Drop(s);
    }
    return dump;
  };
  const std::string first = buildAll(99u);
  EXPECT_EQ(buildAll(99u), first);
  // Shows that the dump depends on the draws at all: an empty or constant dump would pass the
  // equality check above.
  EXPECT_NE(buildAll(100u), first);
}

} // namespace
} // namespace game
