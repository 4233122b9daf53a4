// Seeded runs repeat. The title on its own and the editor with a player's first minutes, each played from an empty
// data folder for 900 frames of 1/60 s the way "orbalune --headless --frames 900 --seed N" plays them, end in the
// same state (StateHash) and leave the same slot and preference files byte for byte when the seed is the same;
// another seed ends somewhere else.
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "game/core/DevicePasscode.h"
#include "game/core/GameState.h"
#include "game/editor/CamZoom.h"
#include "game/editor/PlanetConfigMenu.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainUIControl.h"
#include "support/GameDataFolder.h"
#include "support/SceneDriver.h"
#include "support/StateHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

struct SeededRun {
  std::vector<std::string> state;
  uint64_t hash = 0;
  std::string slot;  // slot 0's bytes; empty when the run wrote none
  std::string prefs; // the preference file's bytes
};

constexpr int kFrames = 900;
using Player = std::function<void(testsupport::SceneDriver&)>;

// The editor's first minutes: the starter body completed into the home star (its look is drawn at random), for
// GP the player brings.
void CompleteTheStarter(testsupport::SceneDriver& driver) {
  driver.Frames(40); // the slot is loaded half a second in
  auto* control = driver.engine().activeScene().FindObjectOfType<game::MainUIControl>();
  ASSERT_NE(control, nullptr);
  game::GameState::share().GP = 5000;
  game::SolarSystem* solar = game::SolarLoader::share.get();
  ASSERT_NE(solar, nullptr);
  for (const auto& orbit : solar->Orbits)
    for (const auto& p : orbit->planetsDetail)
      if (p) p->isPause = true;
  auto* config = control->planetMenu->GetComponent<game::PlanetEditMenu>()->configMenu.get();
  const game::CamZoom* zoom = control->cam->GetComponent<game::CamZoom>();
  const std::string planet = "UI Root/PlanetMenu/";
  driver.Tap("UI Root/MainMenu/Left/PlanetButton");
  driver.TapScreen(glm::vec2(zoom->solarCam->WorldToScreenPoint(solar->mainPlanet()->transform().position())), 8);
  driver.Tap(planet + "SelectMenu/Bottom/LookInsideButton");
  for (int step = 0; step < 2; ++step) { // complete the forming, then transform
    driver.Tap(planet + "ConfigMenu/Bottom/CompleteAbsorbButton");
    ASSERT_TRUE(driver.RunUntil([&] { return !config->isBusy; }, 300, "the completion ends"));
  }
  ASSERT_TRUE(solar->mainPlanet() && solar->mainPlanet()->isSun());
  driver.Tap(planet + "ConfigMenu/BottomLeft/BackButton");
  driver.Tap(planet + "SelectMenu/BottomLeft/BackButton");
}

// Plays scene as a seeded host run does: the engine's generator and a new install's seed from seed, the player (if
// any), frames up to kFrames, then the normal quit (behaviours hear it, the preferences are flushed). folder names
// the run's data folder.
SeededRun Play(const std::string& scene, const Player& player, uint32_t seed, const std::string& folder) {
  SeededRun run;
  testsupport::GameDataFolder data;
  game::DevicePasscode::Forget(); // a new process
  {
    engine::Engine engine;
    engine::Random::InitState(seed);
    game::DevicePasscode::SeedNewInstalls(seed);
    data.Open(folder);
    testsupport::SceneDriver driver(engine);
    driver.Open(scene);
    if (player) player(driver);
    EXPECT_LE(engine.time().frameCount, static_cast<uint64_t>(kFrames));
    driver.Frames(kFrames - static_cast<int>(engine.time().frameCount));
    run.state = testsupport::StateLines(engine);
    run.hash = testsupport::StateHash(run.state);
    engine.ApplicationQuit();
    engine::Prefs::Save();
    engine.Shutdown();
  }
  engine::Paths::ReadFile(engine::Paths::PersistentDataPath() / "Solar-00.bytes", run.slot);
  engine::Paths::ReadFile(engine::Prefs::File(), run.prefs);
  game::DevicePasscode::SeedNewInstalls(std::nullopt);
  game::DevicePasscode::Forget();
  data.Close();
  return run;
}

// The first line where two states part, for the failure message.
std::string FirstDifference(const SeededRun& a, const SeededRun& b) {
  for (size_t i = 0; i < std::min(a.state.size(), b.state.size()); ++i)
    if (a.state[i] != b.state[i]) return "line " + std::to_string(i) + ":\n  " + a.state[i] + "\n  " + b.state[i];
  return "one state has " + std::to_string(a.state.size()) + " lines, the other " + std::to_string(b.state.size());
}

struct Case {
  const char* what;
  const char* scene;
  Player player;
  bool slot; // the run writes a slot
};

TEST(SeededRunTest, TheSameSeedRepeatsAndAnotherSeedEndsElsewhere) {
  const Case cases[] = {
      {"the title on its own", "StartScene", nullptr, false},
      {"the editor with the starter completed", "MainScene", CompleteTheStarter, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = c.scene;
    const SeededRun a = Play(c.scene, c.player, 11, "seeded-" + name + "-a");
    const SeededRun b = Play(c.scene, c.player, 11, "seeded-" + name + "-b");
    const SeededRun other = Play(c.scene, c.player, 12, "seeded-" + name + "-other");
    ASSERT_GT(a.state.size(), 10u) << "a scene was running";
    EXPECT_EQ(a.hash, b.hash) << FirstDifference(a, b);
    EXPECT_EQ(a.slot, b.slot);
    EXPECT_FALSE(a.prefs.empty()) << "the preferences were written on quit";
    EXPECT_EQ(a.prefs, b.prefs) << "the per-install seed and every checksum made from it";
    EXPECT_NE(a.hash, other.hash);
    EXPECT_NE(a.prefs, other.prefs) << "another seed, another per-install seed";
    EXPECT_EQ(!a.slot.empty(), c.slot);
    if (c.slot) {
      EXPECT_NE(a.slot, other.slot) << "another seed, another star";
    }
  }
}

} // namespace
