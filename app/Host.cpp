#include "app/Host.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/scenes/SceneRegistry.h"

#include <chrono>
#include <thread>

namespace app {
namespace {
constexpr float kFixedFrame = 1.0f / 60.0f;

void Quit(engine::Engine& engine) {
  engine.ApplicationQuit();
  engine.Shutdown();
}
} // namespace

int RunHost(const HostOptions& options) {
  if (!options.dataDir.empty()) engine::Paths::SetRoot(options.dataDir);
  engine::Engine engine;
  engine::Random::InitState(
      options.seed.value_or(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
  game::RegisterScenes();
  const std::string scene = options.scene.empty() ? game::BootSceneName() : options.scene;
  if (!engine.LoadSceneNow(scene)) {
    engine::Log::Error("--scene: no scene named \"{}\"", scene);
    return 2;
  }

  if (options.frames >= 0) {
    for (int i = 0; i < options.frames && !engine.quitRequested; ++i) engine.Frame(kFixedFrame);
    Quit(engine);
    return 0;
  }
  // Without a window there is nothing to close: run on the real clock until something asks to quit.
  auto last = std::chrono::steady_clock::now();
  while (!engine.quitRequested) {
    const auto now = std::chrono::steady_clock::now();
    engine.Frame(std::chrono::duration<float>(now - last).count());
    last = now;
    std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
  }
  Quit(engine);
  return 0;
}

} // namespace app
