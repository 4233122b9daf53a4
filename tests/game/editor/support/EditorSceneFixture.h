#pragma once
// A real "MainScene" for the editor menus' tests: an empty data folder, the scene loaded by name, helpers that give
// the scene a system of a chosen shape, and input helpers that press the screen at a UI point or click a widget
// through the engine's input, the way a player would.
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/GameState.h"
#include "game/generation/SolarCreator.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainUIControl.h"
#include "game/support/SceneFixture.h"
#include "uikit/UIRoot.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::testing {

class EditorSceneFixture : public SceneFixture {
protected:
  EditorSceneFixture() : SceneFixture("editor") {}

  // Loads "MainScene" and runs until the slot is loaded and the main menu shows.
  MainUIControl* OpenScene() {
    control = OpenMainScene();
    return control;
  }

  // A system with orbit 0 holding a star and bodies[k] rock planets on orbit k (k >= 1), made the scene's system.
  SolarSystem* UseSystem(const std::vector<int>& bodies) {
    SolarCreator* creator = SolarCreator::share();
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

  MainUIControl* control = nullptr;
};

} // namespace game::testing
