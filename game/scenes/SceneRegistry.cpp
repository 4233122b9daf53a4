#include "game/scenes/SceneRegistry.h"

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/core/FileData.h"
#include "game/core/GameState.h"
#include "game/core/SaveFormat.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/StoreScene.h"
#include "game/scenes/TitleScene.h"
#include "game/services/DeviceCallManager.h"
#include "game/services/Promotion.h"
#include "uikit/Localization.h"

namespace game {

const char* BootSceneName() { return "Boot"; }

void WirePersistentObjects() {
  // The device services come up with the game state and live as long.
  GameState::onCreated = [] { DeviceCallManager::share(); };
}

void RegisterScenes() {
  // The library name written into save files and the folder of packaged presets are settings of the build.
  // A user override that no save could carry is refused, and the shipped name used.
  const std::string library = engine::Settings::GetString("libraryName", "Orbalune");
  std::string why;
  if (!SaveFormat::SetLibraryName(library, &why)) {
    const std::string shipped = engine::Settings::GetDefaultString("libraryName", "Orbalune");
    engine::Log::Error("settings: libraryName \"{:.60}\" refused ({}); saves name the shipped library \"{}\"", library,
                       why, shipped);
    if (!SaveFormat::SetLibraryName(shipped, &why)) engine::Log::Error("shipped settings: libraryName: {}", why);
  }
  FileData::SetResourcePath(engine::Settings::AssetsDir() / "Resources");
  // The game state picks the language; the UI kit shows it.
  GameState::onSelectLanguage = [](std::string_view language) { uikit::Localization::SetLanguage(language); };
  WirePersistentObjects();
  // The maker's other titles: the catalogue, with the running title taken out.
  PromoteLink::LoadCatalogue(PromoteLink::CatalogueFile());
  PromoteLink::Initial(engine::Settings::GetDefaultString("applicationId"));
  engine::SceneManager::RegisterScene(BootSceneName(), [](engine::Scene&) { BuildBootScene(); });
  engine::SceneManager::RegisterScene("StartScene", [](engine::Scene&) { BuildStartScene(); });
  engine::SceneManager::RegisterScene("MainScene", [](engine::Scene&) { BuildMainScene(); });
  engine::SceneManager::RegisterScene("GameScene", [](engine::Scene&) { BuildGameScene(); });
  engine::SceneManager::RegisterScene("LoadScene", [](engine::Scene&) { BuildLoadScene(); });
  engine::SceneManager::RegisterScene("StoreScene", [](engine::Scene&) { BuildStoreScene(); });
}

} // namespace game
