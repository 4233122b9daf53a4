#pragma once
// The real editor scene for the camera and planet-menu tests: an empty data folder, a 1280x720 screen, the scene
// loaded with its system, and helpers that click widgets and touch the screen through the input, the way a player
// does.
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/GameState.h"
#include "game/editor/CamZoom.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainUIControl.h"
#include "game/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace game::test {

class EditorSceneTest : public game::testing::SceneFixture {
protected:
  EditorSceneTest() : SceneFixture("editor") {}
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    control = OpenMainScene();
    ASSERT_NE(control, nullptr);
    solar = SolarLoader::share.get();
    ASSERT_NE(solar, nullptr);
    zoom = control->cam->GetComponent<CamZoom>();
    ASSERT_NE(zoom, nullptr);
    edit = control->planetMenu->GetComponent<PlanetEditMenu>();
    ASSERT_NE(edit, nullptr);
  }
  void Frame() { engine.Frame(1.0f / 60); }
  // A press and release at a screen point (pixels, origin bottom left), one frame each.
  void Tap(glm::vec2 screen) {
    engine.input().FeedMouseMove(screen);
    Frame();
    engine.input().FeedMouseButtonDown(0);
    Frame();
    engine.input().FeedMouseButtonUp(0);
    Frame();
  }
  glm::vec2 ScreenOfUI(const engine::Object& o) const {
    return glm::vec2(control->uiCam->WorldToScreenPoint(o.transform().position()));
  }
  glm::vec2 ScreenOfBody(const PlanetSystem& p) const {
    return glm::vec2(zoom->solarCam->WorldToScreenPoint(p.transform().position()));
  }
  // Clicks a widget of the planet menu by its path under the menu object.
  void Click(const char* path) {
    engine::Object* o = control->planetMenu->FindChild(path);
    ASSERT_NE(o, nullptr) << path;
    Frame(); // anchors of a panel shown this frame place it at the end of the frame
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is not on screen";
    Tap(ScreenOfUI(*o));
  }
  bool Shown(const char* path) const {
    engine::Object* o = control->planetMenu->FindChild(path);
    return o && o->activeInHierarchy();
  }
  // Keeps every body where it is, so a touch aimed at one meets it.
  void HoldBodiesStill() {
    for (const auto& orbit : solar->Orbits)
      for (const auto& p : orbit->planetsDetail)
        if (p) p->isPause = true;
  }

  MainUIControl* control = nullptr;
  SolarSystem* solar = nullptr;
  CamZoom* zoom = nullptr;
  PlanetEditMenu* edit = nullptr;
};

} // namespace game::test
