// The arcade stands still under its menus. A seeded visit that opens the option menu (and then the quit menu) for
// two seconds, taps and presses keys beside it meanwhile, and resumes, ends in exactly the state of the same visit
// never paused once the paused frames are left out: flight, bodies, asteroids, the level's routines, the charging
// and the random generator all waited. The quit menu and the game-over menu hold it as the option menu does.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/arcade/CButton.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameLevel.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/PlayerControl.h"
#include "game/core/DevicePasscode.h"
#include "game/model/SolarSystem.h"
#include "support/GameDataFolder.h"
#include "support/SceneDriver.h"
#include "support/StateHash.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using namespace game;

struct Visit {
  std::vector<std::string> state; // without the frame count, which the paused frames raise
  float charge = 0.0f;            // seconds of the pull button's charge
  int asteroids = 0;
};

using Pause = std::function<void(testsupport::SceneDriver&, GameUIControl&)>;

// Seed 5 from an empty folder: 100 frames in, the charge buttons shown and the pull charging, 30 frames, the pause
// (if any), then frames until 3 s of game time have passed. Paused frames add no game time, so both visits run the
// same steps whatever frames the menu took.
Visit Play(const Pause& pause, const std::string& folder) {
  Visit visit;
  testsupport::GameDataFolder data;
  DevicePasscode::Forget();
  {
    engine::Engine engine;
    engine::Random::InitState(5);
    DevicePasscode::SeedNewInstalls(5);
    data.Open(folder);
    testsupport::SceneDriver driver(engine);
    driver.Open("GameScene", 100);
    GameControl* control = GameControl::share();
    EXPECT_NE(control, nullptr);
    if (!control) return visit;
    GameUIControl& display = *control->controlUI;
    display.ShowButton(true, true);
    display.pullButton->Charging(true);
    // A push so the system is moving when the pause comes.
    control->player->ApplyForceFromPosition(control->player->transform().position() + glm::vec3(1, 0, 0));
    driver.Frames(30);
    if (pause) pause(driver, display);
    EXPECT_FALSE(display.isMenuShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the time runs again";
    driver.RunUntil([&] { return engine.time().time >= 3.0 - 1e-9; }, 400, "3 s of game time");
    visit.state = testsupport::StateLines(engine);
    std::erase_if(visit.state, [](const std::string& line) { return line.starts_with("frame "); });
    visit.charge = display.pullButton->chargeCount;
    visit.asteroids = control->gameLevel ? control->gameLevel->NumberOfAsteroid() : -1;
    engine.Shutdown();
  }
  DevicePasscode::SeedNewInstalls(std::nullopt);
  DevicePasscode::Forget();
  data.Close();
  return visit;
}

std::string FirstDifference(const Visit& a, const Visit& b) {
  for (size_t i = 0; i < std::min(a.state.size(), b.state.size()); ++i)
    if (a.state[i] != b.state[i]) return "line " + std::to_string(i) + ":\n  " + a.state[i] + "\n  " + b.state[i];
  return "one state has " + std::to_string(a.state.size()) + " lines, the other " + std::to_string(b.state.size());
}

TEST(ArcadePauseTest, TheMenusHoldTheArcadeStillAndResumeCarriesOnExactly) {
  const Visit plain = Play(nullptr, "pause-plain");
  const Visit paused = Play(
      [](testsupport::SceneDriver& driver, GameUIControl& display) {
        GameControl* control = GameControl::share();
        engine::Rigidbody* body = control->player->solarbody.get();
        SolarSystem* mine = control->mySolar.get();
        ASSERT_TRUE(body && mine && mine->mainPlanet());
        driver.Key(engine::KeyCode::Escape);
        ASSERT_TRUE(display.isMenuShown());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        const glm::vec3 position = body->transform().position();
        const glm::vec3 velocity = body->velocity();
        const double time = driver.engine().time().time;
        const float charge = display.pullButton->chargeCount;
        driver.Frames(60);
        // Beside the menu, on its blank backing (just above its title), the keys and a full charge button's key.
        driver.TapUI({-560.0f, -250.0f});
        driver.TapUI({0.0f, 190.0f});
        driver.engine().input().FeedKeyDown(engine::KeyCode::W);
        driver.Frames(20);
        driver.engine().input().FeedKeyUp(engine::KeyCode::W);
        driver.Frames(1);
        EXPECT_TRUE(display.isMenuShown()) << "a tap beside the buttons leaves the menu open";
        // The quit menu holds it too.
        driver.Tap("UI Root/OptionMenu/HomeButton");
        EXPECT_TRUE(display.quitMenu->activeSelf());
        driver.Frames(30);
        EXPECT_EQ(body->transform().position(), position);
        EXPECT_EQ(body->velocity(), velocity);
        EXPECT_EQ(driver.engine().time().time, time);
        EXPECT_EQ(display.pullButton->chargeCount, charge);
        driver.Tap("UI Root/QuitMenu/NoButton");
        driver.Tap("UI Root/OptionMenu/ResumeButton");
      },
      "pause-held");
  ASSERT_GT(plain.state.size(), 10u);
  EXPECT_EQ(plain.state, paused.state) << FirstDifference(plain, paused);
  EXPECT_EQ(plain.charge, paused.charge);
  EXPECT_GT(plain.charge, 0.0f) << "the pull button was charging";
  EXPECT_EQ(plain.asteroids, paused.asteroids);
}

TEST(ArcadePauseTest, TheGameOverMenuHoldsTheArcadeAndLeavingGivesTheTimeBack) {
  testsupport::GameDataFolder data;
  {
    engine::Engine engine;
    data.Open("pause-over");
    testsupport::SceneDriver driver(engine);
    driver.Open("GameScene", 100);
    GameControl* control = GameControl::share();
    ASSERT_NE(control, nullptr);
    control->controlUI->LoadGameoverMenu();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float time = engine::Time::time();
    driver.Frames(10);
    EXPECT_EQ(engine::Time::time(), time);
    driver.Tap("UI Root/GameoverMenu/HomeButton");
    driver.Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the editor runs on after the arcade";
    engine.Shutdown();
  }
  data.Close();
}

} // namespace
