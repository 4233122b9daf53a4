// A live system to its record tree and back, with the scene's real builders and templates.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/bodies/AsteroidCreator.h"
#include "game/bodies/PlanetCreator.h"
#include "game/core/SaveFormat.h"
#include "game/generation/ModelScene.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/RingControl.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/model/SubPlanetControl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace game {
namespace {

class LoadSaveTest : public ::testing::Test {
protected:
  LoadSaveTest() {
    scene_ = CreateModelScene();
    engine::CreateObject("AsteroidCreator")->AddComponent<AsteroidCreator>();
  }
  SolarCreator& builder() { return *scene_.solar; }
  static std::string Bytes(const SolarSystem& s) { return SaveFormat::Write(SolarSystem::GenetateSolarSystemData(s)); }

  engine::Engine engine_;
  ModelScene scene_;
};

TEST_F(LoadSaveTest, EveryWholeSystemBuilderRoundTripsByteForByteAndRepeatsWithASeed) {
  const std::vector<std::pair<const char*, std::function<SolarSystem*(SolarCreator&)>>> builders = {
      {"empty", [](SolarCreator& b) { return b.CreateEmptySolarSystem(); }},
      {"solo home star", [](SolarCreator& b) { return b.CreateSoloHomeStar(nullptr); }},
      {"solo star", [](SolarCreator& b) { return b.CreateSoloStar(nullptr, 3); }},
      {"solo rock planet", [](SolarCreator& b) { return b.CreateSoloPlanet(nullptr, true); }},
      {"solo gas planet", [](SolarCreator& b) { return b.CreateSoloPlanet(nullptr, false); }},
      {"simple", [](SolarCreator& b) { return b.CreateSimpleSolarSystem(nullptr, 6, 1, 2); }},
      {"multi star", [](SolarCreator& b) { return b.CreateMultiStarSystem(nullptr, 3, 5, 4, 1, 2); }},
      {"random", [](SolarCreator& b) { return b.CreateRandomStarSystem(nullptr, 7, 5, 1, 3); }},
  };
  for (const auto& [name, build] : builders) {
    engine::Random::InitState(1234);
    SolarSystem* s = build(builder());
    ASSERT_NE(s, nullptr) << name;
    s->ConfigPlanetInitialMass();
    s->ConfigPlanetFullHP();
    const std::string first = Bytes(*s);

    engine::Random::InitState(1234);
    SolarSystem* again = build(builder());
    again->ConfigPlanetInitialMass();
    again->ConfigPlanetFullHP();
    EXPECT_EQ(Bytes(*again), first) << name << ": the same seed gives the same system";

    auto data = SaveFormat::Read(first);
    ASSERT_TRUE(data) << name;
    SolarSystem* loaded = SolarSystem::LoadSolarSystemData(*data);
    ASSERT_NE(loaded, nullptr) << name;
    EXPECT_EQ(loaded->TotalNumberOfPlanet(), s->TotalNumberOfPlanet()) << name;
    EXPECT_EQ(Bytes(*loaded), first) << name << ": save, load, save";
  }
}

TEST_F(LoadSaveTest, LoadingSkipsUnknownKindsButKeepsThemAndShowsEmptyOrbitsHidden) {
  SolarData data(3);
  for (auto& o : data.orbits) o = std::make_shared<GameDefine::OrbitDetail>();
  auto sun = PlanetCreator::CreateSunDetail(0, 2);
  sun->parameter->mass = 5; // below a star's initial mass: repaired on load
  data.orbitPlanets[0].push_back(sun);
  auto strange = std::make_shared<GameDefine::SunDetail>();
  strange->type = static_cast<PlanetType>(9);
  data.orbitPlanets[2].push_back(strange);
  data.orbitPlanets[2].push_back(PlanetCreator::CreateRockPlanetDetail(1));

  engine::LogCapture log;
  SolarSystem* s = SolarSystem::LoadSolarSystemData(data);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Orbits.size(), 3u);
  EXPECT_TRUE(s->Orbits[1]->planetsDetail.empty());
  EXPECT_FLOAT_EQ(s->Orbits[1]->revolutionSpeed, 0.0f); // hidden
  EXPECT_GT(s->Orbits[1]->detail->radius, 0.0f);
  ASSERT_EQ(s->Orbits[2]->planetsDetail.size(), 1u); // the unknown kind is not shown
  EXPECT_EQ(s->Orbits[2]->planetsDetail[0]->index, 0);
  EXPECT_EQ(s->mainPlanet()->parameter().mass, 10000);
  EXPECT_EQ(log.Count("unknown type 9"), 1);

  // The record the game cannot show is written back, so the slot keeps it.
  const SolarData saved = SolarSystem::GenetateSolarSystemData(*s);
  ASSERT_EQ(saved.orbitPlanets[2].size(), 2u);
  EXPECT_EQ(saved.orbitPlanets[2][1], strange);
  EXPECT_EQ(saved.orbits[1], data.orbits[1]); // records are shared, not copied
}

TEST_F(LoadSaveTest, StarterSystemAndSlotSave) {
  SolarSystem* s = SolarLoader::CreateStarterSolar();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isInitialSolar());
  ASSERT_EQ(s->Orbits.size(), 1u);
  EXPECT_FLOAT_EQ(s->Orbits[0]->detail->radius, 0.0f);
  PlanetSystem* body = s->mainPlanet();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isFormingStar());
  EXPECT_EQ(body->parameter().mass, 10);

  // Through the slot file and back, as a new slot is first opened: size level 1 of the forming body.
  engine::Paths::SetRoot(std::filesystem::temp_directory_path() / ("orbalune-m1-" + std::to_string(::getpid())));
  ASSERT_TRUE(SolarLoader::Save(*s, 7));
  auto data = SolarLoader::Load(7);
  ASSERT_TRUE(data);
  SolarSystem* loaded = SolarSystem::LoadSolarSystemData(*data);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->isInitialSolar());
  EXPECT_EQ(loaded->mainPlanet()->parameter().mass, 10);
  EXPECT_FLOAT_EQ(loaded->mainPlanet()->info->size, 0.5f);
  std::filesystem::remove_all(engine::Paths::Root());
  engine::Paths::SetRoot({});
}

TEST_F(LoadSaveTest, MoonsAndRingsFollowTheBodyAndItsRecord) {
  SolarSystem* s = builder().CreateEmptySolarSystem();
  s->CreateNewOrbit();
  PlanetSystem* gas = s->AddGasPlanet(PlanetCreator::CreateGasPlanetDetail(1), 0);
  ASSERT_NE(gas, nullptr);
  gas->AddNewRing();
  gas->AddNewRing(glm::vec3(40, 0, 0));
  gas->AddNewSubPlanet(0.5f, glm::vec3(10, 20, 30));
  ASSERT_EQ(gas->rings.size(), 2u);
  EXPECT_FLOAT_EQ(gas->rings[1]->transform().localScale().x, 1.13f);
  EXPECT_FLOAT_EQ(gas->PlanetSize(), 2.26f); // twice the outermost ring
  EXPECT_FLOAT_EQ(gas->subPlanets[0]->orbitRadius, 1 + 0.5f * 0.3f + 0.2f);
  EXPECT_EQ(gas->GetDetail()->rings->size(), 2u);

  gas->UpgradePlanet(2);
  EXPECT_FLOAT_EQ(gas->rings[0]->transform().localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(gas->rings[1]->transform().localScale().x, 2.13f);
  EXPECT_FLOAT_EQ(gas->subPlanets[0]->orbitRadius, 2 + 0.5f * 0.3f + 0.2f);

  // Removing the inner ring leaves the outer one at its scale until the next resize.
  gas->DestroyRing(gas->rings[0].get());
  EXPECT_EQ(gas->GetDetail()->rings->size(), 1u);
  EXPECT_FLOAT_EQ(gas->rings[0]->transform().localScale().x, 2.13f);
  gas->DestroySubPlanet(gas->subPlanets[0].get());
  EXPECT_TRUE(gas->GetDetail()->subPlanets->empty());
  EXPECT_TRUE(gas->subOrbits.empty());
}

TEST_F(LoadSaveTest, BeltsFollowTheirOrbitsAndGatherMaterial) {
  SolarSystem* s = builder().CreateEmptySolarSystem();
  for (int i = 0; i < 3; ++i) s->CreateNewOrbit();
  s->AddSun(PlanetCreator::CreateSunDetail(0, 1), 0);
  s->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(1), 1);
  s->ReconfigOrbitPlant();

  // Orbit 2 is empty: its belt turns at 63 / r.
  auto belt = s->CreateNewAsteroid(2, 4000);
  EXPECT_FLOAT_EQ(belt->radius, s->Orbits[2]->detail->radius);
  EXPECT_FLOAT_EQ(belt->speed, 63.0f / belt->radius);
  EXPECT_EQ(belt->amount, 100); // 4000 / 40
  auto centre = s->CreateNewAsteroid(0, 1000);
  EXPECT_EQ(centre->planeType, 1);
  EXPECT_FLOAT_EQ(centre->radius, s->mainPlanet()->PlanetSize() + 0.5f);

  // Gathering switched on after drawing: not active until the belts are drawn again.
  belt->growing = 1;
  EXPECT_FALSE(s->hasSolarAbsorb());
  s->AddAsteroidMass(400);
  EXPECT_EQ(belt->mass, 4000);
  s->RedarwAsteroid();
  ASSERT_TRUE(s->hasSolarAbsorb());
  s->AddAsteroidMass(400); // the only active belt: 4400 / 40 = 110 pieces
  EXPECT_EQ(belt->mass, 4400);
  EXPECT_EQ(belt->amount, 110);
  EXPECT_EQ(s->FindAsteroidZone(belt)->count, 110);
  s->AddAsteroidMass(20000000);
  EXPECT_EQ(belt->mass, 10000000);
  EXPECT_EQ(s->FindAsteroidZone(belt)->drawnPieces(), 400);
  s->AddAsteroidMassAtOrbit(5000, 2); // completing with GP may pass the cap
  EXPECT_EQ(belt->mass, 10005000);

  // A loaded belt whose orbit moved by more than 0.1 moves with it; by 0.05 it stays.
  auto near = std::make_shared<GameDefine::AsteroidData>();
  near->index = 1;
  near->radius = s->Orbits[1]->detail->radius + 0.05f;
  auto far = std::make_shared<GameDefine::AsteroidData>();
  far->index = 2;
  far->radius = s->Orbits[2]->detail->radius - 0.5f;
  s->asteroids.push_back(near);
  s->asteroids.push_back(far);
  s->RedarwAsteroid();
  EXPECT_FLOAT_EQ(near->radius, s->Orbits[1]->detail->radius + 0.05f);
  EXPECT_FLOAT_EQ(far->radius, s->Orbits[2]->detail->radius);
  EXPECT_EQ(s->asteroidAllZone.size(), 4u);

  s->RemoveAsteroidZone(far);
  EXPECT_EQ(s->FindAsteroidData(2), belt);
  EXPECT_EQ(s->asteroids.size(), 3u);
  auto undrawn = std::make_shared<GameDefine::AsteroidData>();
  s->asteroids.push_back(undrawn);
  s->RemoveAsteroidZone(undrawn); // no drawn belt: the record stays
  EXPECT_EQ(s->asteroids.size(), 4u);
}

TEST_F(LoadSaveTest, AbsorbedMaterialReachesZoneZeroOrABelt) {
  SolarSystem* s = builder().CreateEmptySolarSystem();
  s->CreateNewOrbit();
  s->CreateNewOrbit();
  PlanetSystem* rock = s->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(1), 0);
  s->ReconfigOrbitPlant();
  s->ConfigPlanetInitialMass();
  rock->AddNewAsteroid(0, 1500, 0);
  rock->parameter().AbsorbIndex = 1;
  rock->AbsorbAsteroid(300); // into zone 0, 300 / 15 = 20 pieces; the body does not grow
  const auto& zone = (*rock->GetDetail()->asteroids)[0];
  EXPECT_EQ(zone->mass, 300);
  // A zone is drawn with at least one piece, so 19 more make the 20 that 300 stands for.
  EXPECT_EQ(zone->amount, 19);
  EXPECT_EQ(rock->parameter().mass, 1000);
  EXPECT_EQ(rock->FindDefaultAsteroidZone()->count, 20);

  // Growth stopped, but a belt gathers: everything goes to the belt.
  auto belt = s->CreateNewAsteroid(1, 0);
  belt->growing = 1;
  s->RedarwAsteroid();
  rock->parameter().AbsorbIndex = -1;
  engine::Random::InitState(99);
  for (int i = 0; i < 10; ++i) rock->AbsorbAsteroid(40);
  EXPECT_EQ(belt->mass, 400);
  EXPECT_EQ(rock->parameter().mass, 1000);
  rock->RemoveAsteroid(0);
  EXPECT_TRUE(rock->GetDetail()->asteroids->empty());
  EXPECT_EQ(rock->FindDefaultAsteroidZone(), nullptr);
}

TEST_F(LoadSaveTest, AZoneTakesAbsorbedMaterialUpToTenMillionAndRefusesTheRest) {
  SolarSystem* s = builder().CreateEmptySolarSystem();
  s->CreateNewOrbit();
  PlanetSystem* rock = s->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(1), 0);
  s->ReconfigOrbitPlant();
  s->ConfigPlanetInitialMass();
  rock->AddNewAsteroid(9999000, 1500, 0); // a moon zone that has gathered far past its target: 666600 pieces
  rock->parameter().AbsorbIndex = 1;
  const auto& zone = (*rock->GetDetail()->asteroids)[0];

  rock->AbsorbAsteroid(5000); // 10,004,000 is cut to the cap of 10,000,000: 10000000 / 15 = 666666, 66 more pieces
  EXPECT_EQ(zone->mass, 10000000);
  EXPECT_EQ(zone->amount, 666666);
  EXPECT_EQ(rock->FindDefaultAsteroidZone()->count, 666666);

  rock->AbsorbAsteroid(1000); // a full zone takes nothing more, and the body does not take it either
  EXPECT_EQ(zone->mass, 10000000);
  EXPECT_EQ(zone->amount, 666666);
  EXPECT_EQ(rock->FindDefaultAsteroidZone()->count, 666666);
  EXPECT_EQ(rock->parameter().mass, 1000);
}

} // namespace
} // namespace game
