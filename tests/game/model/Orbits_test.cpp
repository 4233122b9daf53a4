/*
 * Checks how a system lays out its orbits, using small systems whose radii can be worked out by
 * hand. The tests add bodies first and then call ReconfigOrbitPlant, since an orbit's width
 * follows from the bodies on it and its radius from that width. Outer orbits build on the radius
 * of the orbit inside them, so an error near the centre shows up again further out. Orbit 0 has
 * its own rules for one and two bodies.
 */
#include "engine/core/Random.h"
#include "game/model/ModelFixture.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/SolarSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test {
namespace {

using OrbitsTest = ModelTest;

TEST_F(OrbitsTest, SingleCentreBodySitsAtTheCentre) {
  SolarSystem* s = MakeSystem(1);
  AddSun(*s, 0, 2);
  s->ReconfigOrbitPlant();
  EXPECT_FLOAT_EQ(s->Orbits[0]->detail->radius, 0.0f);
  EXPECT_FLOAT_EQ(s->Orbits[0]->revolutionSpeed, 0.0f);
  EXPECT_FLOAT_EQ(s->Orbits[0]->width, 4.0f); // PlanetSize 2 + 1 on orbit 0, plus 1
}

TEST_F(OrbitsTest, TwoCentralStarsCircleEachOtherOnOppositeSides) {
  SolarSystem* s = MakeSystem(1);
  PlanetSystem* a = AddSun(*s, 0, 1);
  PlanetSystem* b = AddSun(*s, 0, 2);
  s->ReconfigOrbitPlant();
  EXPECT_FLOAT_EQ(s->Orbits[0]->detail->radius, 2.5f); // (1 + 2) * 0.5 + 1
  // Orbit 0 turns at 0.025 times its radius, a tenth of the 0.25 used further out: 2.5 gives
  // 0.0625.
  EXPECT_FLOAT_EQ(s->Orbits[0]->revolutionSpeed, 2.5f * 0.025f);
  EXPECT_FLOAT_EQ(b->accAngle - a->accAngle, 180.0f);
}

TEST_F(OrbitsTest, ThreeCentralBodiesSpreadByTheirWidth) {
  SolarSystem* s = MakeSystem(1);
  for (int i = 0; i < 3; ++i) AddSun(*s, 0, 1); // PlanetSize 1 + 1 = 2 each
  s->ReconfigOrbitPlant();
  EXPECT_FLOAT_EQ(s->Orbits[0]->width, 3.0f);
  // The spread rule is (width + 0.1) / sin(pi / n); here width is 2 + 1 and n is 3, so 3.1 /
  // 0.866.
  EXPECT_NEAR(s->Orbits[0]->detail->radius, 3.1f / std::sin(3.14159265f / 3), 1e-4f); // about 3.58
  EXPECT_NEAR(s->Orbits[0]->detail->radius, 3.58f, 0.005f);
}

TEST_F(OrbitsTest, OuterOrbitsStackOnTheInnerOnes) {
  SolarSystem* s = MakeSystem(4);
  AddSun(*s, 0, 2);                              // orbit 0: radius 0, width 4
  AddRock(*s, 1, 1);                             // orbit 1: width 2
  /* orbit 2 empty */                            // width 1
  for (int i = 0; i < 6; ++i) AddRock(*s, 3, 1); // six bodies: the spread rule
  s->ReconfigOrbitPlant();
  EXPECT_FLOAT_EQ(s->Orbits[1]->detail->radius, 0 + 4 + 2 + 0.15f);
  EXPECT_FLOAT_EQ(s->Orbits[1]->revolutionSpeed, 6.15f * 0.25f);
  // The empty orbit keeps a radius but revolves nothing.
  EXPECT_FLOAT_EQ(s->Orbits[2]->width, 1.0f);
  EXPECT_FLOAT_EQ(s->Orbits[2]->detail->radius, 6.15f + 2 + 1 + 0.15f);
  EXPECT_FLOAT_EQ(s->Orbits[2]->revolutionSpeed, 0.0f);
  // Six or more bodies: previous radius + (width + 0.1) / sin(pi / n), without the previous width.
  EXPECT_NEAR(s->Orbits[3]->detail->radius, 9.3f + 2.1f / std::sin(3.14159265f / 6), 1e-4f);
  // Orbit 3 lies at 9.3 + 2.1 / 0.5 = 13.5, and its width of 2 puts the outer edge at 15.5.
  EXPECT_FLOAT_EQ(s->SolarRadius(), s->Orbits[3]->detail->radius + 2.0f);
  EXPECT_FLOAT_EQ(s->MainOrbitRadius(), 4.0f);
}

TEST_F(OrbitsTest, NegativeDirectionReversesAndRecalculationKeepsAngles) {
  SolarSystem* s = MakeSystem(2);
  AddSun(*s, 0, 1);
  PlanetSystem* p = AddRock(*s, 1, 1);
  // Set before the layout call, which works the sign into revolutionSpeed.
  s->Orbits[1]->detail->direction = -1;
  s->ReconfigOrbitPlant();
  EXPECT_LT(s->Orbits[1]->revolutionSpeed, 0.0f);
  const float angle = p->accAngle;
  p->info->size = 2; // grown
  // Size 2 widens orbit 1 from 2 to 3 and pushes it out to 6.15, yet the body must not jump to
  // another angle.
  s->ReCalculateOrbitParameter();
  EXPECT_FLOAT_EQ(p->accAngle, angle);
  EXPECT_FLOAT_EQ(s->Orbits[1]->detail->radius, 3 + 3 + 0.15f);
}

TEST_F(OrbitsTest, OrbitsTakeTheirRecordTilt) {
  // Starting with no orbits makes the tilted one orbit 0.
  SolarSystem* s = MakeSystem(0);
  s->CreateNewOrbit(glm::vec3(10, 0, 20));
  AddSun(*s, 0);
  s->ReconfigOrbitPlant();
  const glm::vec3 e = s->Orbits[0]->transform().localEulerAngles();
  EXPECT_NEAR(e.x, 10.0f, 1e-3f);
  EXPECT_NEAR(e.z, 20.0f, 1e-3f);
  EXPECT_EQ(s->Orbits[0]->detail->numberOfSlot, 1);
  s->AddSlotToOrbit(0);
  EXPECT_EQ(s->Orbits[0]->detail->numberOfSlot, 2);
}

} // namespace
} // namespace game::test
