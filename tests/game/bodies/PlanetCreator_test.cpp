// The record builders: ranges and shapes of random looks over many seeded draws, and the live builders' results.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/bodies/PlanetCreator.h"
#include "game/bodies/SunControl.h"
#include "game/generation/ModelScene.h"
#include "game/model/PlanetSystem.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

using namespace GameDefine;

// Enough draws to hit single values reliably. The ring tilt test accepts 136 whole degrees for x
// (-90 to -15 and 30 to 89), so with even chances each comes up about 29 times in 4000 draws.
constexpr int kDraws = 4000;

class PlanetCreatorTest : public ::testing::Test {
protected:
  // Seeding before each test gives it the same sequence whatever ran before it, so checks that a
  // rare edge value was reached do not depend on test order.
  void SetUp() override { engine::Random::InitState(20240611u); }
  engine::Engine engine_;
};

// The three colour channels share one inclusive range, while alpha is compared exactly because it
// is expected to be fixed rather than drawn.
void ExpectColor(const PlanetColor& c, float lo, float hi, float alpha) {
  EXPECT_GE(c.r, lo);
  EXPECT_LE(c.r, hi);
  EXPECT_GE(c.g, lo);
  EXPECT_LE(c.g, hi);
  EXPECT_GE(c.b, lo);
  EXPECT_LE(c.b, hi);
  EXPECT_EQ(c.a, alpha);
}

TEST_F(PlanetCreatorTest, RingTiltNeverInTheRejectedBand) {
  std::set<int> xs, zs;
  for (int i = 0; i < kDraws; ++i) {
    auto r = PlanetCreator::CreateRingDetail();
    // The cast drops any fraction, so the tilt can be compared and collected as whole degrees.
    const int x = static_cast<int>(r->axis.x);
    EXPECT_TRUE(x <= -15 || x >= 30) << x;
    EXPECT_GE(x, -90);
    EXPECT_LE(x, 89);
    EXPECT_EQ(r->axis.y, 0);
    EXPECT_GE(r->axis.z, -45);
    EXPECT_LE(r->axis.z, 44);
    ExpectColor(r->mainColor, 0.3f, 1, 1);
    EXPECT_GE(r->mainColorScale, 0.5f);
    EXPECT_LE(r->mainColorScale, 1.5f);
    EXPECT_GE(r->brightness, 0.5f);
    EXPECT_LE(r->brightness, 0.8f);
    xs.insert(x);
    zs.insert(static_cast<int>(r->axis.z));
  }
  // Both edges of the accepted bands and of z are reached; the upper bounds 90 and 45 never are.
  EXPECT_TRUE(xs.count(-90) && xs.count(-15) && xs.count(30) && xs.count(89));
  EXPECT_TRUE(zs.count(-45) && zs.count(44));
}

TEST_F(PlanetCreatorTest, BlackHoleImageSizeFollowsItsSize) {
  for (int i = 0; i < kDraws; ++i) {
    auto b = PlanetCreator::CreateBlackHoleDetail();
    EXPECT_EQ(b->type, PlanetType::blackhole);
    EXPECT_GE(b->size, 0.2f);
    EXPECT_LE(b->size, 0.5f);
    // The image grows in proportion to the hole: size 0.2 gives about 0.667 and size 0.5 about
    // 1.667. The two bounds below allow 1e-6 for float rounding in the division.
    EXPECT_FLOAT_EQ(b->imageSize, b->size / 0.3f);
    EXPECT_GE(b->imageSize, 2.0f / 3.0f - 1e-6f);
    EXPECT_LE(b->imageSize, 5.0f / 3.0f + 1e-6f);
    // These pointers must be null, unlike those of star, gas and rock records, which carry empty
    // lists for rings and moons.
    EXPECT_FALSE(b->rings || b->subPlanets || b->asteroids);
  }
}

TEST_F(PlanetCreatorTest, RockMainBodySizeDependsOnTheMask) {
  // One running minimum per mask, starting at 1, the largest size allowed, so a draw can only
  // lower it.
  float lowest[3] = {1, 1, 1};
  for (int i = 0; i < kDraws; ++i) {
    auto r = PlanetCreator::CreateRockPlanetDetail(1.1f);
    // The mask number indexes lowest a few lines down, so a value out of range has to end the test
    // here rather than write outside the array.
    ASSERT_GE(r->aplhaMaskNumber, 0);
    ASSERT_LE(r->aplhaMaskNumber, 2);
    auto& low = lowest[r->aplhaMaskNumber];
    low = std::min(low, r->mainBodysize);
    EXPECT_LE(r->mainBodysize, 1.0f);
    EXPECT_GE(r->textureNumber, 0);
    EXPECT_LE(r->textureNumber, 3);
    EXPECT_GE(r->emissionLevel, 0.2f);
    EXPECT_LE(r->emissionLevel, 0.4f);
    EXPECT_GE(r->axis.x, -90);
    EXPECT_LE(r->axis.x, 89);
    EXPECT_EQ(r->axis.y, 0);
  }
  // Checking the minimum is enough: if the smallest size seen for a mask respects the bound, so
  // does every other draw with that mask.
  EXPECT_GE(lowest[0], 0.6f);
  EXPECT_LT(lowest[0], 0.65f); // mask 0 reaches well below 0.8
  EXPECT_GE(lowest[1], 0.8f);
  EXPECT_GE(lowest[2], 0.8f);
}

TEST_F(PlanetCreatorTest, MoonSpeedsAreSignedHalfOfTheTime) {
  int negativeSpin = 0, negativeRevolution = 0;
  for (int i = 0; i < kDraws; ++i) {
    auto m = PlanetCreator::CreateSubPlanetDetail(1.2f);
    EXPECT_EQ(m->type, PlanetType::subPlanet);
    EXPECT_EQ(m->size, 1.2f);
    EXPECT_GE(m->mass, 150);
    EXPECT_LE(m->mass, 299);
    // Speed ranges apply to the magnitude. The sign is counted separately below, where each
    // comparison adds 0 or 1.
    EXPECT_GE(std::fabs(m->selfRotateSpeed), 0.2f);
    EXPECT_LE(std::fabs(m->selfRotateSpeed), 1.6f);
    EXPECT_GE(std::fabs(m->revolutionSpeed), 18.0f);
    EXPECT_LE(std::fabs(m->revolutionSpeed), 180.0f);
    EXPECT_GE(m->orbitAxis.y, 0);
    EXPECT_LT(m->orbitAxis.y, 360);
    negativeSpin += m->selfRotateSpeed < 0;
    negativeRevolution += m->revolutionSpeed < 0;
  }
  // Binomial(4000, 1/2): sd ~31.6; 5 sd either side.
  EXPECT_NEAR(negativeSpin, kDraws / 2, 160);
  EXPECT_NEAR(negativeRevolution, kDraws / 2, 160);

  // With the flag set, the vector passed in must come out as the orbit axis unchanged instead of a
  // random one.
  auto custom = PlanetCreator::CreateSubPlanetDetail(1, true, glm::vec3(10, 20, 30));
  EXPECT_EQ(custom->orbitAxis, (Axis{10, 20, 30}));
}

TEST_F(PlanetCreatorTest, FormingRecordsByTarget) {
  struct Case {
    int target;
    float size;
    int formingMass;
    bool tilted;
  };
  // Size and forming mass are fixed for each target, and only targets 1 and 2 are tilted. Targets
  // 4 and -1 lie outside the known range 0 to 3 and must still give a record, with zero size and
  // mass.
  const Case cases[] = {{0, 0.3f, 10000, false}, {1, 0.85f, 2000, true}, {2, 1.1f, 5000, true},
                        {3, 1.5f, 20000, false}, {4, 0, 0, false},       {-1, 0, 0, false}};
  for (const Case& c : cases) {
    // A random tilt may happen to be zero in one draw, so it is gathered over 50. For an untilted
    // target a single non-zero angle is enough to fail.
    bool anyTilt = false;
    for (int i = 0; i < 50; ++i) {
      auto f = PlanetCreator::CreateFormingPlanetDetail(c.target);
      EXPECT_EQ(f->type, PlanetType::formingPlanet);
      EXPECT_EQ(f->targetPlanet, c.target);
      EXPECT_EQ(f->size, c.size);
      EXPECT_EQ(f->formingMass, c.formingMass);
      EXPECT_FALSE(f->rings || f->subPlanets);
      anyTilt = anyTilt || f->axis.x != 0 || f->axis.z != 0;
    }
    EXPECT_EQ(anyTilt, c.tilted) << "target " << c.target;
  }
}

TEST_F(PlanetCreatorTest, NeutronStarBeamRangesAndColours) {
  for (int i = 0; i < kDraws; ++i) {
    auto n = PlanetCreator::CreateNeutronDetail();
    EXPECT_GE(n->size, 0.1f);
    EXPECT_LE(n->size, 0.3f);
    EXPECT_GE(n->beamLength, 1.0f);
    EXPECT_LE(n->beamLength, 2.0f);
    EXPECT_GE(n->beamRate, 100.0f);
    EXPECT_LE(n->beamRate, 200.0f);
    EXPECT_GE(n->beamPower, 100);
    EXPECT_LE(n->beamPower, 199);
    EXPECT_EQ(n->beamColor.a, 0.3f);
    // Every pattern has at least two high channels, and the low channels are never high.
    const float ch[3] = {n->beamColor.r, n->beamColor.g, n->beamColor.b};
    int high = 0;
    for (float v : ch) {
      // The two bands leave a gap between 0.5 and 0.8, so a channel counts as one or the other. A
      // colour such as 0.9, 0.3, 1.0 gives two high channels and passes.
      const bool isHigh = v >= 0.8f && v <= 1.0f;
      const bool isLow = v >= 0.2f && v <= 0.5f;
      EXPECT_TRUE(isHigh || isLow) << v;
      high += isHigh;
    }
    EXPECT_GE(high, 2);
    EXPECT_FALSE(n->rings || n->subPlanets);
  }
}

TEST_F(PlanetCreatorTest, StarGasRockRecordsComeWithEmptyLists) {
  std::set<int> rows;
  for (int i = 0; i < 2000; ++i) {
    auto s = PlanetCreator::CreateSunDetail(1.5f);
    rows.insert(s->color);
    EXPECT_GE(s->selfRotateSpeed, 0.1f);
    EXPECT_LE(s->selfRotateSpeed, 0.3f);
    EXPECT_EQ(s->axis, Axis{});
  }
  // The set is ordered, so its first and last elements are the smallest and largest rows drawn.
  // Equality shows that both ends are reached and nothing falls outside them.
  EXPECT_EQ(*rows.begin(), 0);
  EXPECT_EQ(*rows.rbegin(), SunControl::totalNumberOfColor - 1);
  EXPECT_EQ(PlanetCreator::CreateHomeSunDetail(2)->color, 0);

  auto sun = PlanetCreator::CreateSunDetail(3, 2.5f);
  auto gas = PlanetCreator::CreateGasPlanetDetail(1.3f);
  auto rock = PlanetCreator::CreateRockPlanetDetail(1.1f);
  // The casts give the list one element type. The pointers only borrow the records, which sun, gas
  // and rock keep alive through the loop.
  for (MainPlanetDetail* d : {static_cast<MainPlanetDetail*>(sun.get()), static_cast<MainPlanetDetail*>(gas.get()),
                              static_cast<MainPlanetDetail*>(rock.get())}) {
    // Stops the test on a null list, since the next check dereferences both.
    ASSERT_TRUE(d->rings && d->subPlanets);
    EXPECT_TRUE(d->rings->empty() && d->subPlanets->empty());
    EXPECT_FALSE(d->asteroids);
    ASSERT_TRUE(d->parameter);
    EXPECT_EQ(d->parameter->mass, 0); // mass and level are the solar system's business
  }
  EXPECT_EQ(sun->color, 3);
  EXPECT_EQ(sun->size, 2.5f);
  EXPECT_EQ(gas->type, PlanetType::gas);
  EXPECT_GE(gas->mainColorScale, 0.5f);
  EXPECT_LE(gas->mainColorScale, 2.0f);
}

TEST_F(PlanetCreatorTest, SameSeedSameRecords) {
  engine::Random::InitState(99);
  auto a = PlanetCreator::CreateGasPlanetDetail(1.3f);
  auto am = PlanetCreator::CreateSubPlanetDetail(1);
  // The same seed restarts the sequence, and the builders must then run in the same order. The
  // moon is made second, so its match also shows that the gas planet used up the same number of
  // draws both times.
  engine::Random::InitState(99);
  auto b = PlanetCreator::CreateGasPlanetDetail(1.3f);
  auto bm = PlanetCreator::CreateSubPlanetDetail(1);
  EXPECT_EQ(a->mainColor, b->mainColor);
  EXPECT_EQ(a->emissionColor, b->emissionColor);
  EXPECT_EQ(a->axis, b->axis);
  EXPECT_EQ(a->brightness, b->brightness);
  EXPECT_EQ(am->orbitAxis, bm->orbitAxis);
  EXPECT_EQ(am->revolutionSpeed, bm->revolutionSpeed);
}

TEST_F(PlanetCreatorTest, LiveBuildersHandTheRecordOver) {
  ModelScene scene = CreateModelScene();
  ASSERT_TRUE(PlanetCreator::share());
  engine::Transform* t = scene.planet->CreateSun();
  ASSERT_NE(t, nullptr);
  auto* p = t->object().GetComponent<PlanetSystem>();
  ASSERT_NE(p, nullptr);
  // The record comes back through a base pointer, so the cast gives null if the planet holds any
  // other kind.
  auto sun = std::dynamic_pointer_cast<SunDetail>(p->GetDetail());
  ASSERT_TRUE(sun);
  EXPECT_EQ(sun->size, 2.0f);
  EXPECT_EQ(t->parent(), nullptr);
  EXPECT_FALSE(p->orbit);

  auto forming = PlanetCreator::CreateFormingPlanetDetail(0);
  engine::Transform* ft = scene.planet->CreateFormingPlanet(forming);
  ASSERT_NE(ft, nullptr);
  auto* fp = ft->object().GetComponent<PlanetSystem>();
  ASSERT_NE(fp, nullptr);
  // Compares pointers: the live planet must hold the very record passed in, not an equal copy.
  EXPECT_EQ(fp->GetDetail(), forming);

  // A record from a damaged save with a texture number outside the slots still gets a texture.
  auto rock = PlanetCreator::CreateRockPlanetDetail(1);
  // One number is too high and the other too low for what the builder draws, which is 0 to 3 for
  // textures and 0 to 2 for masks.
  rock->textureNumber = 9;
  rock->aplhaMaskNumber = -2;
  EXPECT_NE(scene.planet->CreateRockPlanet(rock), nullptr);

  // A frame runs after the destroy call before the shared instance is expected to be gone.
  engine::Destroy(&scene.planet->object());
  engine_.Frame(1.0f / 60);
  EXPECT_FALSE(PlanetCreator::share());
}

} // namespace
} // namespace game
