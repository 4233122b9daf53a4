/*
 * Checks the arithmetic that links a body's kind, mass, level and size, with no engine or live
 * system needed. Each of the five main kinds has a base mass and a mass step: level 1 starts at
 * the base and each further step adds a level. Mass runs that rule backwards, and size grows from
 * level 1 by a fixed increment until it reaches the kind's cap. Forming planets and moons fall
 * outside the pattern and have fixed answers.
 */
#include "game/model/PlanetLevel.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct LevelCase {
  PlanetType type;
  int mass;
  int level;
};

// Level is (mass - base) / step + 1 in whole numbers, never below 1 for the stepped kinds. Rock at
// 3500 gives 2500 / 1000 = 2, so level 3; gas at 7499 is one short of its second step. A
// formingPlanet stays at 0 and an unknown kind gives 1.
TEST(PlanetLevel, LevelFollowsMassByKind) {
  const LevelCase cases[] = {
      {PlanetType::sun, 19999, 1},
      {PlanetType::sun, 20000, 2},
      {PlanetType::gas, 7499, 1},
      {PlanetType::gas, 7500, 2},
      {PlanetType::rock, 0, 1},
      {PlanetType::rock, -5000, 1}, // below the base, even by more than a step
      {PlanetType::rock, 3500, 3},
      {PlanetType::neutron, 450000, 2},
      {PlanetType::blackhole, 599999, 1},
      {PlanetType::blackhole, 800000, 3},
      {PlanetType::formingPlanet, 99999, 0},
      {PlanetType::subPlanet, 500, 1},
      {static_cast<PlanetType>(42), 12345, 1},
      {PlanetType::rock, 1000000000, 1000000}, // (1e9 - 1000) / 1000 + 1
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlanetLevel::GetLevel(c.type, c.mass), c.level)
        << "type " << static_cast<int>(c.type) << " mass " << c.mass;
}

// Mass is base + (level - 1) * step, with level 0 treated as level 1: gas at level 2 is 2500 +
// 5000.
TEST(PlanetLevel, MassOfLevel) {
  EXPECT_EQ(PlanetLevel::Mass(PlanetType::sun, 0), 10000);
  EXPECT_EQ(PlanetLevel::Mass(PlanetType::sun, 1), 10000);
  EXPECT_EQ(PlanetLevel::Mass(PlanetType::sun, 3), 30000);
  EXPECT_EQ(PlanetLevel::Mass(PlanetType::gas, 2), 7500);
  EXPECT_EQ(PlanetLevel::Mass(PlanetType::blackhole, 2), 700000);
  EXPECT_EQ(PlanetLevel::Mass(PlanetType::formingPlanet, 7), 0);
  EXPECT_EQ(PlanetLevel::Mass(PlanetType::subPlanet, 7), 10);
  // A huge level code never wraps to a negative mass: it stops at the mass ceiling.
  EXPECT_EQ(PlanetLevel::Mass(PlanetType::blackhole, 100000), 1000000000);
}

// The result is base + level * step - mass, held at 0 once the mass is already past the next
// level: rock at 5000 would otherwise give 4000 - 5000 = -1000.
TEST(PlanetLevel, RequiredMassToNextLevel) {
  EXPECT_EQ(PlanetLevel::RequiredMassToNextLevel(PlanetType::rock, 3500, 3), 500); // 1000 + 3*1000 - 3500
  EXPECT_EQ(PlanetLevel::RequiredMassToNextLevel(PlanetType::rock, 5000, 3), 0);
  EXPECT_EQ(PlanetLevel::RequiredMassToNextLevel(PlanetType::sun, 10000, 1), 10000);
  EXPECT_EQ(PlanetLevel::RequiredMassToNextLevel(PlanetType::formingPlanet, 0, 1), 0);
  EXPECT_EQ(PlanetLevel::RequiredMassToNextLevel(PlanetType::subPlanet, 4, 5), 6); // base 10, step 0
}

// Levels of 0 and below have size 0, not the size of level 1, which differs from how Mass treats
// level 0.
TEST(PlanetLevel, SizeOfLevelUpToTheCap) {
  struct SizeCase {
    PlanetType type;
    int level;
    float size;
  };
  const SizeCase cases[] = {
      {PlanetType::gas, 100, 3.5f},         {PlanetType::gas, 55, 3.5f},      {PlanetType::gas, 54, 3.45f},
      {PlanetType::rock, 0, 0.0f},          {PlanetType::rock, 1, 0.5f},      {PlanetType::rock, 101, 2.5f},
      {PlanetType::sun, 1, 1.0f},           {PlanetType::sun, 2, 1.1f},       {PlanetType::sun, 200, 10.0f},
      {PlanetType::neutron, 91, 1.0f},      {PlanetType::blackhole, 1, 0.2f}, {PlanetType::blackhole, 81, 1.0f},
      {PlanetType::formingPlanet, 5, 0.0f}, {PlanetType::sun, -3, 0.0f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(PlanetLevel::GetSize(c.type, c.level), c.size, 1e-5f)
        << "type " << static_cast<int>(c.type) << " level " << c.level;
}

// The second argument picks the stage of a formingPlanet, and a stage outside 1 to 3 falls back to
// 10. For the five stepped kinds the result equals the base mass used by the level rule.
TEST(PlanetLevel, InitialMasses) {
  EXPECT_EQ(PlanetLevel::InitialMass(PlanetType::sun, 0), 10000);
  EXPECT_EQ(PlanetLevel::InitialMass(PlanetType::gas, 0), 2500);
  EXPECT_EQ(PlanetLevel::InitialMass(PlanetType::rock, 0), 1000);
  EXPECT_EQ(PlanetLevel::InitialMass(PlanetType::neutron, 0), 400000);
  EXPECT_EQ(PlanetLevel::InitialMass(PlanetType::blackhole, 0), 600000);
  EXPECT_EQ(PlanetLevel::InitialMass(PlanetType::formingPlanet, 0), 10);
  EXPECT_EQ(PlanetLevel::InitialMass(PlanetType::formingPlanet, 1), 500);
  EXPECT_EQ(PlanetLevel::InitialMass(PlanetType::formingPlanet, 2), 1250);
  EXPECT_EQ(PlanetLevel::InitialMass(PlanetType::formingPlanet, 3), 5000);
  EXPECT_EQ(PlanetLevel::InitialMass(PlanetType::formingPlanet, 9), 10);
  EXPECT_EQ(PlanetLevel::InitialMass(PlanetType::subPlanet, 0), 10);
}

TEST(PlanetLevel, EachKindReachesItsSizeCapAtItsFirstLevelThere) {
  struct CapCase {
    PlanetType type;
    int firstAtCap;
    float before, cap;
  };
  // The level before the first one at the cap is one increment short of the cap; every level after stays at it.
  const CapCase cases[] = {
      {PlanetType::sun, 91, 9.9f, 10.0f},       // 1.0 + 0.1 x 89
      {PlanetType::gas, 55, 3.45f, 3.5f},       // 0.8 + 0.05 x 53
      {PlanetType::rock, 101, 2.48f, 2.5f},     // 0.5 + 0.02 x 99
      {PlanetType::neutron, 91, 0.99f, 1.0f},   // 0.1 + 0.01 x 89
      {PlanetType::blackhole, 81, 0.99f, 1.0f}, // 0.2 + 0.01 x 79
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_NEAR(PlanetLevel::GetSize(c.type, c.firstAtCap - 1), c.before, 1e-4f);
    EXPECT_NEAR(PlanetLevel::GetSize(c.type, c.firstAtCap), c.cap, 1e-5f);
    // Without the cap the sun at level 191 would come to 1.0 + 0.1 x 190 = 20.
    EXPECT_NEAR(PlanetLevel::GetSize(c.type, c.firstAtCap + 100), c.cap, 1e-5f);
  }
}

} // namespace
} // namespace game
