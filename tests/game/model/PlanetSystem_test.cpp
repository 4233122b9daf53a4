/*
 * Exercises a body's mass, hit points, damage, absorption and level codes while it sits on an
 * orbit of a live system. The tests change values directly through the reference from parameter(),
 * call one operation and read the same reference again. Where earnings matter, a GameControl must
 * exist with mySolar set, because the side a body belongs to decides whether its destruction pays
 * GP and whether its absorbed mass is counted. Tests with random draws seed the generator and
 * check bounds, not exact values.
 */
#include "engine/core/Random.h"
#include "game/arcade/GameControl.h"
#include "game/model/ModelFixture.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class PlanetSystemTest : public ModelTest {
protected:
  // An arcade controller whose player system is `player`.
  GameControl* Arcade(SolarSystem* player) {
    auto* control = engine::CreateObject("GameControl")->AddComponent<GameControl>();
    // This link marks whose bodies are the player's: they count absorbed mass as earned and pay no
    // GP when destroyed.
    control->mySolar = player;
    return control;
  }
};

TEST_F(PlanetSystemTest, MassAndHitPointLimits) {
  SolarSystem* s = MakeSystem(1);
  PlanetSystem* p = AddRock(*s, 0, 1, 1000);
  auto& par = p->parameter();
  // Hit points start well below mass so that a gain shows up instead of being cut off at the mass
  // limit.
  par.HP = 100;

  p->AddPlanetMass(0);
  p->AddPlanetMass(-50);
  EXPECT_EQ(par.mass, 1000);
  EXPECT_EQ(par.HP, 100);

  // Added mass brings the same amount of hit points: 100 + 500 = 600.
  p->AddPlanetMass(500);
  EXPECT_EQ(par.mass, 1500);
  EXPECT_EQ(par.HP, 600);

  p->AddPlanetHP(5000); // never above mass
  EXPECT_EQ(par.HP, 1500);

  // Ten below the ceiling, so adding 100 has to be cut to 1000000000.
  par.mass = 999999990;
  p->AddPlanetMass(100);
  EXPECT_EQ(par.mass, 1000000000);
  p->AddPlanetMass(2147483647); // would overflow: stays at the ceiling
  EXPECT_EQ(par.mass, 1000000000);
  par.HP = 2147483000;
  p->AddPlanetHP(1000); // overflow of HP goes to the ceiling, then down to mass
  EXPECT_EQ(par.HP, 1000000000);
}

TEST_F(PlanetSystemTest, DamagePaysGPByKindOnceAndOnlyForOtherSystems) {
  struct Case {
    PlanetType type;
    int damage;
    int gp;
  };
  const Case cases[] = {
      {PlanetType::sun, 5, 6},           {PlanetType::gas, 5, 3},      {PlanetType::rock, 5, 1},
      {PlanetType::formingPlanet, 5, 1}, {PlanetType::neutron, 5, 13}, {PlanetType::blackhole, 5, 20},
      {PlanetType::sun, -1, 1}, // the special damage pays 1 whatever the kind
  };
  // Kept apart from the systems under attack; a hit on a body in this one would pay nothing.
  SolarSystem* player = MakeSystem(1);
  GameControl* arcade = Arcade(player);
  for (const auto& c : cases) {
    SolarSystem* other = MakeSystem(1);
    std::shared_ptr<GameDefine::MainPlanetDetail> record;
    switch (c.type) {
    case PlanetType::sun:
      record = MakeRecord<GameDefine::SunDetail>(c.type, 1, 10000);
      break;
    case PlanetType::gas:
      record = MakeRecord<GameDefine::GasPlanetDetail>(c.type, 1, 10000);
      break;
    case PlanetType::rock:
      record = MakeRecord<GameDefine::RockPlanetDetail>(c.type, 1, 10000);
      break;
    case PlanetType::formingPlanet:
      record = MakeRecord<GameDefine::FormingPlanetDetail>(c.type, 1, 10000);
      break;
    case PlanetType::neutron:
      record = MakeRecord<GameDefine::NeutronDetail>(c.type, 1, 10000);
      break;
    default:
      record = MakeRecord<GameDefine::BlackHoleDetail>(c.type, 1, 10000);
      break;
    }
    // Fewer hit points than the damage of 5, so a single hit destroys the body and hit points must
    // stop at 0, not -2. The special damage of -1 destroys it as well.
    record->parameter->HP = 3;
    PlanetSystem* p = nullptr;
    // AddBody hands the record on with its static type, so the concrete type has to be recovered
    // from the base pointer first.
    if (auto sun = std::dynamic_pointer_cast<GameDefine::SunDetail>(record))
      p = AddBody(*other, 0, sun);
    else if (auto gas = std::dynamic_pointer_cast<GameDefine::GasPlanetDetail>(record))
      p = AddBody(*other, 0, gas);
    else if (auto rock = std::dynamic_pointer_cast<GameDefine::RockPlanetDetail>(record))
      p = AddBody(*other, 0, rock);
    else if (auto f = std::dynamic_pointer_cast<GameDefine::FormingPlanetDetail>(record))
      p = AddBody(*other, 0, f);
    else if (auto n = std::dynamic_pointer_cast<GameDefine::NeutronDetail>(record))
      p = AddBody(*other, 0, n);
    else
      p = AddBody(*other, 0, std::dynamic_pointer_cast<GameDefine::BlackHoleDetail>(record));
    ASSERT_NE(p, nullptr);

    // Cleared for each case so that the check reads this body's payout alone.
    arcade->earnedGP = 0;
    p->DamageByOthers(c.damage);
    EXPECT_EQ(arcade->earnedGP, c.gp) << "type " << static_cast<int>(c.type);
    EXPECT_EQ(p->parameter().HP, 0);
    EXPECT_TRUE(p->isDestroy());
    p->DamageByOthers(c.damage); // already destroyed: nothing more
    EXPECT_EQ(arcade->earnedGP, c.gp);
  }

  // A body of the player's own system pays nothing.
  PlanetSystem* mine = AddSun(*player, 0);
  // The last case left 1 here, which would hide whether the player's own body paid anything.
  arcade->earnedGP = 0;
  mine->DamageByOthers(-1);
  EXPECT_TRUE(mine->isDestroy());
  EXPECT_EQ(arcade->earnedGP, 0);
}

TEST_F(PlanetSystemTest, DamageThatLeavesHitPointsKeepsTheBody) {
  SolarSystem* s = MakeSystem(1);
  PlanetSystem* p = AddSun(*s, 0);
  p->parameter().HP = 10;
  p->DamageByOthers(4);
  EXPECT_EQ(p->parameter().HP, 6);
  EXPECT_FALSE(p->isDestroy());
  // Takes all the remaining 6 hit points at once, with no amount given.
  p->DamageByBlackHole();
  EXPECT_EQ(p->parameter().HP, 0);
  EXPECT_TRUE(p->isDestroy());
}

// Damage is ceil(frame time * ((mass + HP) / 30)), where the inner division drops its remainder.
// It must come before the rounding up, or even a tiny body would cost a hit point per contact.
TEST_F(PlanetSystemTest, ContactDamageUsesWholeThirtiethsOfMassAndLife) {
  SolarSystem* s = MakeSystem(1);
  PlanetSystem* a = AddSun(*s, 0);
  PlanetSystem* weak = AddRock(*s, 0, 1, 10); // (10 + 10) / 30 = 0: no damage at all
  a->parameter().HP = 1000;
  // Contact damage scales with frame time, so a frame of known length has to run before the first
  // contact.
  engine_.Frame(1.0f / 60);
  a->DamageByOtherPlanet(weak);
  EXPECT_EQ(a->parameter().HP, 1000);
  // MakeRecord sets HP equal to mass, which is where the 60000 comes from; 1000 - 34 leaves 966.
  PlanetSystem* heavy = AddRock(*s, 0, 1, 30000); // ceil(1/60 * (60000 / 30)) = ceil(33.3) = 34
  a->DamageByOtherPlanet(heavy);
  EXPECT_EQ(a->parameter().HP, 966);
  a->DamageByOtherPlanet(nullptr);
  EXPECT_EQ(a->parameter().HP, 966);
}

// AbsorbIndex chooses where material goes: 0 adds it to the body, 1 sends it to a zone, and other
// values go to a gathering belt if there is one. Zero or negative amounts change nothing, so the
// mass stays at 1200.
TEST_F(PlanetSystemTest, AbsorbedMaterialFollowsAbsorbIndex) {
  SolarSystem* s = MakeSystem(1);
  PlanetSystem* p = AddRock(*s, 0, 1, 1000);
  auto& par = p->parameter();
  par.HP = 1000;

  par.AbsorbIndex = 0; // growth
  p->AbsorbAsteroid(200);
  EXPECT_EQ(par.mass, 1200);
  p->AbsorbAsteroid(0);
  p->AbsorbAsteroid(-7);
  EXPECT_EQ(par.mass, 1200);

  // Growth stopped (-1, or any unknown value) with no gathering belt: the material is lost.
  for (int index : {-1, 7}) {
    par.AbsorbIndex = index;
    p->AbsorbAsteroid(300);
    EXPECT_EQ(par.mass, 1200) << index;
  }

  // Into zone 0: without a zone the material is lost too, and the body never grows.
  par.AbsorbIndex = 1;
  p->AbsorbAsteroid(300);
  EXPECT_EQ(par.mass, 1200);
}

// Material counts as earned only when it is not lost, so the second 250 leaves the total
// unchanged.
TEST_F(PlanetSystemTest, PlayersBodyCountsAbsorbedMass) {
  SolarSystem* s = MakeSystem(1);
  GameControl* arcade = Arcade(s);
  PlanetSystem* p = AddRock(*s, 0, 1, 1000);
  p->AbsorbAsteroid(250);
  EXPECT_EQ(arcade->earnedMass, 250);
  p->parameter().AbsorbIndex = -1;
  p->AbsorbAsteroid(250); // lost: not earned either
  EXPECT_EQ(arcade->earnedMass, 250);
}

TEST_F(PlanetSystemTest, MassFromLevelCodes) {
  SolarSystem* s = MakeSystem(1);
  PlanetSystem* sun = AddSun(*s, 0);
  // With the flag false the result is exact: 10000 + 2 * 10000.
  sun->ConfigMassWithLevel(3, false, 0);
  EXPECT_EQ(sun->parameter().mass, 30000);

  auto hole = MakeRecord<GameDefine::BlackHoleDetail>(PlanetType::blackhole, 0.3f, 0);
  PlanetSystem* bh = AddBody(*s, 0, hole);
  // Code 62 means level 2, hence 600000 + 100000; LevelCode must turn that mass back into 62.
  bh->ConfigMassWithLevel(62, false, 0); // a level code above 60 is level code - 60
  EXPECT_EQ(bh->parameter().mass, 700000);
  EXPECT_EQ(PlanetLevel::LevelCode(*bh), 62);

  // A fixed seed makes the draws the same on every run.
  engine::Random::InitState(7);
  for (int i = 0; i < 200; ++i) {
    sun->ConfigMassWithLevel(2, true, -1); // 20000 x [0.8, 0.9], rounded up
    EXPECT_GE(sun->parameter().mass, 16000);
    EXPECT_LE(sun->parameter().mass, 18000);
    // Level 5 is the highest drawn, and 600000 + 4 * 100000 gives the upper bound.
    bh->ConfigMassWithLevel(10, false, 0); // a low code draws level 1..5
    EXPECT_GE(bh->parameter().mass, 600000);
    EXPECT_LE(bh->parameter().mass, 1000000);
    // The draw may go two levels above the argument: the bounds are 10000 x 0.9 and 40000 x 1.1.
    sun->ConfigRandomMassWithMaxLevel(2); // level 1..4, x [0.9, 1.1]
    EXPECT_GE(sun->parameter().mass, 9000);
    EXPECT_LE(sun->parameter().mass, 44000);
  }
}

// PlanetSize is the room a body takes up and includes a margin of 1 on orbit 0 only;
// PlanetZoomSize leaves that margin out.
TEST_F(PlanetSystemTest, RoomOnTheOrbit) {
  SolarSystem* s = MakeSystem(2);
  PlanetSystem* centre = AddSun(*s, 0, 2);
  PlanetSystem* outer = AddRock(*s, 1, 1.2f);
  EXPECT_FLOAT_EQ(centre->PlanetSize(), 3.0f); // size + 1 on orbit 0
  EXPECT_FLOAT_EQ(centre->PlanetZoomSize(), 2.0f);
  EXPECT_FLOAT_EQ(outer->PlanetSize(), 1.2f);
}

// Level codes of these kinds are offset by 40 for neutron and 60 for blackhole, and the test goes
// both ways between code and mass. A neutron of 400000 + 2 * 50000 = 500000 is level 3, so its
// code is 43, and code 43 gives 500000 again.
TEST_F(PlanetSystemTest, CollapsedKindsCountTheirLevelsAboveTheirLevelCodeBase) {
  struct Case {
    PlanetType type;
    int codeBase, base, step;
  };
  const Case cases[] = {{PlanetType::neutron, 40, 400000, 50000}, {PlanetType::blackhole, 60, 600000, 100000}};
  SolarSystem* s = MakeSystem(1);
  engine::Random::InitState(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const int mass = c.base + 2 * c.step;
    PlanetSystem* p = c.type == PlanetType::neutron
                          ? AddBody(*s, 0, MakeRecord<GameDefine::NeutronDetail>(c.type, 0.3f, mass))
                          : AddBody(*s, 0, MakeRecord<GameDefine::BlackHoleDetail>(c.type, 0.3f, mass));
    EXPECT_EQ(PlanetLevel::LevelCode(*p), c.codeBase + 3); // level 3 above the base
    p->ConfigMassWithLevel(c.codeBase + 3, false, 0);
    EXPECT_EQ(p->parameter().mass, c.base + 2 * c.step);
    p->ConfigMassWithLevel(c.codeBase + 1, false, 0);
    EXPECT_EQ(p->parameter().mass, c.base);
    for (int i = 0; i < 50; ++i) {
      p->ConfigMassWithLevel(c.codeBase, false, 0); // not above the base: a drawn level 1..5
      EXPECT_GE(p->parameter().mass, c.base);
      EXPECT_LE(p->parameter().mass, c.base + 4 * c.step);
    }
  }
}

} // namespace
} // namespace game::test
