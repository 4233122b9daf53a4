#include "game/scenes/SceneRegistry.h"

#include "engine/core/Scene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/TitleScene.h"

namespace game {

const char* BootSceneName() { return "Boot"; }

void RegisterScenes() {
  engine::SceneManager::RegisterScene(BootSceneName(), [](engine::Scene&) { BuildBootScene(); });
  engine::SceneManager::RegisterScene("StartScene", [](engine::Scene&) { BuildStartScene(); });
  engine::SceneManager::RegisterScene("MainScene", [](engine::Scene&) { BuildMainScene(); });
}

} // namespace game
