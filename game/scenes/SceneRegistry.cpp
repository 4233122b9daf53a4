#include "game/scenes/SceneRegistry.h"

#include "engine/core/Scene.h"

namespace game {

const char* BootSceneName() { return "Boot"; }

void RegisterScenes() {
  // The boot scene; the title sequence that follows it registers itself beside it.
  engine::SceneManager::RegisterScene(BootSceneName(), [](engine::Scene&) {});
}

} // namespace game
