// A player's first visit to the arcade, through the real scenes and widgets from an empty data folder: the title,
// the editor, its Play button, level 0, taps that fly the starting body into its asteroid field until it has
// gathered mass (and on to the forming system near by, whose first contact pays), then the option menu's way home
// through the quit menu. The editor then shows the GP earned, and the slot holds the grown body. A second visit
// that ends by quitting the application leaves the slot file exactly as the editor wrote it.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/arcade/DisplayValue.h"
#include "game/arcade/GameCamControl.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameLevel.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/PlayerControl.h"
#include "game/core/GameState.h"
#include "game/editor/DisplayGP.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainUIControl.h"
#include "game/scenes/SceneRegistry.h"
#include "game/scenes/TitleScene.h"
#include "game/support/SceneFixture.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <iterator>
#include <limits>
#include <string>

namespace {
using namespace game;

class ArcadePlaythroughTest : public game::testing::SceneFixture {
protected:
  ArcadePlaythroughTest() : SceneFixture("arcade-playthrough") {}
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    engine::Random::InitState(2024);
  }

  void Frames(int n) { driver.Frames(n); }
  // A short touch: held three frames.
  void TapScreen(glm::vec2 p) { driver.TapScreen(p, 3); }

  // --- the arcade ---
  GameControl* arcade() const { return GameControl::share(); }
  PlanetSystem* body() const { return arcade()->mySolar->mainPlanet(); }
  glm::vec3 velocity() const { return arcade()->player->solarbody->velocity(); }
  // One thrust: a tap on the far side of the body from the way it should be pushed.
  void Thrust(glm::vec3 along) {
    along.y = 0.0f;
    if (glm::length(along) < 1e-4f) return;
    const glm::vec3 from = body()->transform().position() - glm::normalize(along) * 2.0f;
    const engine::Camera* cam = arcade()->player->myCam->cam.get();
    TapScreen(glm::vec2(cam->WorldToScreenPoint(from)));
  }
  // Steers towards a world point at up to `speed` units a second; one tap when the velocity is off by more than
  // one unit (a tap changes it by one).
  void SteerTowards(const glm::vec3& to, float speed) {
    glm::vec3 d = to - body()->transform().position();
    d.y = 0.0f;
    const float distance = glm::length(d);
    const glm::vec3 wanted = distance > 1e-3f ? d / distance * std::min(speed, distance) : glm::vec3(0.0f);
    const glm::vec3 error = wanted - velocity();
    if (glm::length(error) > 1.0f) Thrust(error);
    Frames(6);
  }
  // The asteroid in play nearest to the body.
  engine::Object* NearestAsteroid() const {
    engine::Object* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::Transform* t : arcade()->asterolds->transform().children()) {
      if (!t->object().activeInHierarchy()) continue;
      const float d = glm::distance(t->position(), body()->transform().position());
      if (d < bestDistance) {
        bestDistance = d;
        best = &t->object();
      }
    }
    return best;
  }
  static std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(ArcadePlaythroughTest, FirstVisitFromTheTitleToTheArcadeAndBackHome) {
  constexpr int kStart = 500;
  // The title, its prompt pressed.
  ASSERT_TRUE(engine.LoadSceneNow(BootSceneName()));
  Frames(20);
  ASSERT_EQ(engine.activeScene().name(), "StartScene");
  GameState::share().GP = kStart; // the balance the player brings
  GameState::share().SaveGPValue();
  auto* title = engine.activeScene().FindObjectOfType<StartGameScreen>();
  ASSERT_TRUE(driver.RunUntil([&] { return title->isWaiting; }, 600, "the title's prompt shows"));
  Frames(30);
  TapScreen({640, 360});
  ASSERT_TRUE(driver.RunUntil([&] { return engine.activeScene().name() == "MainScene"; }, 300, "the editor opens"));

  // The editor with the starter system; Play saves and opens the arcade.
  Frames(40);
  auto* editor = engine.activeScene().FindObjectOfType<MainUIControl>();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->mySolar && editor->mySolar->isInitialSolar());
  const int startMass = editor->mySolar->mainPlanet()->parameter().mass;
  driver.Tap("UI Root/MainMenu/Bottom/PlayButton");
  ASSERT_TRUE(driver.RunUntil([&] { return engine.activeScene().name() == "GameScene"; }, 60, "the arcade opens"));
  const auto slot = engine::Paths::PersistentDataPath() / "Solar-00.bytes";
  ASSERT_TRUE(std::filesystem::exists(slot)) << "Play saved the slot first";

  // Level 0 starts: the starting body in its asteroid field.
  ASSERT_TRUE(driver.RunUntil([&] { return arcade() && arcade()->controlUI && arcade()->controlUI->isGameStarted; },
                              120, "the arcade's start-up ends"));
  ASSERT_EQ(arcade()->gameLevel->object().name(), "GameLevel000");
  ASSERT_EQ(body()->parameter().mass, startMass);
  ASSERT_GT(arcade()->gameLevel->NumberOfAsteroid(), 0);

  // Taps fly the body at the nearest asteroid until it has gathered mass.
  for (int step = 0; step < 600 && body()->parameter().mass <= startMass; ++step) {
    engine::Object* rock = NearestAsteroid();
    ASSERT_NE(rock, nullptr);
    SteerTowards(rock->transform().position(), 3.0f);
  }
  const int grown = body()->parameter().mass;
  ASSERT_GT(grown, startMass) << "the body gathered asteroid mass";
  EXPECT_GT(arcade()->earnedMass, 0) << "and the display counts it";

  // On to the forming system near by: its first contact pays one GP per body.
  ASSERT_FALSE(arcade()->gameLevel->special.empty());
  const engine::Ref<SolarSystem> forming = arcade()->gameLevel->special[0];
  for (int step = 0; step < 600 && arcade()->earnedGP == 0 && forming; ++step)
    SteerTowards(forming->transform().position(), 3.0f);
  const int earned = arcade()->earnedGP;
  EXPECT_GT(earned, 0) << "a first contact pays";
  Frames(60);
  EXPECT_EQ(arcade()->controlUI->gpDisplay->label->text(), std::to_string(arcade()->earnedGP));
  const int earnedAtExit = arcade()->earnedGP;
  const int massAtExit = body()->parameter().mass;

  // Home through the option menu and the quit menu.
  driver.Tap("UI Root/Options/OptionButton");
  driver.Tap("UI Root/OptionMenu/HomeButton");
  driver.Tap("UI Root/QuitMenu/YesButton");
  ASSERT_TRUE(
      driver.RunUntil([&] { return engine.activeScene().name() == "MainScene"; }, 60, "the editor opens again"));
  EXPECT_EQ(GameState::share().GP, kStart + earnedAtExit);
  engine::Prefs::Reload();
  EXPECT_EQ(GameState::share().LoadValue("NumberOfGP"), kStart + earnedAtExit) << "stored at once";
  Frames(120);
  editor = engine.activeScene().FindObjectOfType<MainUIControl>();
  ASSERT_NE(editor, nullptr);
  EXPECT_NE(editor->displayGP->LabelGP->text().find(std::to_string(kStart + earnedAtExit)), std::string::npos)
      << "the editor shows the new balance: " << editor->displayGP->LabelGP->text();
  EXPECT_EQ(editor->mySolar->mainPlanet()->parameter().mass, massAtExit);
  auto data = SolarLoader::Load(0);
  ASSERT_TRUE(data.has_value());
  ASSERT_EQ(data->orbitPlanets.size(), 1u);
  ASSERT_EQ(data->orbitPlanets[0].size(), 1u);
  EXPECT_EQ(data->orbitPlanets[0][0]->parameter->mass, massAtExit) << "the slot holds the grown body";

  // A second visit ends by quitting the application: the slot stays as Play wrote it, byte for byte.
  driver.Tap("UI Root/MainMenu/Bottom/PlayButton");
  ASSERT_TRUE(driver.RunUntil([&] { return engine.activeScene().name() == "GameScene"; }, 60, "the arcade opens"));
  const std::string written = Bytes(slot);
  ASSERT_FALSE(written.empty());
  ASSERT_TRUE(driver.RunUntil([&] { return arcade() && arcade()->controlUI->isGameStarted; }, 120,
                              "the second visit's start-up ends"));
  for (int step = 0; step < 600 && body()->parameter().mass <= massAtExit; ++step)
    SteerTowards(NearestAsteroid()->transform().position(), 3.0f);
  ASSERT_GT(body()->parameter().mass, massAtExit) << "the body grew again in memory";
  const int gpBefore = engine::Prefs::GetInt("NumberOfGP", -1);
  engine.ApplicationPause(true);
  engine.ApplicationQuit();
  EXPECT_EQ(Bytes(slot), written) << "nothing of an arcade visit is saved on quit";
  EXPECT_EQ(engine::Prefs::GetInt("NumberOfGP", -1), gpBefore);
}

} // namespace
