#pragma once
// A fresh install for the game-state and device-service tests: every file under a temporary folder, the
// repository's shipped settings, an engine of its own, the platform sides of the bridges the desktop's (each test
// runs in a Runtime of its own), and Restart() to play the game being quit and started again on the same install.
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "game/core/DevicePasscode.h"
#include "game/core/GameState.h"
#include "game/services/AdPrivacy.h"
#include "game/services/DeviceCallManager.h"
#include "game/services/LinkOpener.h"
#include "game/services/RewardOffer.h"
#include "game/services/ShareManager.h"
#include "uikit/Localization.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

class ServicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    static int serial = 0;
    root = std::filesystem::temp_directory_path() /
           ("orbalune-services-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(root);
    engine::Paths::SetRoot(root);
    engine::Prefs::SetFile({});
    engine::Settings::SetAssetsDir(std::filesystem::path(ORBALUNE_SOURCE_DIR) / "assets");
    ForgetProcess();
    LinkOpener::SetHook([this](const std::string& url) { opened.push_back(url); });
    engine.emplace();
  }

  // The platform sides, the device factory and clock, the preferences, the settings and the data root are the
  // test's Runtime's and end with it; what is left is the process's own.
  void TearDown() override {
    engine.reset();
    LinkOpener::SetHook({});
    GameState::onSelectLanguage = {};
    uikit::Localization::SetLanguage(uikit::Localization::kEnglish);
    std::filesystem::remove_all(root);
  }

  // The game quits (the host saves the preferences) and a new process starts on the same install.
  void Restart() {
    engine::Prefs::Save();
    engine.reset();
    ForgetProcess();
    engine::Prefs::Reload();
    engine.emplace();
  }

  static void ForgetProcess() {
    DevicePasscode::Forget();
    DevicePasscode::SeedNewInstalls(std::nullopt);
    RewardOffer::unique().clear();
    RewardOffer::callBack().reset();
  }

  std::filesystem::path PrefsFile() const { return engine::Paths::ConfigPath() / "prefs.json"; }

  std::filesystem::path root;
  std::optional<engine::Engine> engine;
  std::vector<std::string> opened;
};

} // namespace game::testing
