#pragma once
// The real editor scene ("MainScene") for the tests of its camera and menus: an empty data folder, a 1280x720
// screen, the scene loaded by name with its starter system, the pieces the tests look at, a helper that gives the
// scene a system of a chosen shape, and taps on widgets and bodies through the scene driver, the way a player
// touches them.
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/GameState.h"
#include "game/editor/CamZoom.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/generation/SolarCreator.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainUIControl.h"
#include "game/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {

class EditorSceneFixture : public SceneFixture {
protected:
  EditorSceneFixture() : SceneFixture("editor") {}

  void SetUp() override {
    SceneFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    ASSERT_TRUE(OpenScene()) << "the editor scene with its controller, system, camera rig and planet menu";
  }

  // Loads "MainScene" (again: from the current slot) and finds its pieces; false when one is missing.
  bool OpenScene() {
    control = OpenMainScene();
    if (!control) return false;
    solar = SolarLoader::share().get();
    zoom = control->cam->GetComponent<CamZoom>();
    edit = control->planetMenu->GetComponent<PlanetEditMenu>();
    return solar && zoom && edit;
  }

  void Frame() { driver.Frames(1); }

  // A system with orbit 0 holding a star and bodies[k] rock planets on orbit k (k >= 1), made the scene's system.
  SolarSystem* UseSystem(const std::vector<int>& bodies) {
    SolarCreator* creator = SolarCreator::share();
    SolarSystem* s = creator->CreateSoloStar(nullptr, 1.5f);
    for (size_t k = 1; k < bodies.size(); ++k) {
      creator->AddOrbit(*s);
      for (int i = 0; i < bodies[k]; ++i) creator->AddSimpleRockPlanet(*s, static_cast<int>(k));
    }
    s->ReconfigOrbitPlant();
    if (SolarSystem* old = SolarLoader::share().get(); old && old != s) engine::Destroy(&old->object());
    SolarLoader::share() = s;
    control->mySolar = s;
    solar = s;
    return s;
  }

  // Where the system camera shows a body.
  glm::vec2 ScreenOfBody(const PlanetSystem& p) const {
    return glm::vec2(zoom->solarCam->WorldToScreenPoint(p.transform().position()));
  }
  // Taps a widget of the planet menu by its path under the menu object.
  void Click(const std::string& path) { driver.Tap(kPlanetMenu + path); }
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

  static inline const std::string kPlanetMenu = "UI Root/PlanetMenu/";

  MainUIControl* control = nullptr;
  SolarSystem* solar = nullptr;
  CamZoom* zoom = nullptr;
  PlanetEditMenu* edit = nullptr;
};

} // namespace game::testing
