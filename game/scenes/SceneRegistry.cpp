#include "game/scenes/SceneRegistry.h"

#include "engine/core/Scene.h"
#include "game/core/GameState.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/TitleScene.h"
#include "uikit/Localization.h"

namespace game {

const char* BootSceneName() { return "Boot"; }

void RegisterScenes() {
  // The game state picks the language; the UI kit shows it.
  GameState::onSelectLanguage = [](std::string_view language) { uikit::Localization::SetLanguage(language); };
  engine::SceneManager::RegisterScene(BootSceneName(), [](engine::Scene&) { BuildBootScene(); });
  engine::SceneManager::RegisterScene("StartScene", [](engine::Scene&) { BuildStartScene(); });
  engine::SceneManager::RegisterScene("MainScene", [](engine::Scene&) { BuildMainScene(); });
}

} // namespace game
