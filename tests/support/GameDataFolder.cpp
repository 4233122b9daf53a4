#include "support/GameDataFolder.h"

#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "game/content/Sprites.h"
#include "game/model/SolarLoader.h"
#include "game/scenes/SceneRegistry.h"
#include "uikit/Localization.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace testsupport {

void GameDataFolder::Open(const std::string& prefix) {
  dir_ =
      std::filesystem::path(::testing::TempDir()) / (prefix + "-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir_);
  engine::Paths::SetRoot(dir_);
  engine::Prefs::SetFile({}); // the default file under the data root, whatever a previous test pointed it at
  engine::Prefs::Reload();
  game::SolarLoader::ForgetUnsaved(); // a system a failed save of an earlier test held
  game::RegisterSprites();
  game::RegisterScenes();
}

void GameDataFolder::Close() {
  engine::Paths::SetRoot({});
  uikit::Localization::SetLanguage(uikit::Localization::kEnglish);
}

} // namespace testsupport
