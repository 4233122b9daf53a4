// The arcade's controller: which level a system plays, leaving with ExitLevel (levels, slot, GP stored at once),
// the earned counters, and the fixed test system.
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/arcade/GameControl.h"
#include "game/core/FileData.h"
#include "game/core/GameState.h"
#include "game/generation/ModelScene.h"
#include "game/model/ModelFixture.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {
using namespace game;
namespace fs = std::filesystem;
using game::test::AddBody;
using game::test::AddRock;
using game::test::AddSun;
using game::test::MakeRecord;
using game::test::MakeSystem;

// Every test runs on its own engine and its own data folder, so slot files and preferences written
// by one test are not seen by another. The engine is a member, so it exists before SetUp runs, and
// the helpers below can create objects as soon as SetUp has pointed the paths at the folder.
class GameControlTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps parallel runs apart and the test's name keeps the tests of one process
    // apart.
    dir =
        std::filesystem::path(::testing::TempDir()) / ("arcade-control-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an earlier run could otherwise hand this test an
    // old slot file.
    std::filesystem::remove_all(dir);
    engine::Paths::SetRoot(dir);
    // The root is set first and the preferences are reloaded after it, so values still in memory
    // from the previous test give way to those of the new, empty folder.
    engine::Prefs::SetFile({});
    engine::Prefs::Reload();
  }
  void TearDown() override {
    // The engine goes down while the root still points at the test's folder; the other order would
    // let anything written during shutdown land elsewhere.
    engine.Shutdown();
    engine::Paths::SetRoot({});
  }
  // The system is assigned directly and no frame is run, so the tests call a controller that knows
  // its system but has not been updated. Null is accepted here, as the fixed test system's case
  // uses it.
  GameControl* Control(SolarSystem* solar) {
    auto* control = engine::CreateObject("GameControl")->AddComponent<GameControl>();
    control->mySolar = solar;
    return control;
  }

  std::filesystem::path dir;
  engine::Engine engine;
};

// The body's mass of 10 is far below its forming mass of 10000, so it counts as still forming.
PlanetSystem* AddForming(SolarSystem& s, int orbit) {
  auto record = MakeRecord<GameDefine::FormingPlanetDetail>(PlanetType::formingPlanet, 1.0f, 10);
  record->formingMass = 10000;
  return AddBody(s, orbit, record);
}

TEST_F(GameControlTest, LevelFollowsHowFarTheSystemHasDeveloped) {
  struct Case {
    const char* what;
    // A function rather than a ready system, so each system is built only when the loop reaches
    // its case.
    std::function<SolarSystem*()> build;
    int level;
    const char* why; // as the developer log gives it: "arcade: level 3 (3 bodies)"
  };
  // The centre of the system is judged before its size: two stars in orbit 0 give 5 with the
  // reason "2 bodies at the centre", while a star and a rock in separate orbits, also two bodies,
  // give 2.
  const Case cases[] = {
      {"the starting forming body",
       [] {
         SolarSystem* s = MakeSystem(1);
         AddForming(*s, 0);
         return s;
       },
       0, "starting system"},
      {"two stars at the centre, two bodies in all",
       [] {
         SolarSystem* s = MakeSystem(1);
         AddSun(*s, 0);
         AddSun(*s, 0);
         return s;
       },
       5, "2 bodies at the centre"},
      {"a lone main body of level 6 (60000 = 10000 + 5 x 10000)",
       [] {
         SolarSystem* s = MakeSystem(1);
         AddSun(*s, 0, 1.0f, 60000);
         return s;
       },
       5, "main body of level code 6"},
      {"a neutron star at the centre (level 1 + 40)",
       [] {
         SolarSystem* s = MakeSystem(1);
         AddBody(*s, 0, MakeRecord<GameDefine::NeutronDetail>(PlanetType::neutron, 0.5f, 400000));
         return s;
       },
       5, "main body of level code 41"},
      {"a black hole at the centre (level 1 + 60)",
       [] {
         SolarSystem* s = MakeSystem(1);
         AddBody(*s, 0, MakeRecord<GameDefine::BlackHoleDetail>(PlanetType::blackhole, 0.5f, 600000));
         return s;
       },
       5, "main body of level code 61"},
      {"three bodies with a main body of level 5",
       [] {
         // A mass of 50000 = 10000 + 4 x 10000 is level 5, one short of the level 6 that alone
         // gives 5 above, so here the number of bodies decides.
         SolarSystem* s = MakeSystem(3);
         AddSun(*s, 0, 1.0f, 50000);
         AddRock(*s, 1);
         AddRock(*s, 2);
         return s;
       },
       3, "3 bodies"},
      {"a star and a rock planet",
       [] {
         SolarSystem* s = MakeSystem(2);
         AddSun(*s, 0);
         AddRock(*s, 1);
         return s;
       },
       2, "2 bodies"},
      {"seven bodies",
       [] {
         // Seven bodies give 5, not 7: the body count is not passed on unchanged as the level.
         SolarSystem* s = MakeSystem(7);
         AddSun(*s, 0);
         for (int orbit = 1; orbit < 7; ++orbit) AddRock(*s, orbit);
         return s;
       },
       5, "7 bodies"},
  };
  for (const Case& c : cases) {
    GameControl* control = Control(c.build());
    EXPECT_EQ(control->SelectedGameLevel(), c.level) << c.what;
    EXPECT_EQ(control->ChooseLevel().why, c.why) << c.what;
    // The static functions of the controller work through whichever one exists, so the old one is
    // removed, and a frame run, before the next case adds its own.
    engine::Destroy(&control->object());
    engine.Frame(1.0f / 60);
  }
}

TEST_F(GameControlTest, AForcedTestLevelWinsOverTheSystem) {
  SolarSystem* s = MakeSystem(1);
  // This system alone would give level 0, as in the first case above, so a result of 4 can only
  // come from the forced level.
  AddForming(*s, 0);
  GameControl* control = Control(s);
  control->isLevelTesting = true;
  control->testingLevel = 4;
  EXPECT_EQ(control->SelectedGameLevel(), 4);
}

TEST_F(GameControlTest, ExitLevelLevelsUpWritesTheSlotAndStoresExactlyTheEarnedGP) {
  GameState& state = GameState::share();
  state.GP = 1000;
  // Storing 1000 first means that the 1120 read back later must have been written by ExitLevel.
  state.SaveGPValue();
  SolarSystem* s = MakeSystem(2);
  PlanetSystem* star = AddSun(*s, 0, 1.0f, 60000); // grown to level 6 in the arcade
  AddRock(*s, 1, 0.5f, 3000);                      // level 3
  GameControl* control = Control(s);
  // ExitLevel asks for this scene by name. An empty builder is enough, because the test runs no
  // further frame and only checks which scene is pending.
  engine.RegisterScene("MainScene", [](engine::Scene&) {});
  control->earnedGP = 120;
  control->earnedMass = 51000; // shown only: the mass is in the bodies

  control->ExitLevel();

  EXPECT_FLOAT_EQ(star->GetDetail()->size, 1.5f); // 1 + 0.1 x (6 - 1)
  EXPECT_EQ(state.GP, 1120);                      // 1000 + 120
  // Without the reload the next check could be met by the value in memory, even if nothing had
  // reached the file.
  engine::Prefs::Reload();                        // what the preference file holds
  EXPECT_EQ(state.LoadValue("NumberOfGP"), 1120) << "stored at once";
  auto data = SolarLoader::Load(state.FileIndex());
  ASSERT_TRUE(data.has_value());
  ASSERT_EQ(data->orbitPlanets.size(), 2u);
  ASSERT_EQ(data->orbitPlanets[0].size(), 1u);
  // Still 60000 and not 111000: adding the 51000 earned would count the same mass twice.
  EXPECT_EQ(data->orbitPlanets[0][0]->parameter->mass, 60000);
  EXPECT_FLOAT_EQ(data->orbitPlanets[0][0]->size, 1.5f);
  EXPECT_FLOAT_EQ(data->orbitPlanets[1][0]->size, 0.54f); // rock: 0.5 + 0.02 x (3 - 1)
  EXPECT_EQ(engine.pendingScene(), "MainScene");
}

// Leaving the arcade on a full disk (here a folder in the way of the temporary file) loses nothing that was played:
// the slot file keeps what it held, the system flown is what the slot loads (the editor opens it) until a save of it
// succeeds, and then the file has it.
TEST_F(GameControlTest, ExitLevelOnAFullDiskKeepsTheSystemFlownUntilASaveSucceeds) {
  GameState& state = GameState::share();
  SolarSystem* before = MakeSystem(1);
  // One orbit and a mass of 1000 differ from the two orbits and 60000 flown later, so the checks
  // can tell which system was loaded.
  AddSun(*before, 0, 1.0f, 1000);
  ASSERT_TRUE(SolarLoader::Save(*before, state.FileIndex()));
  const fs::path slot = engine::Paths::PersistentDataPath() / (SolarLoader::FileName(state.FileIndex()) + ".bytes");
  // The name has to match the save's temporary file exactly, process id included; with another
  // name the save would succeed and the test would prove nothing.
  const fs::path blocker = slot.string() + ".tmp-" + std::to_string(::getpid());
  fs::create_directories(blocker);

  SolarSystem* s = MakeSystem(2);
  AddSun(*s, 0, 1.0f, 60000);
  AddRock(*s, 1, 0.5f, 3000);
  GameControl* control = Control(s);
  engine.RegisterScene("MainScene", [](engine::Scene&) {});
  control->ExitLevel();
  EXPECT_TRUE(SolarLoader::lastSaveFailed());
  EXPECT_EQ(engine.pendingScene(), "MainScene");
  auto held = SolarLoader::Load(state.FileIndex());
  ASSERT_TRUE(held.has_value());
  ASSERT_EQ(held->orbitPlanets.size(), 2u) << "the system flown, not the one in the file";
  EXPECT_EQ(held->orbitPlanets[0][0]->parameter->mass, 60000);

  // This removes the folder only while it is empty, which holds as long as the failed save put
  // nothing into it.
  fs::remove(blocker);
  ASSERT_TRUE(SolarLoader::Save(*s, state.FileIndex())); // the editor's next save

  EXPECT_FALSE(SolarLoader::lastSaveFailed());
  // Read through FileData because SolarLoader::Load can answer with a system held in memory, as it
  // did above, and would not show that the file was written.
  auto file = FileData::Load<SolarData>(SolarLoader::FileName(state.FileIndex()));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->orbitPlanets.size(), 2u);
  EXPECT_EQ(file->orbitPlanets[0][0]->parameter->mass, 60000);
}

TEST_F(GameControlTest, EarnedCountersCountOnlyWhileAControllerExists) {
  // These amounts must be dropped, not kept for a later controller: the totals below are 26 = 6 +
  // 20 and 700, not 31 and 705.
  GameControl::AddEarnedGP(5);
  GameControl::AddEarnedMass(5); // no arcade: nothing to count and nothing reported
  EXPECT_FALSE(GameControl::isPlayerSolar(MakeSystem(0)));
  SolarSystem* s = MakeSystem(1);
  GameControl* control = Control(s);
  GameControl::AddEarnedGP(6);
  GameControl::AddEarnedGP(20);
  GameControl::AddEarnedMass(700);
  EXPECT_EQ(control->earnedGP, 26);
  EXPECT_EQ(control->earnedMass, 700);
  EXPECT_TRUE(GameControl::isPlayerSolar(s));
  // Having a controller is not enough; a system other than the one it was given is still not the
  // player's.
  EXPECT_FALSE(GameControl::isPlayerSolar(MakeSystem(0)));
  control->ConfigRadarRadius(40.0f);
  EXPECT_FLOAT_EQ(control->removeRadius, 75.0f); // 40 + 35
}

TEST_F(GameControlTest, TheTestSystemIsAStarThreeGasPlanetsWithMoonsAndARockPlanetAtLevelFour) {
  // The builders need the model scene and one frame to start before a system can be made from
  // them.
  CreateModelScene();
  engine.Frame(1.0f / 60);
  GameControl* control = Control(nullptr);
  SolarSystem* s = control->CreateTestSolar();
  ASSERT_NE(s, nullptr);
  // One orbit for the star, three for the gas planets and one for the rock, so the rock is in
  // orbit 4.
  ASSERT_EQ(s->Orbits.size(), 5u);
  EXPECT_TRUE(s->mainPlanet()->isSun());
  for (int orbit = 1; orbit <= 3; ++orbit) {
    ASSERT_EQ(s->GetOrbit(orbit)->planetsDetail.size(), 1u);
    PlanetSystem* gas = s->GetOrbit(orbit)->planetsDetail[0].get();
    EXPECT_EQ(gas->type(), PlanetType::gas);
    EXPECT_EQ(gas->numberOfSubPlanet(), 1);
  }
  PlanetSystem* rock = s->GetOrbit(4)->planetsDetail[0].get();
  EXPECT_EQ(rock->type(), PlanetType::rock);
  EXPECT_EQ(s->mainPlanet()->parameter().mass, 40000); // star level 4: 10000 + 3 x 10000
  EXPECT_EQ(rock->parameter().mass, 4000);             // rock level 4: 1000 + 3 x 1000
  EXPECT_EQ(rock->parameter().HP, rock->parameter().mass);
}

} // namespace
