/*
 * Turns gestures, wheel steps and named messages into movement of two cameras. ConfigSolarCam
 * comes first: it attaches the loaded system and stores the home view in the target fields, which
 * Update follows while the camera rests and HomeZoomSequence flies back to. ZoomToPlanet and
 * BackFromPlanetZoom swap the cameras, and isPlanetView decides which one the input reaches. The
 * flag wantHomeButton_ does double duty: it asks for the button and marks that the player has left
 * the home view. Panning depends on moveScale, which is measured again after the system camera
 * zooms or tilts.
 */
#include "game/editor/CamZoom.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/bodies/BlackHoleControl.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "uikit/UIRoot.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
constexpr float kRadToDeg = 57.29578f;
// Keeps panning alive when both screen corners give the same point: a difference of 0 would
// otherwise make the scale 0 and a drag would move nothing.
constexpr float kMinMoveScale = 0.005f;
// A resting camera closes this share of the gap to a new home view every second (about 0.6 s to arrive).
constexpr float kRefitRate = 6.0f;
constexpr float kRefitSpeed = 6.0f; // and moves at least this many degrees a second
// A star's image is twice its record's size across (a planet's is its size); with its glow it needs 1.5 sizes
// more room in the close-up than a planet of that size.
constexpr float kStarExtraFrame = 1.5f;

float PitchOf(const engine::Camera& cam) { return cam.transform().localEulerAngles().x; }

// Where a ray meets the collider named "TestPlane"; nullopt when the cast met nothing at all.
std::optional<glm::vec3> PlanePoint(const engine::Ray& ray) {
  const auto hits = engine::Physics::RaycastAll(ray);
  if (hits.empty()) return std::nullopt;
  for (const auto& hit : hits)
    if (const engine::Collider* c = hit.collider.get(); c && c->object().name() == "TestPlane") return hit.point;
  // Something was hit, but not the plane: the origin stands in and FindMoveScale carries on,
  // whereas nullopt makes it keep its previous scale.
  return glm::vec3(0.0f);
}
} // namespace

// These strings are what callers use to reach the methods, so their spelling must stay in step
// with the callers. ZoomPause arrives as a number, where anything but 0 pauses.
CamZoom::CamZoom() {
  RegisterHandler("ConfigSolarCam", [this](float shift) { ConfigSolarCam(shift); });
  RegisterHandler("BackToHomeZoom", [this] { BackToHomeZoom(); });
  RegisterHandler("ZoomPause", [this](int state) { ZoomPause(state != 0); });
  RegisterHandler("CaptureSeqence", [this] { StartRoutine(CaptureSeqence()); });
}

// Guards the system camera's moves and panning. The close-up methods do not ask it, because
// ZoomToPlanet sets isPaused_ and their input would then be dropped for as long as a body is in
// focus.
bool CamZoom::isPaused() const { return isPaused_ || !mySolar; }

bool CamZoom::isMoveEnable() const {
  return (captureMenu && captureMenu->activeInHierarchy()) || (planetMenu && planetMenu->activeInHierarchy());
}

void CamZoom::OnEnable() {
  engine::Input::SetMultiTouchEnabled(true);
  // The callback captures a bare this, so the subscription is kept in gesture_ and ended in
  // OnDisable.
  gesture_ = engine::Gestures::OnGesture([this](const engine::GestureEvent& g) { OnGesture(g); });
}

void CamZoom::OnDisable() { gesture_.Reset(); }

void CamZoom::ShowHomeButton(bool show) {
  // Remembered even while the button stays hidden, so that entering or leaving the close-up can
  // call this again with the same wish and get the right visibility.
  wantHomeButton_ = show;
  // The button flies the system camera, so it stays away while a body is in focus.
  if (engine::Object* b = homeZoomButton.get()) b->SetActive(show && !isPlanetView);
}

void CamZoom::ConfigSolarCam(float shift) {
  screenSizeAdd = shift;
  mySolar = SolarLoader::share();
  engine::Camera* cam = solarCam.get();
  if (!cam) {
    engine::Log::Error("CamZoom: no system camera to configure");
    return;
  }
  if (!mySolar) engine::Log::Warning("CamZoom: no solar system is loaded; the camera stays still");
  // Without a system the radius counts as 0, so the home targets below still get defined values.
  const float radius = mySolar ? mySolar->SolarRadius() : 0.0f;
  const HomeFrame frame =
      FrameBesideMenu(HomeFieldOfView(radius, screenSizeAdd), radius + screenSizeAdd, cam->aspect(), MenuColumnShare());
  cam->transform().SetPosition({-frame.sideShift, 100.0f, -100.0f});
  cam->SetFieldOfView(frame.fieldOfView);
  // Recorded so that Update sees no difference and leaves the fit alone until the radius or aspect
  // really changes.
  fittedRadius_ = radius;
  fittedAspect_ = cam->aspect();
  targetHeght = cam->transform().position().y;
  targetZoom = cam->fieldOfView();
  // Read back after the camera is placed, in the rig's local space, because HomeZoomSequence
  // restores them with the local setters while the rig itself returns to its origin.
  targetPosition = cam->transform().localPosition();
  targetAngle = cam->transform().localEulerAngles();
  maxCamAngle = targetZoom + 10.0f;
  FindMoveScale();
  ShowHomeButton(false);
}

// Changes the targets, not the camera: Update does the gliding, and a camera the player has moved
// is left where it is. Height and tilt stay as ConfigSolarCam recorded them, since a new radius
// alters just the field of view and the side shift.
void CamZoom::RefitHomeView() {
  const SolarSystem* solar = mySolar.get();
  if (!solar || !solarCam) return;
  fittedRadius_ = solar->SolarRadius();
  fittedAspect_ = solarCam->aspect();
  const HomeFrame frame = FrameBesideMenu(HomeFieldOfView(fittedRadius_, screenSizeAdd), fittedRadius_ + screenSizeAdd,
                                          solarCam->aspect(), MenuColumnShare());
  targetZoom = frame.fieldOfView;
  targetPosition.x = -frame.sideShift;
  maxCamAngle = targetZoom + 10.0f;
}

CamZoom::HomeFrame CamZoom::FrameBesideMenu(float fieldOfView, float radius, float aspect, float freeLeft) {
  HomeFrame frame{fieldOfView, 0.0f};
  if (aspect <= 0.0f) return frame;
  // Capping the share at one half keeps room at 0.48 or more, so the division by it below stays
  // well defined.
  freeLeft = std::clamp(freeLeft, 0.0f, 0.5f);
  float t = std::tan(fieldOfView * 0.5f / kRadToDeg);
  // In view units (-1 to 1 across the screen) the free part is 2 (1 - freeLeft) wide, centred at freeLeft; the
  // system's width there, seen from the home distance, is 2 radius / (distance t aspect). A small margin keeps the
  // outer orbit off the column's edge.
  const float room = (1.0f - freeLeft) * 0.96f;
  const float half = radius / (kHomeDistance * t * aspect);
  if (freeLeft > 0.0f && half > room) {
    t *= half / room;
    frame.fieldOfView = std::min(2.0f * std::atan(t) * kRadToDeg, kWidestHomeZoom);
    // Taken again from the final angle, since the cap may have cut it; the side shift must match
    // the field actually used.
    t = std::tan(frame.fieldOfView * 0.5f / kRadToDeg);
  }
  frame.sideShift = freeLeft * kHomeDistance * t * aspect;
  return frame;
}

// Converts UI units to pixels through the height: activeHeight units span the view's pixel height.
// Example: a column of 300 units on a 1920 x 1080 view with an active height of 720 is 300 x 1.5 =
// 450 pixels, a share of about 0.23.
float CamZoom::MenuColumnShare() const {
  const uikit::UIRoot* root = uiRoot.get();
  const engine::Camera* cam = solarCam.get();
  if (!root || !cam || menuColumnWidth <= 0.0f || cam->pixelWidth() <= 0 || root->activeHeight() <= 0) return 0.0f;
  const float pixelsPerUnit = static_cast<float>(cam->pixelHeight()) / static_cast<float>(root->activeHeight());
  return menuColumnWidth * pixelsPerUnit / static_cast<float>(cam->pixelWidth());
}

float CamZoom::CloseUpFrame(const PlanetSystem& planet) {
  const float s = planet.PlanetZoomSize();
  if (planet.type() != PlanetType::sun || !planet.info) return s;
  // What a star adds to the framing of a planet of its size: its image is twice as large, and its glow reaches
  // further; a bare star is framed at 2.5 times its size.
  return s + kStarExtraFrame * planet.info->size;
}

// Scales the orthographic size by the ratio of new to old framing. Example: a frame going from 4
// to 8 turns a size of 3 into 6, within the bounds 5.71 to 8. Both sides of the ratio are floored
// at 3, as the upper bound is, so a change from 1 to 2 keeps the size unless the bounds force it.
void CamZoom::RefitCloseUp(engine::Camera& cam, const PlanetSystem& planet) {
  const float frame = CloseUpFrame(planet);
  if (frame == fittedFrame_) return;
  // The view keeps the share of the body the player chose, within the new bounds.
  const float before = std::max(fittedFrame_, 3.0f);
  const float after = std::max(frame, 3.0f);
  cam.SetOrthographicSize(std::clamp(cam.orthographicSize() * after / before, frame / 1.4f, after));
  fittedFrame_ = frame;
}

float CamZoom::HomeFieldOfView(float radius, float shift) {
  const float k = (radius + shift) * 0.70710677f;
  // atan2 keeps the angle growing (instead of turning negative) once a huge system passes the camera's distance.
  const float fov = 2.0f * std::atan2(k, kHomeDistance - k) * kRadToDeg;
  if (fov > kWidestHomeZoom) {
    engine::Log::Warning("CamZoom: a system of radius {} asks for a {} degree view; kept at {}", radius, fov,
                         kWidestHomeZoom);
    return kWidestHomeZoom;
  }
  return std::max(fov, 1.0f);
}

// Divides the ground distance between the hits of two opposite screen corners by the screen size
// in pixels. Example: hits 96 units apart in x on a 1920 pixel wide view give 0.05 units a pixel.
// If either corner's ray meets nothing, the previous scale stays in use.
void CamZoom::FindMoveScale() {
  engine::Camera* cam = solarCam.get();
  if (!cam) return;
  const float w = static_cast<float>(cam->pixelWidth());
  const float h = static_cast<float>(cam->pixelHeight());
  const auto a = PlanePoint(cam->ScreenPointToRay({0.0f, 0.0f}));
  const auto b = PlanePoint(cam->ScreenPointToRay({w, h}));
  if (!a || !b) return;
  moveScale.x = std::max(std::abs(b->x - a->x) / w, kMinMoveScale);
  moveScale.y = std::max(std::abs(b->z - a->z) / h, kMinMoveScale);
}

void CamZoom::ChangeZoom(float delta) {
  engine::Camera* cam = solarCam.get();
  if (delta == 0.0f || isPaused() || !cam) return;
  const float fov = cam->fieldOfView();
  const float change = fov * delta;
  // Each limit is tested only in the direction of the change, so a camera left above maxCamAngle
  // by a refit can still zoom in. Example: with a limit of 70, a step of 0.1 from 65 would reach
  // 71.5 and is dropped whole.
  if (change > 0.0f && fov + change > maxCamAngle) return;
  if (change < 0.0f && fov + change < 1.0f) return;
  cam->SetFieldOfView(fov + change);
  FindMoveScale();
  ShowHomeButton(true);
}

void CamZoom::ChangeHeight(float delta) {
  engine::Camera* cam = solarCam.get();
  if (delta == 0.0f || isPaused() || !cam) return;
  const float pitch = PitchOf(*cam);
  if (delta > 0.0f && pitch + delta > 89.0f) return;
  if (delta < 0.0f && pitch + delta <= 0.0f) return;
  // Orbiting the rig keeps the camera's distance from it, which the home framing relies on, and
  // turns the view along with the position.
  cam->transform().RotateAround(transform().position(), {1.0f, 0.0f, 0.0f}, delta);
  FindMoveScale();
  ShowHomeButton(true);
}

void CamZoom::ChangePosition(float deltaX, float deltaY) {
  if (isPaused() || (deltaX == 0.0f && deltaY == 0.0f)) return;
  // The rig moves against the drag, which makes the scene appear to follow the finger. Example: at
  // 0.05 units a pixel, a drag of 100 pixels to the right moves the rig by -5 in x.
  glm::vec3 p = transform().localPosition() + glm::vec3(-moveScale.x * deltaX, 0.0f, -moveScale.y * deltaY);
  const glm::vec3 unclamped = p;
  p.x = std::clamp(p.x, -movingRange, movingRange);
  p.z = std::clamp(p.z, -movingRange, movingRange);
  if (p != unclamped) p.y = 0.0f;
  transform().SetLocalPosition(p);
  ShowHomeButton(true);
}

// Rebuilds the offset from the body as an angle and a length, then turns the camera to the same
// angle so that it still faces the body. Example: from (0, 0, -20) a delta of 30 gives a pitch of
// 30 and the offset (0, 10, -17.3). LateUpdate applies the offset to the camera's position.
void CamZoom::ChangePlanetCamHeight(float delta) {
  engine::Camera* cam = planetCam.get();
  if (delta == 0.0f || !cam) return;
  const float pitch = PitchOf(*cam);
  if (delta > 0.0f && pitch + delta > 89.0f) return;
  if (delta < 0.0f && pitch + delta <= 0.0f) return;
  const glm::vec3 s = planetCamPositionShift;
  const float d = std::sqrt(s.y * s.y + s.z * s.z);
  if (d <= 0.0f) return;
  // An offset straight above the body has no z to divide by, so its angle is given directly.
  const float now = s.z == 0.0f ? 90.0f : std::abs(std::atan(std::abs(s.y / s.z)) * kRadToDeg);
  const float b = std::clamp(now + delta, 0.0f, 89.0f);
  cam->transform().SetLocalEulerAngles({b, 0.0f, 0.0f});
  const float rad = b / kRadToDeg;
  planetCamPositionShift = {s.x, d * std::sin(rad), -d * std::cos(rad)};
}

void CamZoom::ChangePlanetCamZoom(float delta) {
  engine::Camera* cam = planetCam.get();
  PlanetSystem* planet = myPlanet.get();
  if (delta == 0.0f || !cam || !planet) return;
  const float s = CloseUpFrame(*planet);
  cam->SetOrthographicSize(std::clamp(cam->orthographicSize() + delta, s / 1.4f, std::max(s, 3.0f)));
}

void CamZoom::BackToHomeZoom() {
  // A flight still under way is stopped first; two routines would otherwise both move the camera
  // in the same frames.
  if (home_) StopRoutine(home_);
  home_ = StartRoutine(HomeZoomSequence());
}

engine::Routine CamZoom::HomeZoomSequence() {
  engine::Camera* cam = solarCam.get();
  if (!cam) co_return;
  // The camera may be destroyed while the routine waits for a frame, so it is looked up through
  // this reference after each wait.
  engine::Ref<engine::Camera> camRef = cam;
  float t = 0.0f;
  // A fixed step worked out once from the height gap and used as degrees per frame. It drops to 0
  // when the next step would pass the target height.
  float h = engine::Time::deltaTime() * (targetHeght - cam->transform().position().y);
  ShowHomeButton(false);
  while (t <= 1.0f) {
    cam = camRef.get();
    if (!cam) co_return;
    t += engine::Time::deltaTime();
    const float y = cam->transform().localPosition().y;
    if ((h > 0.0f && y + h > targetHeght) || (h < 0.0f && y + h < targetHeght))
      h = 0.0f;
    else
      cam->transform().RotateAround(transform().position(), {1.0f, 0.0f, 0.0f}, h);
    // The share of the remaining gap closed this frame grows with time: a tenth at 0.1 s, half at
    // 0.5 s, and the whole of it once t reaches 1.
    const float f = std::clamp(t, 0.0f, 1.0f);
    cam->SetFieldOfView(cam->fieldOfView() + (targetZoom - cam->fieldOfView()) * f);
    transform().SetLocalPosition(transform().localPosition() * (1.0f - f));
    co_await engine::EndOfFrame{};
  }
  cam = camRef.get();
  if (!cam) co_return;
  // The tilt steps only approximate the home height, so the stored values are set outright to land
  // exactly on the home view.
  transform().SetLocalPosition(glm::vec3(0.0f));
  cam->transform().SetLocalPosition(targetPosition);
  cam->transform().SetLocalEulerAngles(targetAngle);
  cam->SetFieldOfView(targetZoom);
  FindMoveScale();
  // Hidden again because the player may have zoomed, tilted or panned during the flight, which
  // brings the button back; clearing the wish also lets Update treat the camera as resting.
  ShowHomeButton(false);
}

// Solves the pixel formula below for the size at which both views show the body equally large.
// Example: frame 10, body radius 1, 1080 pixels and a system view radius of 60 pixels give 9,
// inside the bounds 7.14 to 10. At 100 pixels the answer 5.4 is raised to 7.14.
float CamZoom::CloseUpSize(float frame, float bodyRadius, float pixelHeight, float systemViewRadius) {
  const float size = std::max(frame, 3.0f);
  if (bodyRadius <= 0.0f || pixelHeight <= 0.0f || systemViewRadius <= 0.0f) return size;
  // At orthographic size o the body's radius covers bodyRadius x (pixelHeight / 2) / o pixels.
  const float asLarge = bodyRadius * pixelHeight * 0.5f / systemViewRadius;
  return std::clamp(asLarge, frame / 1.4f, size);
}

float CamZoom::ScreenRadiusInSystemView(const PlanetSystem& planet) const {
  const engine::Camera* cam = solarCam.get();
  if (!cam || !planet.info) return 0.0f;
  const glm::vec3 centre = planet.transform().position();
  const glm::vec3 a = cam->WorldToScreenPoint(centre);
  // The second point is half the body's size away along the camera's right, so the two projected
  // points lie one radius apart on screen whatever the camera's tilt.
  const glm::vec3 b = cam->WorldToScreenPoint(centre + cam->transform().right() * (planet.info->size * 0.5f));
  return a.z > 0.0f ? glm::distance(glm::vec2(a), glm::vec2(b)) : 0.0f;
}

void CamZoom::SetupPlanetCam(PlanetSystem* planet) {
  engine::Camera* cam = planetCam.get();
  if (!cam || !planet) return;
  // Starts level with the body, 20 units in front of it and looking along +z. The camera is
  // orthographic, so this distance does not affect how large the body appears.
  planetCamPositionShift = {0.0f, 0.0f, -20.0f};
  // Measured before the close-up camera moves: how large the system view shows the body.
  const float systemRadius = ScreenRadiusInSystemView(*planet);
  cam->transform().SetPosition(planet->transform().position() + planetCamPositionShift);
  cam->transform().SetEulerAngles(glm::vec3(0.0f));
  fittedFrame_ = CloseUpFrame(*planet);
  cam->SetOrthographicSize(CloseUpSize(fittedFrame_, planet->info ? planet->info->size * 0.5f : 0.0f,
                                       static_cast<float>(cam->pixelHeight()), systemRadius));
  cam->object().SetActive(true);
  if (planet->type() == PlanetType::blackhole)
    if (auto* hole = planet->object().GetComponent<BlackHoleControl>()) hole->cam = &cam->object();
  isPlanetView = true;
  // Called after isPlanetView is set, so the button disappears while the wish for it is kept.
  ShowHomeButton(wantHomeButton_);
}

void CamZoom::ZoomToPlanet(PlanetSystem* planet) {
  isPaused_ = true;
  // Kept because LateUpdate and ChangePlanetCamZoom look the body up here in later frames.
  myPlanet = planet;
  if (engine::Camera* cam = solarCam.get()) cam->object().SetActive(false);
  SetupPlanetCam(planet);
}

void CamZoom::BackFromPlanetZoom() {
  isPaused_ = false;
  isPlanetView = false;
  // The body may have been removed while in focus. Then just the black hole step is skipped, and
  // the cameras still swap back.
  PlanetSystem* planet = myPlanet.get();
  if (planet && planet->type() == PlanetType::blackhole)
    if (auto* hole = planet->object().GetComponent<BlackHoleControl>())
      hole->cam = solarCam ? &solarCam->object() : nullptr;
  if (engine::Camera* cam = planetCam.get()) cam->object().SetActive(false);
  if (engine::Camera* cam = solarCam.get()) cam->object().SetActive(true);
  ShowHomeButton(wantHomeButton_);
}

bool CamZoom::IsOverUI(glm::vec2 mousePoint) const {
  const engine::Camera* cam = uiCam.get();
  // With no active UI camera nothing counts as UI, so panning is not blocked.
  if (!cam || !cam->isActiveAndEnabled()) return false;
  return !engine::Physics::RaycastAll(cam->ScreenPointToRay(mousePoint), engine::Physics::kInfinity, cam->cullingMask())
              .empty();
}

void CamZoom::OnGesture(const engine::GestureEvent& gesture) {
  const auto count = gesture.fingers.size();
  if (count == 2) {
    const float dy = gesture.screenDelta.y;
    // Example: a pinch scale of 1.15 becomes 0.1, which widens the system view by 10 % but adds
    // 0.1 world units to the close-up size. A vertical drag of 50 pixels in the same gesture tilts
    // by 5 degrees.
    const float pinch = (gesture.pinchScale - 1.0f) / 1.5f;
    if (isPlanetView) {
      ChangePlanetCamHeight(dy / 10.0f);
      ChangePlanetCamZoom(pinch);
    } else {
      ChangeHeight(dy / 10.0f);
      ChangeZoom(pinch);
    }
  } else if (count == 1) {
    const engine::Finger& f = gesture.fingers.front();
    // Tested before panning, so a drag with the right button held tilts and never pans: 40 pixels
    // make 5 degrees.
    if (engine::Input::GetMouseButton(1)) {
      const float dy = f.screenDelta.y * 0.125f;
      if (isPlanetView)
        ChangePlanetCamHeight(dy);
      else
        ChangeHeight(dy);
    } else if (isMoveEnable() && !isPlanetView && !IsOverUI(f.screenPosition)) {
      ChangePosition(f.screenDelta.x, f.screenDelta.y);
    }
  }
}

engine::ScreenReadbackTicket CamZoom::CaptureImage() {
  std::string file = capturedImageFileName.empty() ? (engine::Paths::PersistentDataPath() / kCapturedImageName).string()
                                                   : capturedImageFileName;
  // The answer comes later, so the callback holds a reference it can test instead of this, and its
  // own copy of the file name, which later changes to capturedImageFileName do not affect.
  engine::Ref<CamZoom> self(this);
  return engine::ScreenReadback::Request(
      engine::ScreenReadback::CentredSquare(), [self, file](const engine::ScreenReadbackRequest& answer) {
        if (!answer.ok()) {
          engine::Log::Error("CamZoom: no capture taken ({}); {} is left as it was", answer.error(), file);
          return;
        }
        const engine::Image& image = answer.image();
        auto texture = std::make_shared<engine::Texture>("CapturedSolar");
        texture->SetMipmaps(false);
        texture->SetPixels(image.width, image.height, image.rgba);
        // Set before the encoding, so when the encoding or the write fails, capturedImage already
        // shows the new capture while the file keeps the earlier one.
        if (CamZoom* zoom = self.get()) zoom->capturedImage = texture;
        std::string jpeg;
        if (!engine::ImageCodec::EncodeJpeg(image, kCaptureJpegQuality, jpeg)) {
          engine::Log::Error("CamZoom: the capture could not be encoded; {} is left as it was", file);
          return;
        }
        if (engine::Paths::WriteFileAtomic(file, jpeg))
          engine::Log::Info("CamZoom: captured {}x{} to {}", image.width, image.height, file);
        else
          engine::Log::Error("CamZoom: the capture could not be written; {} is left as it was", file);
      });
}

engine::Routine CamZoom::CaptureSeqence() {
  co_await engine::EndOfFrame{};
  // Replaces whatever name was set before, so a capture started this way goes to the default file.
  capturedImageFileName = (engine::Paths::PersistentDataPath() / kCapturedImageName).string();
  const engine::ScreenReadbackTicket ticket = CaptureImage();
  while (!ticket->done()) co_await engine::EndOfFrame{};
  co_await engine::Seconds{0.1f};
}

void CamZoom::Update() {
  // The home view follows the system's size and the window's shape (the menu column's share changes with it).
  if (const SolarSystem* solar = mySolar.get();
      solar && solarCam && (solar->SolarRadius() != fittedRadius_ || solarCam->aspect() != fittedAspect_))
    RefitHomeView();
  // Resting on the home view (no "Home View" button wanted, the home routine not flying): follow it as it moves.
  if (engine::Camera* cam = solarCam.get(); cam && mySolar && !wantHomeButton_ && !home_) {
    // Taken after the refit above, so a change of radius starts the glide in the same frame.
    const float gap = targetZoom - cam->fieldOfView();
    if (glm::vec3 at = cam->transform().localPosition(); at.x != targetPosition.x) {
      at.x = targetPosition.x; // the home view's side shift follows the system and the window at once
      cam->transform().SetLocalPosition(at);
    }
    if (gap != 0.0f) {
      // Eases in on a large jump (an orbit added) and never crawls on the last fraction of a degree.
      const float dt = engine::Time::deltaTime();
      // Example at 60 frames a second: a gap of 30 degrees closes by a tenth, 3 degrees, while a
      // gap of 0.5 would close by 0.05 and gets the minimum of 0.1. Once the step covers the gap,
      // the field is set to targetZoom itself, so the gap becomes exactly 0 and the glide ends.
      const float step = std::max(std::abs(gap) * std::min(1.0f, kRefitRate * dt), kRefitSpeed * dt);
      cam->SetFieldOfView(step >= std::abs(gap) ? targetZoom : cam->fieldOfView() + std::copysign(step, gap));
      FindMoveScale();
    }
  }
  const float w = engine::Input::mouseScrollDelta().y;
  // Scroll amounts up to 1 are ignored. Beyond that a scroll of 12 gives 0.1: 10 % of the field of
  // view, or 0.1 world units in the close-up.
  if (std::abs(w) <= 1.0f) return;
  if (isPlanetView)
    ChangePlanetCamZoom(w / 120.0f);
  else
    ChangeZoom(w / 120.0f);
}

void CamZoom::LateUpdate() {
  FitBeltsToView();
  if (!isPlanetView) return;
  engine::Camera* cam = planetCam.get();
  PlanetSystem* planet = myPlanet.get();
  if (!cam || !planet) return;
  // Placed anew each frame from the body's current position; the camera's angles are left as
  // ChangePlanetCamHeight set them.
  cam->transform().SetPosition(planet->transform().position() + planetCamPositionShift);
  RefitCloseUp(*cam, *planet);
}

// The half height comes from the perspective angle, hence the early return for an orthographic
// camera. Example: at a distance of 141.42 with a field of 90 degrees the half height is 141.42,
// so 1080 pixels give about 3.8 pixels a world unit.
void CamZoom::FitBeltsToView() {
  SolarSystem* solar = mySolar.get();
  const engine::Camera* cam = solarCam.get();
  if (!solar || !cam || cam->orthographic() || cam->pixelHeight() <= 0) return;
  // Pixels a world unit at the system's centre: the view's height in pixels over its height in world units there.
  const float distance = glm::distance(cam->transform().position(), solar->transform().position());
  const float halfHeight = distance * std::tan(cam->fieldOfView() * 0.5f / kRadToDeg);
  if (halfHeight > 0.0f) solar->FitBeltsToScreen(static_cast<float>(cam->pixelHeight()) / (2.0f * halfHeight));
}

} // namespace game
