#pragma once
// The set-up every test of a real scene shares: an engine, the scene driver on it, and an empty data folder of the
// test's own with the game's scenes registered; torn down with the engine, the data root and the language put back.
// OpenMainScene() loads the editor scene the way the game does.
#include "engine/core/Engine.h"
#include "game/scenes/MainUIControl.h"
#include "support/GameDataFolder.h"
#include "support/SceneDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace game::testing {

class SceneFixture : public ::testing::Test {
protected:
  // The data folder is "<prefix>-<pid>-<test name>".
  explicit SceneFixture(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    data_.Open(prefix_);
    dir = data_.dir();
  }
  void TearDown() override {
    engine.Shutdown();
    data_.Close();
  }

  // The bytes of a file as they stand (empty when it cannot be read), to compare a slot before and after.
  static std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Loads "MainScene" and runs until the slot is loaded (half a second in); its controller, or nullptr.
  MainUIControl* OpenMainScene() {
    driver.Open("MainScene", 40);
    return engine.activeScene().FindObjectOfType<MainUIControl>();
  }

  std::filesystem::path dir;
  engine::Engine engine;
  testsupport::SceneDriver driver{engine};

private:
  std::string prefix_;
  testsupport::GameDataFolder data_;
};

} // namespace game::testing
