// The records' helpers and the defaults a new root and a new body start with.
#include "game/core/SolarData.h"

#include <gtest/gtest.h>

namespace {

using namespace game;
using namespace game::GameDefine;

TEST(Records, ColorAndAngleHelpersCarryAllChannels) {
  PlanetColor c;
  // Four different values, so a swapped or dropped channel fails the comparison.
  c.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(c, (PlanetColor{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(c.color(), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
  Axis a;
  a.SetAngle(10, -20, 30);
  EXPECT_EQ(a.angle(), glm::vec3(10, -20, 30));
  a.SetAngle(glm::vec3(1, 2, 3));
  EXPECT_EQ(a, (Axis{1, 2, 3}));
}

TEST(Records, NewRootHasOneEmptyBodyListPerOrbit) {
  const SolarData s(3);
  ASSERT_EQ(s.orbits.size(), 3u);
  ASSERT_EQ(s.orbitPlanets.size(), 3u);
  // The slots start null and need a record each before a save, since the reader refuses a null
  // orbit.
  for (const auto& o : s.orbits) EXPECT_EQ(o, nullptr);
  for (const auto& l : s.orbitPlanets) EXPECT_TRUE(l.empty());
  EXPECT_FALSE(s.asteroids.has_value());
  EXPECT_TRUE(SolarData(0).orbits.empty());
  // A negative count must not reach a vector as a huge unsigned size.
  EXPECT_TRUE(SolarData(-2).orbits.empty());
}

TEST(Records, EveryBodyStartsWithItsOwnParameterAndNoLists) {
  const SunDetail a, b;
  ASSERT_NE(a.parameter, nullptr);
  // Compares pointers, not contents: with one shared default, changing the mass of one body would
  // change the other.
  EXPECT_NE(a.parameter, b.parameter);
  EXPECT_EQ(a.parameter->mass, 0);
  // Tests presence, so even an empty list would fail here.
  EXPECT_FALSE(a.rings || a.subPlanets || a.asteroids);
}

} // namespace
