#pragma once
// The planet menu of the editor: the player touches a body of the solar system to select it (a coloured light marks
// it), zooms in on it, reads and changes it in the configuration panel, and moves it or gives it a new look in the
// option panel. While a body is in focus it and everything on it sit on the "PlanetView" layer, the only one the
// close-up camera draws; back in the selection view it returns to "Planets". Touches on UI never select anything,
// and a touch on the scene never reaches a button. Bodies are small and moving, so a touch takes the nearest body
// within a pick radius on screen (24 pixels at 1080 lines, scaled with the screen); on the desktop a faint ring
// shows the body the pointer would pick.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Ray.h"

#include <glm/vec2.hpp>
#include <string>

namespace engine {
class Camera;
class LineRenderer;
} // namespace engine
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

  // A touch picks a body whose disc on screen is at most this far away, in pixels on a 1080-line screen.
  static constexpr float kPickRadius1080 = 24.0f;

  PlanetEditMenu();
  // Opening: nothing selected, the selection view shown.
  void OnEnable() override;
  // Leaving the menu removes the marker and gives the camera back to the system view.
  void OnDisable() override;
  // Passes the first new touch (or a primary mouse press) of this frame to TouchedScreen.
  void Update() override;
  // After movement: the hover ring follows the body under the mouse pointer.
  void LateUpdate() override;

  void OnClickZoomToPlanet();
  void OnClickBackFromPlanetZoom();
  void OnClickLoadPlanetOptionMenu();
  void OnClickBackFromPlanetOptionMenu();
  void BackToPreviousMenu();
  // The back key, as the Back button shown: from the options to the configuration panel, from the configuration
  // panel (a body in focus) to the selection view, from the selection view out of the menu.
  void OnBackKey();
  // Focuses a body that took the old one's place (after a transformation), moving it to "PlanetView".
  void SwitchPlanet(PlanetSystem* planet);
  // Focuses a new body without changing layers (after a new look).
  void ReplacePlanet(PlanetSystem* newPlanet);
  // Selects the body nearest a screen point (pixels, origin bottom left) within the pick radius, unless the point
  // is on the UI. A touch that meets no body changes nothing.
  void TouchedScreen(glm::vec2 touchedScreenPosition);
  // The body of the live system a touch at the point would pick through cam: of the bodies whose disc on screen
  // lies within PickRadius pixels, the one whose disc is nearest (a point inside several discs takes the one whose
  // centre is relatively nearest). Null when none is.
  static PlanetSystem* BodyNear(const engine::Camera& cam, glm::vec2 screenPoint);
  // The radius of the body as drawn (its image sphere), world units; its collision sphere when it has no image.
  static float DrawnRadius(const PlanetSystem& planet);
  // The pick radius in pixels on a screen of that height.
  static float PickRadius(int screenHeight) { return kPickRadius1080 * static_cast<float>(screenHeight) / 1080.0f; }
  // The body the hover ring marks (null when none: no mouse, the pointer on the UI, a body in focus).
  PlanetSystem* hoveredPlanet() const { return hovered_.get(); }
  // Whether a ray from uiCam through the point meets any UI collider.
  bool doHitAnyUI(glm::vec2 touchedScreenPosition);
  static void ChangeToLayer(const std::string& layername, engine::Object* target);

private:
  void SetTitle(const std::string& key);
  void UpdateHover();
  engine::Ref<PlanetSystem> hovered_;
  engine::Ref<engine::LineRenderer> hoverRing_;
};

} // namespace game
