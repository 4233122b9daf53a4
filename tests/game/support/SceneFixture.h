#pragma once
// The set-up every test of a real scene shares: an empty data folder of its own under the test temp folder, the
// default preference file, the game's sprites and scenes registered (as the host starts the game); torn down with the
// engine, the data root and the language put back. OpenMainScene() loads the editor scene the way the game does.
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/content/Sprites.h"
#include "game/scenes/MainUIControl.h"
#include "game/scenes/SceneRegistry.h"
#include "uikit/Localization.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace game::testing {

class SceneFixture : public ::testing::Test {
protected:
  // The data folder is "<prefix>-<pid>-<test name>".
  explicit SceneFixture(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    dir =
        std::filesystem::path(::testing::TempDir()) / (prefix_ + "-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    engine::Paths::SetRoot(dir);
    engine::Prefs::SetFile({}); // the default file under the data root, whatever a previous test pointed it at
    engine::Prefs::Reload();
    RegisterSprites();
    RegisterScenes();
  }
  void TearDown() override {
    engine.Shutdown();
    engine::Paths::SetRoot({});
    uikit::Localization::SetLanguage(uikit::Localization::kEnglish);
  }

  // Loads "MainScene" and runs until the slot is loaded (half a second in); its controller, or nullptr.
  MainUIControl* OpenMainScene() {
    EXPECT_TRUE(engine.LoadSceneNow("MainScene"));
    engine.RunFrames(40);
    return engine.activeScene().FindObjectOfType<MainUIControl>();
  }

  std::filesystem::path dir;
  engine::Engine engine;

private:
  std::string prefix_;
};

} // namespace game::testing
