#include "app/Host.h"

#include "app/Audio.h"
#include "app/Script.h"
#include "app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Storage.h"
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
#include <csignal>
#include <memory>
#include <thread>

#ifdef __EMSCRIPTEN__
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "uikit/ScreenPoint.h"
#include "uikit/UILabel.h"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#endif

namespace app {
namespace {
constexpr float kFixedFrame = 1.0f / 60.0f;
#ifdef __EMSCRIPTEN__
// A browser lets sound start only at the first tap, click or key; until then there is nothing to report.
constexpr bool kSoundWaitsForInput = true;
#else
constexpr bool kSoundWaitsForInput = false;
constexpr auto kFrameBudget = std::chrono::microseconds(16667);
#endif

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

// One run of the game: everything before the first frame (Start), one frame (Frame), the normal quit (Finish).
// The desktop calls Frame from its loop; the browser from its animation frames.
class Session {
public:
  explicit Session(const HostOptions& options) : options_(options), language_{options.language} {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // 0 when the game is ready for its first frame, else the process exit code (the reason is logged).
  int Start();
  // One frame of dt seconds; false once the game has quit (Finish is then due).
  bool Frame(float dt);
  // The picture of the state it ended in (when asked for), the normal quit path; returns the exit code.
  int Finish();
  void SetLastFrame(bool last) { lastFrame_ = last; }
  bool quitRequested() const { return engine_->quitRequested; }
  void RequestQuit() { engine_->RequestQuit(); }
  engine::Engine& engine() { return *engine_; }
  const DesktopWindow* window() const { return window_.get(); }
  void SetPageHidden(bool hidden) {
    if (window_) window_->SetPageHidden(*engine_, hidden);
  }
  // The first tap, click or key: in a browser, sound starts here (a page may play none before).
  void OnFirstInput();

private:
  double SinceLaunch() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launch_).count();
  }
  void SaveShot(const std::string& file);

  const HostOptions& options_;
  const std::chrono::steady_clock::time_point launch_ = std::chrono::steady_clock::now();
  // What the run holds outside its scenes (the data folder, preferences, settings, game state, services): made
  // first and ended last, so everything below reaches it.
  engine::Runtime runtime_;
  std::unique_ptr<DesktopWindow> window_;
#if ORBALUNE_HAS_RENDER
  std::unique_ptr<render::Renderer> renderer_;
#endif
  std::unique_ptr<game::TextureJobs> textures_; // the game's pictures still being painted (only with a window)
  std::unique_ptr<engine::Engine> engine_;      // made once the window is open: it starts from the window's screen
  std::unique_ptr<AudioPlayer> audio_;
  LanguageChoice language_;
  std::unique_ptr<ScriptRunner> runner_;
  // Screenshots are read right after drawing, before the picture is shown, while it is still in the back buffer.
  std::vector<std::string> shotsPending_;
  bool lastFrame_ = false;
  bool firstDrawn_ = false;
  bool firstPresented_ = false;
  bool audioReported_ = false;
};

void Session::SaveShot(const std::string& file) {
#if ORBALUNE_HAS_RENDER
  const engine::Image image = renderer_->ReadScreen();
  if (engine::ImageCodec::Save(file, image))
    engine::Log::Info("screenshot {} ({} x {})", file, image.width, image.height);
#else
  (void)file;
#endif
}

int Session::Start() {
  const HostOptions& options = options_;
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

  if (!options.headless) {
#if ORBALUNE_HAS_RENDER
    // Size the screen first so the first scene lays out for the window it will be shown in.
    engine::Screen::SetSize(options.windowWidth, options.windowHeight);
    window_ = std::make_unique<DesktopWindow>();
    if (!window_->Open(options.windowWidth, options.windowHeight, "Orbalune")) {
      engine::Log::Error("cannot open the game's window: {}. Run with --headless to play without drawing.",
                         window_->error());
      return 1;
    }
    window_->SetInputFromScriptOnly(!options.script.empty());
#else
    engine::Log::Error("this build has no renderer; run with --headless");
    return 1;
#endif
  }

  engine_ = std::make_unique<engine::Engine>();
  if (window_) {
    // The engine starts from the process screen; the window's real drawable size goes to this engine's screen.
    engine::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
  }
  engine::Random::InitState(
      options.seed.value_or(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
  // A seeded run writes the same files every time, the per-install seed of a fresh data folder included.
  game::DevicePasscode::SeedNewInstalls(options.seed);
  if (window_) engine::Log::Info("start-up: window open after {:.0f} ms", SinceLaunch());
  // The device opens on a thread of its own (it can take longer than everything else before the first frame); the
  // first sounds wait for it in the queue. In a browser it opens at the first tap, click or key instead.
  audio_ = std::make_unique<AudioPlayer>();
  if (window_) audio_->OpenInBackground();
  language_.Start();

#if ORBALUNE_HAS_RENDER
  if (window_) {
    renderer_ = std::make_unique<render::Renderer>();
    if (!renderer_->Init()) {
      engine::Log::Error("cannot draw: the renderer did not start (see above)");
      return 1;
    }
  }
#endif

  if (window_) engine::Log::Info("start-up: renderer ready after {:.0f} ms", SinceLaunch());
  // The game's content: its sprites (the UI lays out by their sizes, with or without a window) and, when there is a
  // picture, its textures: the UI's small sprites at once (any first frame may show UI), the large surfaces and the
  // star sheet over the first frames from worker threads, and the title lettering once the first frame is shown.
  game::RegisterSprites();
  if (window_)
    textures_ = std::make_unique<game::TextureJobs>(engine::TextureLibrary::Shared(), options.seed.value_or(1));
  game::RegisterScenes();
  const std::string scene = options.scene.empty() ? game::BootSceneName() : options.scene;
  if (!engine_->LoadSceneNow(scene)) {
    engine::Log::Error("--scene: no scene named \"{}\"", scene);
    return 2;
  }
  if (window_) engine::Log::Info("start-up: scene \"{}\" built after {:.0f} ms", scene, SinceLaunch());

#if ORBALUNE_HAS_RENDER
  if (window_)
    engine_->onRender = [this] {
      // A picture that is kept (a screenshot) shows every texture, however far the painting has got.
      if (textures_ && (!shotsPending_.empty() || (lastFrame_ && !options_.screenshot.empty()))) textures_->Wait();
      if (textures_ && textures_->Apply()) {
        textures_.reset();
        engine::Log::Info("start-up: every texture in after {:.0f} ms", SinceLaunch());
      }
      renderer_->Render(window_->drawableWidth(), window_->drawableHeight());
      render::AnswerScreenReadbacks(*renderer_); // the game's photos, read before the picture is shown
      firstDrawn_ = true;
      for (const auto& f : shotsPending_) SaveShot(f);
      shotsPending_.clear();
      if (lastFrame_ && !options_.screenshot.empty()) SaveShot(options_.screenshot);
    };
#endif
  runner_ = std::make_unique<ScriptRunner>(std::move(script), options.script, [this](const std::string& file) {
    if (!window_)
      engine::Log::Warning("--script: screenshot {} skipped: nothing is drawn with --headless", file);
    else
      shotsPending_.push_back(file);
  });
  return 0;
}

void Session::OnFirstInput() {
#ifdef __EMSCRIPTEN__
  if (window_) audio_->OpenNow();
#endif
}

bool Session::Frame(float dt) {
  if (window_) {
    if (!window_->Poll(*engine_)) engine_->RequestQuit();
    if (window_->takeFirstInput()) OnFirstInput();
    window_->ApplyResolutionRequests();
  }
  runner_->BeforeFrame(*engine_, dt);
  engine_->Frame(dt);
  language_.Frame();
  audio_->Update();
  if (window_) window_->Swap();
  // The moment the player first sees a picture; tools/bench's start-up benchmark waits for this line.
  if (window_ && firstDrawn_ && !firstPresented_) {
    firstPresented_ = true;
    engine::Log::Info("start-up: first frame presented {:.1f} ms after launch", SinceLaunch());
    // The title lettering reads the font on this thread; the first frame does not show it.
    if (textures_) textures_->PaintLettering();
  }
  if (window_ && !audioReported_ && !audio_->opening() && (audio_->open() || !kSoundWaitsForInput)) {
    audioReported_ = true;
    engine::Log::Info("start-up: audio {} after {:.0f} ms", audio_->open() ? "ready" : "silent", SinceLaunch());
  }
  return !engine_->quitRequested;
}

int Session::Finish() {
#if ORBALUNE_HAS_RENDER
  // A quit before the planned last frame (window closed, the game quit): the picture of the state it ended in.
  if (window_ && !options_.screenshot.empty() && !(lastFrame_ && firstDrawn_)) {
    if (textures_) textures_->Wait();
    renderer_->Render(window_->drawableWidth(), window_->drawableHeight());
    SaveShot(options_.screenshot);
  }
#endif
  Quit(*engine_);
  const int failures = runner_ ? runner_->failures() : 0;
  if (failures > 0) engine::Log::Error("--script: {} command(s) could not be carried out", failures);
#if ORBALUNE_HAS_RENDER
  renderer_.reset();
#endif
  textures_.reset();
  window_.reset();
  audio_.reset();
  return failures > 0 ? 1 : 0;
}

#ifdef __EMSCRIPTEN__
// The page's reports on copying the game's files into the browser's storage (app/web/pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void orbalune_storage_changed() { engine::Storage::Changed(); }
extern "C" EMSCRIPTEN_KEEPALIVE void orbalune_storage_flushed(int ok, int morePending) {
  if (!ok && !engine::Storage::failed())
    engine::Log::Error("the browser did not store the game's files (its storage may be full); what it held before "
                       "is kept, and the next save tries again");
  else if (ok && engine::Storage::failed())
    engine::Log::Info("the browser stored the game's files again");
  engine::Storage::Flushed(ok != 0, morePending != 0);
}

namespace {
Session* pageSession = nullptr; // the page's running game, for the questions below
// The main thread's work of each of the last frames (ms), for the page's benchmarks.
std::array<float, 120> frameWork{};
uint64_t framesTimed = 0;
} // namespace

// For the page's tests and tools, as a player would see it: where the widget at a scene path is on the page
// ({"x":..,"y":..} in CSS pixels from the top-left corner, "active" whether it is shown, "text" a label's words), or
// {"error": why}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orbalune_point(const char* path) {
  static std::string answer;
  nlohmann::json out;
  glm::vec2 screen{};
  std::string error;
  engine::Object* object = pageSession ? uikit::FindObjectAtPath(pageSession->engine(), path) : nullptr;
  if (!object) {
    out["error"] = fmt::format("no object at \"{}\"", path);
  } else if (!uikit::ScreenPointOfObject(*object, screen, error) || !pageSession->window()) {
    out["error"] = error.empty() ? std::string("nothing is drawn") : error;
  } else {
    const glm::vec2 page = pageSession->window()->WindowPoint(screen);
    out["x"] = page.x;
    out["y"] = page.y;
    out["active"] = object->activeInHierarchy();
    if (const uikit::UILabel* label = object->GetComponent<uikit::UILabel>()) out["text"] = label->text();
  }
  answer = out.dump();
  return answer.c_str();
}

// The page's visibility (app/web/pre.js): hidden, the game pauses and saves as a desktop window that loses focus
// does, at once; the page then copies what was written to its storage before it may be closed.
extern "C" EMSCRIPTEN_KEEPALIVE void orbalune_page_hidden(int hidden) {
  if (pageSession) pageSession->SetPageHidden(hidden != 0);
}

// What the page's tests check: the scene, the frame, the GP balance, whether the last copy to the browser's
// storage failed, and the main camera.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orbalune_state() {
  static std::string answer;
  nlohmann::json out;
  if (pageSession) {
    out["scene"] = pageSession->engine().activeScene().name();
    out["frame"] = engine::Time::frameCount();
  }
  if (game::GameState::exists()) out["gp"] = game::GameState::share().GP;
  // The median of the main thread's work over the last frames, and the heap: its size and what is in use.
  std::vector<float> work(frameWork.begin(), frameWork.begin() + std::min<uint64_t>(framesTimed, frameWork.size()));
  if (!work.empty()) {
    std::nth_element(work.begin(), work.begin() + work.size() / 2, work.end());
    out["frameMs"] = work[work.size() / 2];
  }
  out["heapBytes"] = emscripten_get_heap_size();
  out["heapUsed"] = mallinfo().uordblks;
  out["storageFailed"] = engine::Storage::failed();
  out["storagePending"] = engine::Storage::pending();
  if (const engine::Camera* camera = engine::Camera::main()) {
    const glm::vec3 p = camera->transform().position();
    out["camera"] = {{"fov", camera->fieldOfView()}, {"x", p.x}, {"y", p.y}, {"z", p.z}};
  }
  answer = out.dump();
  return answer.c_str();
}

namespace {
// The browser's frames: one Frame an animation frame, with the real clock (or a fixed 1/60 s for a run of N
// frames), until the game quits.
struct WebRun {
  HostOptions options;
  std::unique_ptr<Session> session;
  double last = 0.0;
  int framesDone = 0;
};

void WebFrame(void* user) {
  auto* run = static_cast<WebRun*>(user);
  const double now = emscripten_get_now();
  float dt = kFixedFrame;
  if (run->options.frames < 0) dt = static_cast<float>(std::min((now - run->last) / 1000.0, 0.1));
  run->last = now;
  if (run->options.frames >= 0) run->session->SetLastFrame(run->framesDone == run->options.frames - 1);
  bool going = run->session->Frame(dt);
  frameWork[framesTimed++ % frameWork.size()] = static_cast<float>(emscripten_get_now() - now);
  if (run->options.frames >= 0 && ++run->framesDone >= run->options.frames) going = false;
  if (going) return;
  emscripten_cancel_main_loop();
  pageSession = nullptr;
  const int code = run->session->Finish();
  run->session.reset();
  engine::Log::Info("the game has quit (exit code {})", code);
}
} // namespace

int RunHost(const HostOptions& options) {
  // The run outlives main: the browser calls WebFrame from its animation frames after main has returned.
  auto* run = new WebRun{options, nullptr, emscripten_get_now(), 0};
  run->session = std::make_unique<Session>(run->options);
  if (const int code = run->session->Start(); code != 0) return code;
  pageSession = run->session.get();
  emscripten_set_main_loop_arg(WebFrame, run, 0, false);
  return 0;
}
#else
namespace {
// SIGTERM and SIGINT (a logout, kill, Ctrl+C in a terminal) end a run as closing the window does: through the
// normal quit, which saves. SDL turns them into a quit event for a window of its own; a headless run has none.
volatile std::sig_atomic_t signalled = 0;
void OnQuitSignal(int) { signalled = 1; }
} // namespace

int RunHost(const HostOptions& options) {
  Session session(options);
  if (const int code = session.Start(); code != 0) return code;
  std::signal(SIGTERM, OnQuitSignal);
  std::signal(SIGINT, OnQuitSignal);
  if (options.frames >= 0) {
    for (int i = 0; i < options.frames && !session.quitRequested(); ++i) {
      session.SetLastFrame(i == options.frames - 1);
      session.Frame(kFixedFrame);
      if (signalled) session.RequestQuit();
    }
  } else {
    auto last = std::chrono::steady_clock::now();
    while (!session.quitRequested()) {
      const auto start = std::chrono::steady_clock::now();
      session.Frame(std::min(std::chrono::duration<float>(start - last).count(), 0.1f));
      if (signalled) session.RequestQuit();
      last = start;
      std::this_thread::sleep_until(start + kFrameBudget);
    }
  }
  return session.Finish();
}
#endif

} // namespace app
