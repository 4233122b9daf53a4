#pragma once
// The planet menu of the editor: the player touches a body of the solar system to select it (a coloured light marks
// it), zooms in on it, reads and changes it in the configuration panel, and moves it or gives it a new look in the
// option panel. While a body is in focus it and everything on it sit on the "PlanetView" layer, the only one the
// close-up camera draws; back in the selection view it returns to "Planets". Touches on UI never select anything.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Ray.h"

#include <glm/vec2.hpp>
#include <string>

namespace engine {
class Camera;
}
namespace uikit {
class UILabel;
}

namespace game {

class EditorControl;
class CamZoom;
class SelectedMarker;
class PlanetConfigMenu;
class PlanetOptionMenu;
class PlanetSystem;

class PlanetEditMenu : public engine::Behaviour {
public:
  // Set by the scene.
  engine::Ref<EditorControl> control;
  engine::Ref<CamZoom> zoomCam;
  engine::Ref<engine::Camera> solarCam;  // touches are cast from it
  engine::Ref<engine::Camera> planetCam; // driven by zoomCam
  engine::Ref<engine::Camera> uiCam;     // touches that hit a UI collider are ignored
  engine::Ref<engine::Object> lookInsideButton;
  engine::Ref<SelectedMarker> marker;
  engine::Ref<engine::Object> selectMenu;
  engine::Ref<PlanetConfigMenu> configMenu;
  engine::Ref<PlanetOptionMenu> planetOptionMenu;
  engine::Ref<uikit::UILabel> titleLabel;
  // Set by the code.
  bool disableTouch = false; // a body is in focus
  engine::Ray touchedRay;
  engine::Ref<PlanetSystem> myPlanet;

  // Sphere casts from a touch: radius 0.01, 0.11 ... 0.91 (ten casts), each swept this far along the ray.
  static constexpr float kCastLength = 200.0f;

  PlanetEditMenu();
  // Opening: nothing selected, the selection view shown.
  void OnEnable() override;
  // Leaving the menu removes the marker and gives the camera back to the system view.
  void OnDisable() override;
  // Passes the first new touch (or a primary mouse press) of this frame to TouchedScreen.
  void Update() override;

  void OnClickZoomToPlanet();
  void OnClickBackFromPlanetZoom();
  void OnClickLoadPlanetOptionMenu();
  void OnClickBackFromPlanetOptionMenu();
  void BackToPreviousMenu();
  // Focuses a body that took the old one's place (after a transformation), moving it to "PlanetView".
  void SwitchPlanet(PlanetSystem* planet);
  // Focuses a new body without changing layers (after a new look).
  void ReplacePlanet(PlanetSystem* newPlanet);
  // Selects the body under a screen point (pixels, origin bottom left), unless the point is on the UI.
  void TouchedScreen(glm::vec2 touchedScreenPosition);
  // Whether a ray from uiCam through the point meets any UI collider.
  bool doHitAnyUI(glm::vec2 touchedScreenPosition);
  static void ChangeToLayer(const std::string& layername, engine::Object* target);

private:
  void SetTitle(const std::string& key);
};

} // namespace game
