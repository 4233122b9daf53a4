/*
 * Checks the rules of a solar system on small ones built with the fixture's helpers: how mass is
 * totalled, which body is the main one, and how bodies are destroyed or moved. Each test makes a
 * system with a given number of orbits and places bodies by orbit index, 0 being the centre. Order
 * counts: mass totals are kept from the first reading, and destruction is spread over frames that
 * the test must run.
 */
#include "game/model/ModelFixture.h"
#include "game/model/PlanetLevel.h"
#include "game/model/SolarSystem.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using SolarSystemTest = ModelTest;

TEST_F(SolarSystemTest, CentreMassWeighsCentralBodiesUpAndOuterOnesDown) {
  SolarSystem* s = MakeSystem(2);
  AddSun(*s, 0, 1, 10000);
  AddSun(*s, 0, 1, 10000);
  AddRock(*s, 1, 1, 5000);
  EXPECT_EQ(s->TotalMass(), 25000);
  EXPECT_EQ(s->CentreMass(), 27000); // ceil(1.15 * 20000) = 23000, plus ceil(0.8 * 5000) = 4000
}

TEST_F(SolarSystemTest, MassCachesDescribeTheSystemWhenFirstAsked) {
  SolarSystem* s = MakeSystem(1);
  PlanetSystem* p = AddSun(*s, 0, 1, 10000);
  EXPECT_EQ(s->TotalMass(), 10000);
  // A lone central body counts at its plain mass, 10000 and not 1.15 x 10000 = 11500.
  EXPECT_EQ(s->CentreMass(), 10000);
  // Both totals were read above, so mass added now no longer reaches them.
  p->AddPlanetMass(5000);
  EXPECT_EQ(s->TotalMass(), 10000);
  EXPECT_EQ(s->CentreMass(), 10000);
}

TEST_F(SolarSystemTest, TotalMassOfManyHeavyBodiesDoesNotWrap) {
  SolarSystem* s = MakeSystem(2);
  // Three bodies of 1000000000 make 3000000000, beyond a 32-bit int, so the total stops at
  // 2147483647 instead of turning negative.
  for (int i = 0; i < 3; ++i) AddSun(*s, 1, 1, 1000000000);
  EXPECT_EQ(s->TotalMass(), 2147483647);
  EXPECT_GT(s->CentreMass(), 0);
}

TEST_F(SolarSystemTest, MainBodyAndItsLevelCode) {
  SolarSystem* s = MakeSystem(2);
  EXPECT_EQ(s->mainPlanet(), nullptr);
  EXPECT_TRUE(s->isLossMainPlanet());
  EXPECT_EQ(s->mainPlanetLevel(), 0);
  auto hole = MakeRecord<GameDefine::BlackHoleDetail>(PlanetType::blackhole, 0.3f, 800000);
  PlanetSystem* bh = AddBody(*s, 0, hole);
  AddRock(*s, 1);
  EXPECT_EQ(s->mainPlanet(), bh);
  EXPECT_EQ(s->mainPlanetLevel(), 63); // level 3 + 60
  EXPECT_EQ(s->TotalNumberOfPlanet(), 2);
  EXPECT_FALSE(s->isLossMainPlanet());
  bh->DamageByBlackHole();
  EXPECT_TRUE(s->isLossMainPlanet());
  EXPECT_EQ(s->TotalNumberOfPlanet(), 2); // destroyed bodies stay on their orbit
}

TEST_F(SolarSystemTest, InitialSolarIsOneFormingBodyOnOneOrbit) {
  SolarSystem* s = MakeSystem(0);
  EXPECT_TRUE(s->isInitialSolar());
  s->CreateNewOrbit();
  AddBody(*s, 0, MakeRecord<GameDefine::FormingPlanetDetail>(PlanetType::formingPlanet, 0.3f, 10));
  EXPECT_TRUE(s->isInitialSolar());
  // A second orbit ends the initial state even while it is empty.
  s->CreateNewOrbit();
  EXPECT_FALSE(s->isInitialSolar());
}

TEST_F(SolarSystemTest, MassSetUpAndRepairOfAllBodies) {
  SolarSystem* s = MakeSystem(2);
  PlanetSystem* sun = AddSun(*s, 0, 1, 0);
  auto forming = MakeRecord<GameDefine::FormingPlanetDetail>(PlanetType::formingPlanet, 0.85f, 3);
  forming->targetPlanet = 1;
  PlanetSystem* f = AddBody(*s, 1, forming);
  s->CheckPlanetMassError();
  EXPECT_EQ(sun->parameter().mass, 10000);
  EXPECT_EQ(f->parameter().mass, 500);
  sun->parameter().mass = 35000;
  s->ConfigGameEndPlanetLevelUp();
  EXPECT_FLOAT_EQ(sun->info->size, 1.2f); // level 3: 1 + 2 x 0.1
  EXPECT_FLOAT_EQ(f->info->size, 0.85f);  // forming bodies keep their size
  // Full HP follows the current mass, so this runs before the mass goes back to 10000.
  s->ConfigPlanetFullHP();
  EXPECT_EQ(sun->parameter().HP, 35000);
  s->ConfigPlanetInitialMass();
  EXPECT_EQ(sun->parameter().mass, 10000);
}

TEST_F(SolarSystemTest, DestroyAllPlanetsTakesTurnsAndCheckDestroyFollows) {
  SolarSystem* s = MakeSystem(2);
  PlanetSystem* a = AddSun(*s, 0);
  PlanetSystem* b = AddRock(*s, 1);
  s->DestroyAllPlanets();
  EXPECT_TRUE(a->isDestroy());
  EXPECT_FALSE(b->isDestroy()); // 0.05 s later
  // At 60 frames a second six frames last 0.1 s, enough to pass the second body's 0.05 s delay.
  engine_.RunFrames(6);
  EXPECT_TRUE(b->isDestroy());
  s->CheckDestroy();
  EXPECT_TRUE(s->isDestroy());
  s->DestroyAllPlanets(); // already destroyed: nothing starts
}

TEST_F(SolarSystemTest, MovingABodyRearrangesTheOrbits) {
  SolarSystem* s = MakeSystem(3);
  AddSun(*s, 0);
  PlanetSystem* p = AddRock(*s, 1);
  s->MovePlanetToOrbit(p, 2);
  EXPECT_EQ(p->orbit.get(), s->Orbits[2].get());
  EXPECT_TRUE(s->Orbits[1]->planetsDetail.empty());
  EXPECT_EQ(p->transform().parent(), &s->Orbits[2]->transform());
  // Orbit 1 lost its only body in the move, so it stops turning.
  EXPECT_FLOAT_EQ(s->Orbits[1]->revolutionSpeed, 0.0f);
  EXPECT_GT(s->Orbits[2]->revolutionSpeed, 0.0f);
  // Unlike a body destroyed by damage, this one leaves its orbit's list at once.
  s->DestroyPlanet(p);
  EXPECT_TRUE(s->Orbits[2]->planetsDetail.empty());
}

} // namespace
} // namespace game::test
