#pragma once
// The editor's camera rig ("MainScene"): drives the system camera, a perspective camera looking down on the whole
// solar system at 45 degrees, and the close-up camera, an orthographic camera that follows one body and draws only
// the "PlanetView" layer. The player zooms with a pinch or the mouse wheel, tilts with a two-finger vertical drag or
// the right mouse button, and pans with a one-finger drag while the photo or planet menu is open; the home routine
// flies the system camera back to its starting view. Sits on the rig object at the centre of the scene: the system
// camera is a child of the rig and panning moves the rig. It also takes the square screen capture of the system
// ("CapturedSolar.jpg" in the persistent data folder), which only a developer starts (by the name "CaptureSeqence").
#include "engine/core/Behaviour.h"
#include "engine/input/Gestures.h"
#include "engine/platform/ScreenReadback.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {
class Camera;
class Texture;
} // namespace engine
namespace uikit {
class UIRoot;
}

namespace game {

class SolarSystem;
class PlanetSystem;

class CamZoom : public engine::Behaviour {
public:
  // Set by the scene.
  engine::Ref<engine::Camera> solarCam;
  engine::Ref<engine::Camera> planetCam; // orthographic
  engine::Ref<engine::Camera> uiCam;
  engine::Ref<engine::Object> homeZoomButton; // shown while the view differs from the home view
  engine::Ref<engine::Object> captureMenu, planetMenu;
  // The home view keeps clear of the main menu's button column: UI units from the screen's left edge that the
  // column takes (0: none), measured with the UI root's scale.
  engine::Ref<uikit::UIRoot> uiRoot;
  float menuColumnWidth = 0.0f;

  // Kept at run time.
  engine::Ref<SolarSystem> mySolar;
  engine::Ref<PlanetSystem> myPlanet;
  float targetHeght = 0.0f; // home height (y) of the system camera
  float targetZoom = 0.0f;  // home field of view, degrees
  float maxCamAngle = 0.0f; // largest field of view allowed: targetZoom + 10
  glm::vec3 targetPosition{0.0f};
  glm::vec3 targetAngle{0.0f};
  bool isPlanetView = false;
  glm::vec3 planetCamPositionShift{0.0f};
  float screenSizeAdd = 0.0f;
  glm::vec2 moveScale{0.005f}; // world units per screen pixel for panning, x and z
  static constexpr float movingRange = 120.0f;
  static constexpr float kHomeDistance = 141.42136f; // the system camera's distance from the rig
  // The widest home view we let a very large system ask for (maxCamAngle then stays below the camera's 179).
  static constexpr float kWidestHomeZoom = 160.0f;
  // The last square capture: the file it was written to, and its pixels (32-bit RGBA, no mipmaps).
  std::string capturedImageFileName;
  std::shared_ptr<engine::Texture> capturedImage;
  static constexpr const char* kCapturedImageName = "CapturedSolar.jpg";
  static constexpr int kCaptureJpegQuality = 75; // the engine's default JPEG quality

  CamZoom();

  // Paused by ZoomPause, while a body is in focus, and while no system is attached.
  bool isPaused() const;
  // Panning is allowed while the photo or planet menu is open.
  bool isMoveEnable() const;

  // Field of view (degrees) that fits a system of that radius from the home position: 2 atan(k / (141.42 - k)) with
  // k = (radius + shift) x 0.7071, at least 1 and at most kWidestHomeZoom.
  static float HomeFieldOfView(float radius, float shift);
  // The home view in the part of the screen right of a menu column: freeLeft is the share of the screen's width the
  // column takes (0 to 0.5), aspect the screen's width over height, fieldOfView the view that fits the system to the
  // screen's height and radius the system's (plus the narrow-screen shift). The view widens when the system's
  // width would not fit the free part, and sideShift (world units, along the camera's right) is how far the camera
  // moves left so that the system's centre sits in the middle of the free part.
  struct HomeFrame {
    float fieldOfView;
    float sideShift;
  };
  static HomeFrame FrameBesideMenu(float fieldOfView, float radius, float aspect, float freeLeft);
  // The share of the screen's width the menu column takes now (0 without a column or a UI root).
  float MenuColumnShare() const;
  // Places the system camera at (0, 100, -100) and frames the whole system of SolarLoader::share (plus shift for
  // narrow screens); records that as the home view.
  void ConfigSolarCam(float shift);
  // Fits the home view to the system as it is now: targetZoom and maxCamAngle follow its radius. A camera resting on
  // the home view glides to the new one; a camera the player moved stays, and "Home View" flies to the new view.
  // Runs by itself every frame the system's radius changed (an orbit added or removed, a body grown or moved).
  void RefitHomeView();
  // The close-up camera's framing of a body: its PlanetZoomSize; a star's adds 1.5 x its size (its image is twice
  // its size across and its glow reaches further), so a bare star is framed at 2.5 x its size.
  static float CloseUpFrame(const PlanetSystem& planet);
  // The close-up's orthographic size on entering: max(frame, 3), but never so wide that the body (of bodyRadius
  // world units) looks smaller than the system view showed it (systemViewRadius pixels on a view pixelHeight tall),
  // and never below frame / 1.4. Without a measure (0) the plain size.
  static float CloseUpSize(float frame, float bodyRadius, float pixelHeight, float systemViewRadius);
  // The body's radius in pixels as the system camera shows (or last showed) it; 0 when it is behind the camera.
  float ScreenRadiusInSystemView(const PlanetSystem& planet) const;
  // Relative field-of-view change (delta 0.1 widens by 10 %); refused, not clamped, past [1, maxCamAngle].
  void ChangeZoom(float delta);
  // Tilts the system camera by delta degrees about the world right axis through the rig; its pitch stays in (0, 89].
  void ChangeHeight(float delta);
  // Pans the rig so the scene follows a drag of (deltaX, deltaY) screen pixels; the rig stays within +-120 on x, z.
  void ChangePosition(float deltaX, float deltaY);
  // Tilts the close-up camera about the body, keeping its distance; pitch within 0..89 degrees.
  void ChangePlanetCamHeight(float delta);
  // Grows the close-up size by delta world units, then keeps it within [s / 1.4, max(s, 3)] (s: CloseUpFrame).
  void ChangePlanetCamZoom(float delta);
  // World units per pixel from where the screen corners meet the "TestPlane" collider.
  void FindMoveScale();
  // Starts the home routine (about one second of frames, ending exactly on the home view).
  void BackToHomeZoom();
  void ZoomToPlanet(PlanetSystem* planet);
  void BackFromPlanetZoom();
  void SetupPlanetCam(PlanetSystem* planet);
  void ZoomPause(bool state) { isPaused_ = state; }
  // Whether a screen point is over a UI element with a collider (seen by uiCam).
  bool IsOverUI(glm::vec2 mousePoint) const;
  void OnGesture(const engine::GestureEvent& gesture);
  // Asks for the centred square of the next frame drawn (side: the screen height; x = (width - height) / 2, y = 0;
  // on a screen taller than wide, the width, centred). When the pixels arrive they become capturedImage and are
  // written as JPEG to capturedImageFileName (atomically, replacing any earlier file; an empty name means
  // "CapturedSolar.jpg" in the persistent data folder). A failed capture or write is logged and leaves the earlier
  // texture and file as they were. The file is written even when this camera is gone by then.
  engine::ScreenReadbackTicket CaptureImage();
  // At the end of this frame names the file "CapturedSolar.jpg" in the persistent data folder and captures; ends
  // 0.1 s after the capture has been answered (one frame later: drawn, or failed when nothing is drawn).
  engine::Routine CaptureSeqence();

  engine::Routine HomeZoomSequence();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Runs after the camera moved: the belts are drawn by what their pieces cover at the zoom (FitBeltsToView), and
  // the close-up follows its body.
  void LateUpdate() override;
  // Draws the belts of the system with fewer, larger pieces while a piece would cover less than a pixel in the
  // system camera at the system's centre (a far zoom, a large system), and with all of them again closer.
  void FitBeltsToView();

private:
  void ShowHomeButton(bool show);
  // After movement in the close-up view: a body that grew or shrank is framed again, keeping the player's zoom.
  void RefitCloseUp(engine::Camera& cam, const PlanetSystem& planet);
  float fittedRadius_ = -1.0f; // the system radius the home view was fitted to
  float fittedAspect_ = 0.0f;  // the system camera's aspect the home view was fitted to
  float fittedFrame_ = 0.0f;   // the body framing the close-up camera was fitted to
  engine::Subscription gesture_;
  engine::RoutineHandle home_;
  bool isPaused_ = false;
  bool wantHomeButton_ = false;
};

} // namespace game
