// The system builder: what each whole-system builder puts where, the moon and ring chances (within binomial bounds
// over seeded runs), and the same seed giving the same system.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/core/SaveFormat.h"
#include "game/generation/ModelScene.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "game/model/SubPlanetControl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

class SolarCreatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Random::InitState(424242u);
    scene_ = CreateModelScene();
  }
  SolarCreator& creator() { return *scene_.solar; }
  engine::Engine engine_;
  ModelScene scene_;
};

// Within 5 standard deviations of a binomial(n, p) mean: a fair builder fails this about once in 1.7 million runs.
void ExpectBinomial(int hits, int n, double p, const char* what) {
  const double mean = n * p;
  const double sd = std::sqrt(n * p * (1 - p));
  EXPECT_NEAR(hits, mean, 5 * sd) << what << ": " << hits << " of " << n << ", expected about " << mean;
}

int Moons(const PlanetSystem& p) { return p.numberOfSubPlanet(); }

TEST_F(SolarCreatorTest, EmptySystemHasNothing) {
  ASSERT_TRUE(SolarCreator::share());
  SolarSystem* s = creator().CreateEmptySolarSystem();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->Orbits.empty());
  EXPECT_EQ(s->TotalNumberOfPlanet(), 0);
  EXPECT_EQ(s->transform().parent(), nullptr);
  EXPECT_TRUE(s->orbitTemplate);
  EXPECT_EQ(s->create.get(), scene_.planet.get());
}

TEST_F(SolarCreatorTest, MoonAndRingChances) {
  // Each trial builds a rock and a gas planet with four moon tries and a star with two, on a fresh system.
  constexpr int kTrials = 600;
  int rockMoons = 0, gasMoons = 0, sunMoons = 0;
  int smallGas = 0, smallGasRings = 0, largeGas = 0, largeGasRings = 0;
  for (int t = 0; t < kTrials; ++t) {
    SolarSystem* s = creator().CreateEmptySolarSystem();
    for (int k = 0; k < 3; ++k) creator().AddOrbit(*s);
    PlanetSystem* rock = creator().AddRockPlanet(*s, 1, 4);
    PlanetSystem* gas = creator().AddGasPlanet(*s, 2, 4);
    PlanetSystem* sun = creator().AddSun(*s, 0, 2, 1.0f, 1.5f);
    ASSERT_TRUE(rock && gas && sun);
    rockMoons += Moons(*rock);
    gasMoons += Moons(*gas);
    sunMoons += Moons(*sun);
    const float size = gas->GetDetail()->size;
    if (size > 1.4f) {
      ++largeGas;
      largeGasRings += gas->numberOfRing();
    } else {
      ++smallGas;
      smallGasRings += gas->numberOfRing();
    }
    for (auto& moon : rock->subPlanets) {
      EXPECT_GE(moon->info->size, 1.0f);
      EXPECT_LE(moon->info->size, 1.25f);
    }
    for (auto& moon : gas->subPlanets) EXPECT_LE(moon->info->size, 1.5f);
    // One system at a time: systems built at the same place would all overlap one another.
    engine::Destroy(&s->object());
    engine_.Frame(0.0f);
  }
  // Expected moons per body: rock 1/3 + 1/4 + 1/5 + 1/6 = 0.95, gas 1/2 + 1/3 + 1/4 + 1/5 = 1.283, star 1/2 + 1/3.
  // The tries are independent Bernoulli draws, so the total's variance is the sum of p(1 - p).
  auto expectSum = [&](int hits, std::initializer_list<double> ps, const char* what) {
    double mean = 0, var = 0;
    for (double p : ps) {
      mean += p;
      var += p * (1 - p);
    }
    EXPECT_NEAR(hits, kTrials * mean, 5 * std::sqrt(kTrials * var)) << what;
  };
  expectSum(rockMoons, {1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6}, "rock moons");
  expectSum(gasMoons, {1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5}, "gas moons");
  expectSum(sunMoons, {1.0 / 2, 1.0 / 3}, "star moons");
  EXPECT_EQ(largeGasRings, largeGas); // above 1.4 always exactly one ring
  ExpectBinomial(smallGasRings, smallGas, 0.5, "rings of gas planets up to 1.4");
  EXPECT_GT(largeGas, 0);
  EXPECT_GT(smallGas, 0);
}

TEST_F(SolarCreatorTest, FirstMoonTryChances) {
  // With maxSubPlanet 1 only the first try happens: 1/3 for a rock planet, 1/2 for a gas planet.
  constexpr int kTrials = 800;
  int rock = 0, gas = 0;
  for (int t = 0; t < kTrials; ++t) {
    SolarSystem* s = creator().CreateEmptySolarSystem();
    creator().AddOrbit(*s);
    rock += Moons(*creator().AddRockPlanet(*s, 0, 1));
    gas += Moons(*creator().AddGasPlanet(*s, 0, 1));
    engine::Destroy(&s->object());
    engine_.Frame(0.0f);
  }
  ExpectBinomial(rock, kTrials, 1.0 / 3, "rock first moon");
  ExpectBinomial(gas, kTrials, 1.0 / 2, "gas first moon");
}

TEST_F(SolarCreatorTest, SimpleSystemLayout) {
  for (int run = 0; run < 20; ++run) {
    SolarSystem* s = creator().CreateSimpleSolarSystem(nullptr, 7, 1.5f, 2.5f);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Orbits.size(), 7u);
    const auto& centre = s->Orbits[0]->planetsDetail;
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_TRUE(centre[0]->isSun());
    EXPECT_EQ(Moons(*centre[0]), 0);
    EXPECT_GE(centre[0]->GetDetail()->size, 1.5f);
    EXPECT_LE(centre[0]->GetDetail()->size, 2.5f);
    for (int k = 1; k < 7; ++k) {
      const auto& bodies = s->Orbits[static_cast<size_t>(k)]->planetsDetail;
      ASSERT_EQ(bodies.size(), 1u);
      const PlanetType type = bodies[0]->type();
      if (k <= 3) {
        EXPECT_EQ(type, PlanetType::rock) << "orbit " << k;
      } else {
        EXPECT_TRUE(type == PlanetType::rock || type == PlanetType::gas);
      }
      EXPECT_GT(s->Orbits[static_cast<size_t>(k)]->detail->radius,
                s->Orbits[static_cast<size_t>(k - 1)]->detail->radius);
    }
  }
}

TEST_F(SolarCreatorTest, CountsNeverReachTheUpperBound) {
  for (int run = 0; run < 30; ++run) {
    SolarSystem* m = creator().CreateMultiStarSystem(nullptr, 2, 4, 3, 1.0f, 1.2f);
    ASSERT_EQ(m->Orbits.size(), 4u);
    EXPECT_EQ(m->Orbits[0]->planetsDetail.size(), 2u);
    for (auto& star : m->Orbits[0]->planetsDetail) EXPECT_TRUE(star->isSun());
    for (size_t k = 1; k < 4; ++k) {
      const size_t n = m->Orbits[k]->planetsDetail.size();
      EXPECT_TRUE(n == 1 || n == 2) << n; // maxPlanetPerOrbit 3: one or two, never three
      for (auto& p : m->Orbits[k]->planetsDetail) EXPECT_FALSE(p->isSun());
    }
    SolarSystem* r = creator().CreateRandomStarSystem(nullptr, 1, 4, 1.0f, 1.2f);
    ASSERT_EQ(r->Orbits.size(), 1u);
    const size_t n = r->Orbits[0]->planetsDetail.size();
    EXPECT_GE(n, 1u);
    EXPECT_LE(n, 3u);
    for (auto& p : r->Orbits[0]->planetsDetail) EXPECT_TRUE(p->isSun());
  }
}

TEST_F(SolarCreatorTest, SoloBuilders) {
  SolarSystem* home = creator().CreateSoloHomeStar(nullptr);
  ASSERT_EQ(home->Orbits.size(), 1u);
  ASSERT_EQ(home->TotalNumberOfPlanet(), 1);
  auto sun = std::dynamic_pointer_cast<GameDefine::SunDetail>(home->mainPlanet()->GetDetail());
  ASSERT_TRUE(sun);
  EXPECT_EQ(sun->color, 0);
  EXPECT_EQ(sun->size, 2.0f);

  SolarSystem* star = creator().CreateSoloStar(nullptr, 3.0f);
  EXPECT_EQ(star->mainPlanet()->GetDetail()->size, 3.0f);
  EXPECT_FALSE(star->anotherLightSource);

  SolarSystem* rock = creator().CreateSoloPlanet(nullptr, true);
  EXPECT_EQ(rock->mainPlanet()->type(), PlanetType::rock);
  EXPECT_EQ(rock->anotherLightSource.get(), scene_.camPosition.get());
  SolarSystem* gas = creator().CreateSoloPlanet(nullptr, false);
  EXPECT_EQ(gas->mainPlanet()->type(), PlanetType::gas);

  // Building into an existing system adds to it.
  SolarSystem* again = creator().CreateSoloStar(home, 1.0f);
  EXPECT_EQ(again, home);
  EXPECT_EQ(home->Orbits.size(), 2u);
}

// Every whole-system builder, seeded, as saved bytes: the same seed gives the same bytes, another seed others.
std::string Build(SolarCreator& c, int which, uint32_t seed) {
  engine::Random::InitState(seed);
  SolarSystem* s = nullptr;
  switch (which) {
  case 0:
    s = c.CreateSoloHomeStar(nullptr);
    break;
  case 1:
    s = c.CreateSoloStar(nullptr, 1.7f);
    break;
  case 2:
    s = c.CreateSoloPlanet(nullptr, true);
    break;
  case 3:
    s = c.CreateSoloPlanet(nullptr, false);
    break;
  case 4:
    s = c.CreateSimpleSolarSystem(nullptr, 6, 1.0f, 2.0f);
    break;
  case 5:
    s = c.CreateMultiStarSystem(nullptr, 3, 5, 4, 1.0f, 2.0f);
    break;
  default:
    s = c.CreateRandomStarSystem(nullptr, 6, 4, 1.0f, 2.0f);
    break;
  }
  return s ? SaveFormat::Write(SolarSystem::GenetateSolarSystemData(*s)) : std::string();
}

TEST_F(SolarCreatorTest, SameSeedSameSystem) {
  for (int which = 0; which < 7; ++which) {
    SCOPED_TRACE(which);
    const std::string a = Build(creator(), which, 1234);
    const std::string b = Build(creator(), which, 1234);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Build(creator(), which, 98765));
  }
}

TEST_F(SolarCreatorTest, MissingTemplateIsReportedNotFatal) {
  creator().solarTemplate = engine::Prefab();
  EXPECT_EQ(creator().CreateEmptySolarSystem(), nullptr);
  EXPECT_EQ(creator().CreateSimpleSolarSystem(nullptr, 3, 1, 2), nullptr);
}

} // namespace
} // namespace game
