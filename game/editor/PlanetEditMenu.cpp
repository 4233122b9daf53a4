/*
 * Lets the player pick a body in the solar view, zoom to it and move between its configuration and
 * option panels. Update finds the body under the pointer and turns a press into a selection in
 * myPlanet, and LateUpdate draws a ring around the hovered body. Picking compares discs on the
 * screen, not colliders; only the user interface is tested with rays. disableTouch marks the
 * zoomed state: it is set by OnClickZoomToPlanet, stops picking and hovering, and is cleared on
 * the way back or when the menu is disabled.
 */
#include "game/editor/PlanetEditMenu.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/contact/PlanetBody.h"
#include "game/editor/CamZoom.h"
#include "game/editor/EditorControl.h"
#include "game/editor/PlanetConfigMenu.h"
#include "game/editor/PlanetOptionMenu.h"
#include "game/editor/SelectedMarker.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarLoader.h"
#include "game/model/SolarSystem.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UILocalize.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {
// The loop closes itself, so 48 points give 48 equal sides of 7.5 degrees each.
constexpr int kRingPoints = 48;
constexpr float kTwoPi = 6.2831853f;
constexpr glm::vec4 kHoverColor{0.75f, 0.9f, 1.0f, 0.55f};
// The hover ring sits this much outside the body's disc (a share of its radius) and is this many pixels thick.
constexpr float kRingGap = 0.35f;
constexpr float kRingPixels = 2.0f;

// The body's disc on screen: centre and radius in pixels; false when it is hidden or behind the camera.
bool DiscOnScreen(const engine::Camera& cam, const PlanetSystem& planet, glm::vec2& centre, float& radius) {
  if (!planet.object().activeInHierarchy()) return false;
  const glm::vec3 at = planet.transform().position();
  const glm::vec3 c = cam.WorldToScreenPoint(at);
  // A point behind the camera still projects to screen coordinates, so without this test such a
  // body could be picked. The outputs are valid only when the function returns true.
  if (c.z <= 0.0f) return false;
  // Pixels per world unit at the body's distance, from a point one unit to the side.
  const glm::vec3 side = cam.WorldToScreenPoint(at + cam.transform().right());
  centre = glm::vec2(c);
  // If one unit to the side lands 40 pixels away and the body's drawn radius is 1.5 units, the
  // disc has a radius of 60 pixels.
  radius = glm::distance(centre, glm::vec2(side)) * PlanetEditMenu::DrawnRadius(planet);
  return true;
}
} // namespace

PlanetEditMenu::PlanetEditMenu() {
  RegisterHandler("OnClickZoomToPlanet", [this] { OnClickZoomToPlanet(); });
  RegisterHandler("OnClickBackFromPlanetZoom", [this] { OnClickBackFromPlanetZoom(); });
  RegisterHandler("OnClickLoadPlanetOptionMenu", [this] { OnClickLoadPlanetOptionMenu(); });
  RegisterHandler("OnClickBackFromPlanetOptionMenu", [this] { OnClickBackFromPlanetOptionMenu(); });
  RegisterHandler("BackToPreviousMenu", [this] { BackToPreviousMenu(); });
  RegisterHandler(EditorControl::kBackKeyMessage, [this] { OnBackKey(); });
}

// A label with a UILocalize gets the key and leaves the translation to that component; any other
// label gets the translated text once. Callers therefore pass keys, not finished text.
void PlanetEditMenu::SetTitle(const std::string& key) {
  uikit::UILabel* label = titleLabel.get();
  if (!label) return;
  if (auto* localize = label->object().GetComponent<uikit::UILocalize>())
    localize->SetKey(key);
  else
    label->SetText(uikit::Localization::Get(key));
}

// Starts in the selection state whatever was open before: no body chosen, picking allowed, both
// body panels hidden.
void PlanetEditMenu::OnEnable() {
  myPlanet = nullptr;
  disableTouch = false;
  if (engine::Object* b = lookInsideButton.get()) b->SetActive(false);
  SetTitle("Select Planet");
  if (engine::Object* s = selectMenu.get()) s->SetActive(true);
  if (PlanetConfigMenu* c = configMenu.get()) c->object().SetActive(false);
  if (PlanetOptionMenu* o = planetOptionMenu.get()) o->object().SetActive(false);
}

void PlanetEditMenu::OnDisable() {
  hovered_ = nullptr;
  // The ring is an object of its own and LateUpdate is what normally hides it, so it is switched
  // off here before the menu stops updating.
  if (engine::LineRenderer* ring = hoverRing_.get()) ring->object().SetActive(false);
  if (SelectedMarker* m = marker.get()) m->UnSelected();
  // The rest undoes a zoom and applies only if the menu is disabled while zoomed. The layer is
  // restored before myPlanet is cleared, since afterwards the body could not be found.
  if (!disableTouch) return;
  if (PlanetSystem* p = myPlanet.get()) ChangeToLayer("Planets", &p->object());
  if (CamZoom* z = zoomCam.get()) z->BackFromPlanetZoom();
  disableTouch = false;
  myPlanet = nullptr;
}

void PlanetEditMenu::Update() {
  // Runs before the disableTouch test on purpose: in the zoomed state UpdateHover clears the
  // hovered body, which makes LateUpdate hide the ring.
  UpdateHover();
  if (disableTouch) return;
  const int touches = engine::Input::touchCount();
  if (touches > 0) {
    for (int i = 0; i < touches; ++i) {
      const engine::Touch t = engine::Input::GetTouch(i);
      if (t.phase == engine::TouchPhase::Began) {
        TouchedScreen(t.position);
        // One press per frame is enough; a second finger landing in the same frame is ignored.
        return;
      }
    }
    // With a finger down the mouse is not read, so a tap also reported as a mouse click is not
    // handled twice.
    return;
  }
  if (engine::Input::GetMouseButtonDown(0)) TouchedScreen(engine::Input::mousePosition());
}

// Only colliders on layers the interface camera draws count as a hit. Without that camera nothing
// blocks the press and it goes on to the bodies.
bool PlanetEditMenu::doHitAnyUI(glm::vec2 touchedScreenPosition) {
  const engine::Camera* cam = uiCam.get();
  if (!cam) return false;
  touchedRay = cam->ScreenPointToRay(touchedScreenPosition);
  return !engine::Physics::RaycastAll(touchedRay, engine::Physics::kInfinity, cam->cullingMask()).empty();
}

// Takes the largest half extent of the mesh times the largest axis scale: extents of 0.5 at scale
// 3 give 1.5 units. With uneven scales the result may exceed the visible shape but does not fall
// below its longest half axis.
float PlanetEditMenu::DrawnRadius(const PlanetSystem& planet) {
  if (const engine::Object* image = planet.image.get())
    if (const auto* filter = image->GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh()) {
      const glm::vec3 e = filter->sharedMesh()->bounds().extents;
      const glm::vec3 scale = glm::abs(image->transform().lossyScale());
      return std::max({e.x, e.y, e.z}) * std::max({scale.x, scale.y, scale.z});
    }
  // Without an image mesh the contact sphere stands in. A result of 0 is valid: the body is then
  // treated as a point in BodyNear.
  const PlanetBody* body = planet.planetBody.get();
  const engine::SphereCollider* sphere = body ? body->sphere.get() : nullptr;
  return sphere ? sphere->worldSphere().radius : 0.0f;
}

PlanetSystem* PlanetEditMenu::BodyNear(const engine::Camera& cam, glm::vec2 screenPoint) {
  const SolarSystem* solar = SolarLoader::share().get();
  if (!solar) return nullptr;
  const float reach = PickRadius(cam.pixelHeight());
  PlanetSystem* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const auto& orbit : solar->Orbits) {
    if (!orbit) continue;
    for (const auto& ref : orbit->planetsDetail) {
      PlanetSystem* planet = ref.get();
      glm::vec2 centre;
      float radius = 0.0f;
      if (!planet || !DiscOnScreen(cam, *planet, centre, radius)) continue;
      const float d = glm::distance(centre, screenPoint);
      // The reach counts from the edge of the disc, so small and large bodies get the same margin.
      // With a radius of 50 and a reach of 20 pixels, a point up to 70 from the centre still
      // counts.
      if (d - radius > reach) continue;
      // Outside every disc the nearest edge wins; inside, the body whose centre is nearest for its size.
      const float score = d > radius ? d - radius : (radius > 0.0f ? d / radius - 1.0f : -1.0f);
      // Scores inside a disc run from -1 at the centre to 0 at the edge, so a body under the
      // pointer beats one beside it. At 20 pixels from the centre of a 50 pixel disc the score is
      // -0.6; at 60 pixels it is 10. The strict comparison keeps the first body found on a tie.
      if (score < bestScore) {
        bestScore = score;
        best = planet;
      }
    }
  }
  return best;
}

void PlanetEditMenu::TouchedScreen(glm::vec2 touchedScreenPosition) {
  // Tested first so that a press on a button does not also select the body behind it.
  if (doHitAnyUI(touchedScreenPosition)) return;
  const engine::Camera* cam = solarCam.get();
  if (!cam || !cam->isActiveAndEnabled()) return;
  touchedRay = cam->ScreenPointToRay(touchedScreenPosition);
  PlanetSystem* planet = BodyNear(*cam, touchedScreenPosition);
  // A press on empty space keeps the current selection. Selecting leaves disableTouch alone, so
  // another body can be chosen until the player zooms.
  if (!planet) return;
  myPlanet = planet;
  if (engine::Object* b = lookInsideButton.get()) b->SetActive(true);
  if (SelectedMarker* m = marker.get()) m->Selected(planet);
  SetTitle("Zoom to Planet");
}

// Starts from no body and sets one only when a mouse is present, no finger is down, the view is
// not zoomed and the pointer is off the interface. It casts its own ray instead of calling
// doHitAnyUI, which would overwrite touchedRay every frame.
void PlanetEditMenu::UpdateHover() {
  PlanetSystem* next = nullptr;
  const engine::Camera* cam = solarCam.get();
  const glm::vec2 mouse = engine::Input::mousePosition();
  if (!disableTouch && engine::Input::mousePresent() && engine::Input::touchCount() == 0 && cam &&
      cam->isActiveAndEnabled()) {
    const engine::Camera* ui = uiCam.get();
    const bool overUI =
        ui && !engine::Physics::RaycastAll(ui->ScreenPointToRay(mouse), engine::Physics::kInfinity, ui->cullingMask())
                   .empty();
    if (!overUI) next = BodyNear(*cam, mouse);
  }
  hovered_ = next;
}

void PlanetEditMenu::LateUpdate() {
  PlanetSystem* planet = hovered_.get();
  const engine::Camera* cam = solarCam.get();
  glm::vec2 centre;
  float radius = 0.0f;
  // True only with both a planet and a camera, so the code after the return for a hidden ring may
  // use both without further tests.
  const bool show = planet && cam && DiscOnScreen(*cam, *planet, centre, radius);
  // Created at the first hover and reused afterwards; later frames only move, resize or hide it.
  if (!hoverRing_ && show) {
    engine::Object* o = engine::CreateObject("HoverRing");
    auto* line = o->AddComponent<engine::LineRenderer>();
    line->SetLoop(true);
    line->SetColors(kHoverColor, kHoverColor);
    line->SetPositionCount(kRingPoints);
    hoverRing_ = line;
  }
  engine::LineRenderer* line = hoverRing_.get();
  if (!line) return;
  line->object().SetActive(show);
  if (!show) return;
  // A circle facing the camera around the body, a little outside its disc, about kRingPixels thick.
  const glm::vec3 at = planet->transform().position();
  const glm::vec3 side = cam->WorldToScreenPoint(at + cam->transform().right());
  const float pixelsPerUnit = glm::distance(centre, glm::vec2(side));
  // Converts pixel sizes to world units at the body's distance and gives 0 instead of dividing by
  // zero when the scale collapses.
  const float unitsPerPixel = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 0.0f;
  // The fixed 3 pixels keep a gap around tiny bodies, where a share of the radius would vanish. At
  // 40 pixels per unit a radius of 1 gives 1.35 + 0.075 = 1.425 units, or 57 pixels around a disc
  // of 40.
  const float r = DrawnRadius(*planet) * (1.0f + kRingGap) + 3.0f * unitsPerPixel;
  const glm::vec3 right = cam->transform().right(), up = cam->transform().up();
  for (int i = 0; i < kRingPoints; ++i) {
    // Point 0 lies to the camera's right and point 12 straight above. The last angle stops one
    // step short of a full turn because the line loops back to its start.
    const float a = kTwoPi * static_cast<float>(i) / kRingPoints;
    line->SetPosition(i, at + (right * std::cos(a) + up * std::sin(a)) * r);
  }
  line->SetWidth(kRingPixels * unitsPerPixel, kRingPixels * unitsPerPixel);
}

void PlanetEditMenu::OnClickZoomToPlanet() {
  PlanetSystem* p = myPlanet.get();
  if (!p) return;
  // From here on picking and hovering are off, and myPlanet stays the body in focus until the zoom
  // is left.
  disableTouch = true;
  if (SelectedMarker* m = marker.get()) m->UnSelected();
  ChangeToLayer("PlanetView", &p->object());
  if (CamZoom* z = zoomCam.get()) z->ZoomToPlanet(p);
  if (engine::Object* b = lookInsideButton.get()) b->SetActive(false);
  SetTitle("Planet Config");
  if (PlanetConfigMenu* c = configMenu.get()) c->Show(p);
  if (engine::Object* s = selectMenu.get()) s->SetActive(false);
}

void PlanetEditMenu::OnClickBackFromPlanetZoom() {
  // Needs myPlanet, so it comes before the reset. The look-inside button was hidden on zooming in
  // and stays so until the next selection.
  if (PlanetSystem* p = myPlanet.get()) ChangeToLayer("Planets", &p->object());
  if (CamZoom* z = zoomCam.get()) z->BackFromPlanetZoom();
  myPlanet = nullptr;
  SetTitle("Select Planet");
  disableTouch = false;
  if (PlanetConfigMenu* c = configMenu.get()) c->object().SetActive(false);
  if (engine::Object* s = selectMenu.get()) s->SetActive(true);
}

void PlanetEditMenu::OnClickLoadPlanetOptionMenu() {
  PlanetConfigMenu* c = configMenu.get();
  // A completion still running would stop with the hidden panel after it was paid for.
  if (c && c->isBusy) return;
  SetTitle("Advance Planet Config");
  // Hiding the panel resets isBusy through its OnDisable, so the busy test has to come before this
  // step.
  if (c) c->object().SetActive(false);
  if (PlanetOptionMenu* o = planetOptionMenu.get()) o->Show(myPlanet.get());
}

void PlanetEditMenu::OnClickBackFromPlanetOptionMenu() {
  SetTitle("Planet Config");
  // A new look replaced the body: the panel follows the body now in focus.
  if (PlanetConfigMenu* c = configMenu.get()) c->Show(myPlanet.get());
  if (PlanetOptionMenu* o = planetOptionMenu.get()) o->object().SetActive(false);
}

// Goes back one level at a time, innermost first: options to configuration, configuration to
// selection, selection to the previous menu. The configuration step goes through the panel's own
// handler, which calls OnClickBackFromPlanetZoom here unless it is busy.
void PlanetEditMenu::OnBackKey() {
  PlanetOptionMenu* options = planetOptionMenu.get();
  PlanetConfigMenu* config = configMenu.get();
  if (options && options->object().activeSelf())
    OnClickBackFromPlanetOptionMenu();
  else if (config && config->object().activeSelf())
    config->BackToPlanetEditMenu(); // refused while a completion runs, as its button is
  else
    BackToPreviousMenu();
}

void PlanetEditMenu::BackToPreviousMenu() {
  if (SelectedMarker* m = marker.get()) m->UnSelected();
  if (EditorControl* c = control.get()) c->object().SendMessage("BackFromPlanetMenu");
}

// Moves the focus to another body without leaving the zoom: title, panels and disableTouch stay as
// they are. A null planet changes nothing.
void PlanetEditMenu::SwitchPlanet(PlanetSystem* planet) {
  if (!planet) return;
  ChangeToLayer("PlanetView", &planet->object());
  if (CamZoom* z = zoomCam.get()) z->ZoomToPlanet(planet);
  myPlanet = planet;
}

// Unlike SwitchPlanet it does not set the layer. The configuration panel learns of the new body
// when OnClickBackFromPlanetOptionMenu calls Show with the myPlanet stored here.
void PlanetEditMenu::ReplacePlanet(PlanetSystem* newPlanet) {
  myPlanet = newPlanet;
  if (CamZoom* z = zoomCam.get()) z->ZoomToPlanet(newPlanet);
}

void PlanetEditMenu::ChangeToLayer(const std::string& layername, engine::Object* target) {
  PlanetConfigMenu::ChangeToLayer(layername, target);
}

} // namespace game
