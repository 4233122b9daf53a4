#pragma once
// A real "MainScene" for the editor menus' tests: an empty data folder, the scene loaded by name, helpers that give
// the scene a system of a chosen shape, and input helpers that press the screen at a UI point or click a widget
// through the engine's input, the way a player would.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/GameState.h"
#include "game/core/SolarLoader.h"
#include "game/generation/SolarCreator.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainUIControl.h"
#include "game/scenes/SceneRegistry.h"
#include "uikit/Localization.h"
#include "uikit/UIRoot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace game::testing {

class EditorSceneFixture : public ::testing::Test {
protected:
  void SetUp() override {
    dir =
        std::filesystem::path(::testing::TempDir()) / ("editor-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    engine::Paths::SetRoot(dir);
    engine::Prefs::SetFile({}); // the default file under the data root, whatever a previous test pointed it at
    engine::Prefs::Reload();
    RegisterScenes();
  }
  void TearDown() override {
    engine.Shutdown();
    engine::Paths::SetRoot({});
    uikit::Localization::SetLanguage(uikit::Localization::kEnglish);
  }

  // Loads "MainScene" and runs until the slot is loaded and the main menu shows.
  MainUIControl* OpenScene() {
    EXPECT_TRUE(engine.LoadSceneNow("MainScene"));
    engine.RunFrames(40);
    control = engine.activeScene().FindObjectOfType<MainUIControl>();
    return control;
  }

  // A system with orbit 0 holding a star and bodies[k] rock planets on orbit k (k >= 1), made the scene's system.
  SolarSystem* UseSystem(const std::vector<int>& bodies) {
    SolarCreator* creator = SolarCreator::share.get();
    SolarSystem* s = creator->CreateSoloStar(nullptr, 1.5f);
    for (size_t k = 1; k < bodies.size(); ++k) {
      creator->AddOrbit(*s);
      for (int i = 0; i < bodies[k]; ++i) creator->AddSimpleRockPlanet(*s, static_cast<int>(k));
    }
    s->ReconfigOrbitPlant();
    if (SolarSystem* old = SolarLoader::share.get(); old && old != s) engine::Destroy(&old->object());
    SolarLoader::share = s;
    control->mySolar = s;
    return s;
  }

  // Screen pixels of a point in UI units from the screen centre.
  glm::vec2 ScreenOf(glm::vec2 ui) const {
    const float ratio = static_cast<float>(control->root->manualHeight) / static_cast<float>(engine::Screen::height());
    return glm::vec2(engine::Screen::width(), engine::Screen::height()) * 0.5f + ui / ratio;
  }
  // Holds the primary button (a finger) at a screen point for a few frames, long enough for a 0.1 s routine pass.
  void PressAt(glm::vec2 screen, int frames = 8) {
    engine.input().FeedMouseMove(screen);
    engine.input().FeedMouseButtonDown(0);
    engine.RunFrames(frames);
    engine.input().FeedMouseButtonUp(0);
    engine.RunFrames(2);
  }
  // Taps a widget through the input: a press and release over its centre.
  void Tap(engine::Object& widget) {
    const glm::vec3 s = control->uiCam->WorldToScreenPoint(widget.transform().position());
    PressAt({s.x, s.y}, 2);
  }

  std::filesystem::path dir;
  engine::Engine engine;
  MainUIControl* control = nullptr;
};

} // namespace game::testing
