// Seeded runs repeat, and end where they ended before. The title on its own, the editor with a player's first minutes
// and the arcade flown by taps (Bullet's rigid bodies and triggers included), each played from an empty data folder
// in frames of 1/60 s the way "orbalune --headless --frames N --seed N" plays them, end in the same state
// (StateHash) and leave the same slot and preference files byte for byte when the seed is the same; another seed
// ends somewhere else. And seed 11 ends in a known state: its hashes are pinned per build kind (compiler, build type,
// sanitizers; the optimiser may round differently), one for each part of the state, so a change of behaviour shows
// as a changed number that names what moved. A change meant to move it updates the number the failure prints.
#include "engine/core/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/PlayerControl.h"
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

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// The parts of a state, each pinned on its own so that a failure says which moved.
enum Part { kClock, kObjects, kRecords, kPartCount };
constexpr const char* kPartNames[kPartCount] = {
    "the frame count and the random generator's next draw",
    "the objects (their paths, layers, activity and transforms: what moved, flew or was made)",
    "the solar systems' records (masses, levels, looks: what the rules changed)",
};

struct SeededRun {
  std::vector<std::string> state;
  uint64_t hash = 0;
  uint64_t parts[kPartCount] = {};
  std::string slot;  // slot 0's bytes; empty when the run wrote none
  std::string prefs; // the preference file's bytes
};

// The state's lines split into its parts: the first line is the clock, a solar system's JSON follows its "records
// of" line up to the next scene, everything else is an object.
void HashParts(SeededRun& run) {
  std::vector<std::string> lines[kPartCount];
  Part part = kObjects;
  for (size_t i = 0; i < run.state.size(); ++i) {
    const std::string& line = run.state[i];
    if (i == 0) {
      lines[kClock].push_back(line);
      continue;
    }
    if (line.starts_with("scene ")) part = kObjects;
    if (line.starts_with("records of ")) part = kRecords;
    lines[part].push_back(line);
  }
  for (int p = 0; p < kPartCount; ++p) run.parts[p] = testsupport::StateHash(lines[p]);
}

using Player = std::function<void(testsupport::SceneDriver&)>;

// The editor's first minutes: the starter body completed into the home star (its look is drawn at random), for
// GP the player brings.
void CompleteTheStarter(testsupport::SceneDriver& driver) {
  driver.Frames(40); // the slot is loaded half a second in
  auto* control = driver.engine().activeScene().FindObjectOfType<game::MainUIControl>();
  ASSERT_NE(control, nullptr);
  game::GameState::share().GP = 5000;
  game::SolarSystem* solar = game::SolarLoader::share().get();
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

// The arcade flown as a player flies it: a tap every second at points around the player's system on the screen
// (each an impulse away from the tapped point), some near, some far, so the system turns and speeds up among the
// level's asteroids and systems, its gravity fields catching what it passes.
void FlyTheArcade(testsupport::SceneDriver& driver) {
  driver.Frames(100); // the level is built and the system placed
  game::GameControl* control = game::GameControl::share();
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->player.get(), nullptr);
  const glm::vec2 offsets[] = {{-120, -40}, {-90, 60}, {30, -150}, {160, 20}, {-200, -200}, {80, 140}, {-60, 0}};
  for (const glm::vec2 offset : offsets) {
    const glm::vec3 at = control->player->transform().position();
    const glm::vec2 screen = glm::vec2(engine::Camera::main()->WorldToScreenPoint(at)) + offset;
    driver.TapScreen(screen, 2);
    driver.Frames(55);
  }
}

// Plays scene as a seeded host run does: the engine's generator and a new install's seed from seed, the player (if
// any), frames up to frames, then the normal quit (behaviours hear it, the preferences are flushed). folder names
// the run's data folder.
SeededRun Play(const std::string& scene, const Player& player, int frames, uint32_t seed, const std::string& folder) {
  SeededRun run;
  engine::Runtime process; // a new process: its own install codes, preferences and data folder
  testsupport::GameDataFolder data;
  {
    engine::Engine engine;
    engine::Random::InitState(seed);
    game::DevicePasscode::SeedNewInstalls(seed);
    data.Open(folder);
    testsupport::SceneDriver driver(engine);
    driver.Open(scene);
    if (player) player(driver);
    EXPECT_LE(engine.time().frameCount, static_cast<uint64_t>(frames));
    driver.Frames(frames - static_cast<int>(engine.time().frameCount));
    run.state = testsupport::StateLines(engine);
    run.hash = testsupport::StateHash(run.state);
    HashParts(run);
    engine.ApplicationQuit();
    engine::Prefs::Save();
    engine.Shutdown();
  }
  engine::Paths::ReadFile(engine::Paths::PersistentDataPath() / "Solar-00.bytes", run.slot);
  engine::Paths::ReadFile(engine::Prefs::File(), run.prefs);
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
  const char* name; // the key of its known hashes
  const char* what;
  const char* scene;
  Player player;
  int frames;
  bool slot; // the run writes a slot
};

const Case kCases[] = {
    {"title", "the title on its own", "StartScene", nullptr, 900, false},
    {"editor", "the editor with the starter completed", "MainScene", CompleteTheStarter, 900, true},
    {"arcade", "the arcade flown by taps", "GameScene", FlyTheArcade, 600, false},
};

// The known end of each case with seed 11, per build kind (ORBALUNE_BUILD_KIND: compiler, major version, build type,
// "+sanitizers"), one hash for each part of the state in the order of Part.
struct Known {
  const char* kind;
  const char* name;
  uint64_t parts[kPartCount];
};
const Known kKnown[] = {
    {"GNU-12-Debug+sanitizers", "title", {0x59283542f4a902e3, 0xef4df2f37ff5d20c, 0xecc9782280bc7e19}},
    {"GNU-12-Debug+sanitizers", "editor", {0x87a367f82b001eff, 0x6bb1c36a39cc7730, 0xb8c53dd0682359a5}},
    {"GNU-12-Debug+sanitizers", "arcade", {0x8e745d146739fea1, 0x60b3821e52491354, 0x9294922d273f99c6}},
    // The optimised build ends in the same states (no fused multiply-adds on this target).
    {"GNU-12-Release", "title", {0x59283542f4a902e3, 0xef4df2f37ff5d20c, 0xecc9782280bc7e19}},
    {"GNU-12-Release", "editor", {0x87a367f82b001eff, 0x6bb1c36a39cc7730, 0xb8c53dd0682359a5}},
    {"GNU-12-Release", "arcade", {0x8e745d146739fea1, 0x60b3821e52491354, 0x9294922d273f99c6}},
};

const Known* KnownEnd(const char* name) {
  for (const Known& k : kKnown)
    if (std::string_view(k.kind) == ORBALUNE_BUILD_KIND && std::string_view(k.name) == name) return &k;
  return nullptr;
}

// Holds a run of seed 11 to its known end; a part that moved fails with its new number, and the whole state goes to
// a file beside the test's data to compare with the last good one.
void ExpectKnownEnd(const Case& c, const SeededRun& run) {
  const Known* known = KnownEnd(c.name);
  const std::string numbers =
      fmt::format("{{0x{:016x}, 0x{:016x}, 0x{:016x}}}", run.parts[kClock], run.parts[kObjects], run.parts[kRecords]);
  if (!known) {
    ADD_FAILURE() << "no known end of " << c.what << " for the build kind " << ORBALUNE_BUILD_KIND
                  << "; seed 11 ends in " << numbers << ": add {\"" << ORBALUNE_BUILD_KIND << "\", \"" << c.name
                  << "\", " << numbers << "} to kKnown once two runs agree";
    return;
  }
  bool moved = false;
  for (int p = 0; p < kPartCount; ++p) {
    if (run.parts[p] == known->parts[p]) continue;
    moved = true;
    ADD_FAILURE() << c.what << " (" << c.scene << ", seed 11, " << c.frames << " frames): " << kPartNames[p]
                  << " moved, 0x" << std::hex << known->parts[p] << " -> 0x" << run.parts[p] << std::dec;
  }
  if (moved) {
    const std::string file = ::testing::TempDir() + "state-" + c.name + ".txt";
    std::ofstream out(file);
    for (const std::string& line : run.state) out << line << '\n';
    ADD_FAILURE() << "if the change is meant, the new known end of " << c.name << " in " << ORBALUNE_BUILD_KIND
                  << " is " << numbers << "; the whole state is in " << file;
  }
}

TEST(SeededRunTest, TheSameSeedRepeatsAndAnotherSeedEndsElsewhere) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string name = c.scene;
    const SeededRun a = Play(c.scene, c.player, c.frames, 11, "seeded-" + name + "-a");
    const SeededRun b = Play(c.scene, c.player, c.frames, 11, "seeded-" + name + "-b");
    const SeededRun other = Play(c.scene, c.player, c.frames, 12, "seeded-" + name + "-other");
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
    if (a.hash == b.hash) ExpectKnownEnd(c, a);
  }
}

} // namespace
