#include "app/Host.h"

#include "app/Audio.h"
#include "app/Script.h"
#include "app/Window.h"
#include "engine/core/Engine.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/render/Texture.h"
#include "game/content/GameTextures.h"
#include "game/content/Sprites.h"
#include "game/core/DevicePasscode.h"
#include "game/core/GameState.h"
#include "game/scenes/SceneRegistry.h"

#if ORBALUNE_HAS_RENDER
#include "render/Readback.h"
#include "render/Renderer.h"
#endif

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <memory>
#include <thread>

namespace app {
namespace {
constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr auto kFrameBudget = std::chrono::microseconds(16667);

void Quit(engine::Engine& engine) {
  engine.ApplicationQuit();
  engine::Prefs::Save();
  engine.Shutdown();
}

// The --lang choice: the localisation switches at once; once the game state exists the choice is kept as the
// player's language, as the options menu would keep it.
struct LanguageChoice {
  std::optional<int> language;
  bool stored = false;
  void Start() {
    if (language) game::GameState::SelectLanguage(*language);
  }
  void Frame() {
    if (!language || stored || !game::GameState::exists()) return;
    game::GameState& state = game::GameState::share();
    if (state.language() != *language) state.SaveGameLanguage(*language);
    stored = true;
  }
};

} // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 1 && out <= 16384;
  };
  return number(std::string_view(text).substr(0, x), width) && number(std::string_view(text).substr(x + 1), height);
}

std::optional<int> ParseLanguage(const std::string& text) {
  if (text == "en") return 0;
  if (text == "zh-Hant") return 1;
  if (text == "zh-Hans") return 2;
  return std::nullopt;
}

int RunHost(const HostOptions& options) {
  if (!options.dataDir.empty()) engine::Paths::SetRoot(options.dataDir);
  // Shaders, texts and the build's settings come from the assets folder: without it the game would run with
  // wrong addresses and no words, so it refuses to start (the search has logged where it looked).
  if (!engine::Settings::HasAssets()) {
    engine::Log::Error("cannot start without the game's assets folder; set ORBALUNE_ASSETS_DIR to it");
    return 1;
  }
  std::vector<ScriptCommand> script;
  if (!options.script.empty()) {
    std::string error;
    if (!LoadScript(options.script, script, error)) {
      engine::Log::Error("--script: {}", error);
      return 2;
    }
  }
  if (options.headless && !options.screenshot.empty()) {
    engine::Log::Error("--screenshot needs a window: nothing is drawn with --headless");
    return 2;
  }

  const auto launch = std::chrono::steady_clock::now();
  std::unique_ptr<DesktopWindow> window;
#if ORBALUNE_HAS_RENDER
  std::unique_ptr<render::Renderer> renderer;
#endif
  std::unique_ptr<game::TextureJobs> textures; // the game's pictures still being painted (only with a window)
  if (!options.headless) {
#if ORBALUNE_HAS_RENDER
    // Size the screen first so the first scene lays out for the window it will be shown in.
    engine::Screen::SetSize(options.windowWidth, options.windowHeight);
    window = std::make_unique<DesktopWindow>();
    if (!window->Open(options.windowWidth, options.windowHeight, "Orbalune")) {
      engine::Log::Error("cannot open the game's window: {}. Run with --headless to play without drawing.",
                         window->error());
      return 1;
    }
    window->SetInputFromScriptOnly(!options.script.empty());
#else
    engine::Log::Error("this build has no renderer; run with --headless");
    return 1;
#endif
  }

  engine::Engine engine;
  if (window) {
    // The engine starts from the process screen; the window's real drawable size goes to this engine's screen.
    engine::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
  }
  engine::Random::InitState(
      options.seed.value_or(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
  // A seeded run writes the same files every time, the per-install seed of a fresh data folder included.
  game::DevicePasscode::SeedNewInstalls(options.seed);
  auto sinceLaunch = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launch).count();
  };
  if (window) engine::Log::Info("start-up: window open after {:.0f} ms", sinceLaunch());
  // The device opens on a thread of its own (it can take longer than everything else before the first frame); the
  // first sounds wait for it in the queue.
  AudioPlayer audio;
  if (window) audio.OpenInBackground();
  LanguageChoice language{options.language};
  language.Start();

#if ORBALUNE_HAS_RENDER
  if (window) {
    renderer = std::make_unique<render::Renderer>();
    if (!renderer->Init()) {
      engine::Log::Error("cannot draw: the renderer did not start (see above)");
      return 1;
    }
  }
#endif

  if (window) engine::Log::Info("start-up: renderer ready after {:.0f} ms", sinceLaunch());
  // The game's content: its sprites (the UI lays out by their sizes, with or without a window) and, when there is a
  // picture, its textures: the UI's small sprites at once (any first frame may show UI), the large surfaces and the
  // star sheet over the first frames from worker threads, and the title lettering once the first frame is shown.
  game::RegisterSprites();
  if (window)
    textures = std::make_unique<game::TextureJobs>(engine::TextureLibrary::Shared(), options.seed.value_or(1));
  game::RegisterScenes();
  const std::string scene = options.scene.empty() ? game::BootSceneName() : options.scene;
  if (!engine.LoadSceneNow(scene)) {
    engine::Log::Error("--scene: no scene named \"{}\"", scene);
    return 2;
  }
  if (window) engine::Log::Info("start-up: scene \"{}\" built after {:.0f} ms", scene, sinceLaunch());

  // Screenshots are read right after drawing, before the picture is shown, while it is still in the back buffer.
  std::vector<std::string> shotsPending;
  [[maybe_unused]] bool lastFrame = false;
  [[maybe_unused]] bool firstDrawn = false;
  bool firstPresented = false;
  bool audioReported = false;
  [[maybe_unused]] auto saveShot = [&](const std::string& file) {
#if ORBALUNE_HAS_RENDER
    const engine::Image image = renderer->ReadScreen();
    if (engine::ImageCodec::Save(file, image))
      engine::Log::Info("screenshot {} ({} x {})", file, image.width, image.height);
#else
    (void)file;
#endif
  };
#if ORBALUNE_HAS_RENDER
  if (window)
    engine.onRender = [&] {
      // A picture that is kept (a screenshot) shows every texture, however far the painting has got.
      if (textures && (!shotsPending.empty() || (lastFrame && !options.screenshot.empty()))) textures->Wait();
      if (textures && textures->Apply()) {
        textures.reset();
        engine::Log::Info("start-up: every texture in after {:.0f} ms", sinceLaunch());
      }
      renderer->Render(window->drawableWidth(), window->drawableHeight());
      render::AnswerScreenReadbacks(*renderer); // the game's photos, read before the picture is shown
      firstDrawn = true;
      for (const auto& f : shotsPending) saveShot(f);
      shotsPending.clear();
      if (lastFrame && !options.screenshot.empty()) saveShot(options.screenshot);
    };
#endif
  ScriptRunner runner(std::move(script), options.script, [&](const std::string& file) {
    if (!window)
      engine::Log::Warning("--script: screenshot {} skipped: nothing is drawn with --headless", file);
    else
      shotsPending.push_back(file);
  });

  auto frame = [&](float dt) {
    if (window) {
      if (!window->Poll(engine)) engine.RequestQuit();
      window->ApplyResolutionRequests();
    }
    runner.BeforeFrame(engine, dt);
    engine.Frame(dt);
    language.Frame();
    audio.Update();
    if (window) window->Swap();
    // The moment the player first sees a picture; tools/bench's start-up benchmark waits for this line.
    if (window && firstDrawn && !firstPresented) {
      firstPresented = true;
      engine::Log::Info("start-up: first frame presented {:.1f} ms after launch", sinceLaunch());
      // The title lettering reads the font on this thread; the first frame does not show it.
      if (textures) textures->PaintLettering();
    }
    if (window && !audioReported && !audio.opening()) {
      audioReported = true;
      engine::Log::Info("start-up: audio {} after {:.0f} ms", audio.open() ? "ready" : "silent", sinceLaunch());
    }
  };

  if (options.frames >= 0) {
    for (int i = 0; i < options.frames && !engine.quitRequested; ++i) {
      lastFrame = i == options.frames - 1;
      frame(kFixedFrame);
    }
  } else {
    auto last = std::chrono::steady_clock::now();
    while (!engine.quitRequested) {
      const auto start = std::chrono::steady_clock::now();
      frame(std::min(std::chrono::duration<float>(start - last).count(), 0.1f));
      last = start;
      std::this_thread::sleep_until(start + kFrameBudget);
    }
  }
#if ORBALUNE_HAS_RENDER
  // A quit before the planned last frame (window closed, the game quit): the picture of the state it ended in.
  if (window && !options.screenshot.empty() && !(lastFrame && firstDrawn)) {
    if (textures) textures->Wait();
    renderer->Render(window->drawableWidth(), window->drawableHeight());
    saveShot(options.screenshot);
  }
#endif
  Quit(engine);
  const int failures = runner.failures();
  if (failures > 0) engine::Log::Error("--script: {} command(s) could not be carried out", failures);
#if ORBALUNE_HAS_RENDER
  renderer.reset();
#endif
  textures.reset();
  window.reset();
  return failures > 0 ? 1 : 0;
}

} // namespace app
