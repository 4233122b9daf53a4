#include "game/editor/PlanetEditMenu.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/contact/PlanetBody.h"
#include "game/editor/CamZoom.h"
#include "game/editor/EditorControl.h"
#include "game/editor/PlanetConfigMenu.h"
#include "game/editor/PlanetOptionMenu.h"
#include "game/editor/SelectedMarker.h"
#include "game/model/PlanetSystem.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UILocalize.h"

namespace game {

PlanetEditMenu::PlanetEditMenu() {
  RegisterHandler("OnClickZoomToPlanet", [this] { OnClickZoomToPlanet(); });
  RegisterHandler("OnClickBackFromPlanetZoom", [this] { OnClickBackFromPlanetZoom(); });
  RegisterHandler("OnClickLoadPlanetOptionMenu", [this] { OnClickLoadPlanetOptionMenu(); });
  RegisterHandler("OnClickBackFromPlanetOptionMenu", [this] { OnClickBackFromPlanetOptionMenu(); });
  RegisterHandler("BackToPreviousMenu", [this] { BackToPreviousMenu(); });
}

void PlanetEditMenu::SetTitle(const std::string& key) {
  uikit::UILabel* label = titleLabel.get();
  if (!label) return;
  if (auto* localize = label->object().GetComponent<uikit::UILocalize>())
    localize->SetKey(key);
  else
    label->SetText(uikit::Localization::Get(key));
}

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
  if (SelectedMarker* m = marker.get()) m->UnSelected();
  if (!disableTouch) return;
  if (PlanetSystem* p = myPlanet.get()) ChangeToLayer("Planets", &p->object());
  if (CamZoom* z = zoomCam.get()) z->BackFromPlanetZoom();
  disableTouch = false;
  myPlanet = nullptr;
}

void PlanetEditMenu::Update() {
  if (disableTouch) return;
  const int touches = engine::Input::touchCount();
  if (touches > 0) {
    for (int i = 0; i < touches; ++i) {
      const engine::Touch t = engine::Input::GetTouch(i);
      if (t.phase == engine::TouchPhase::Began) {
        TouchedScreen(t.position);
        return;
      }
    }
    return;
  }
  if (engine::Input::GetMouseButtonDown(0)) TouchedScreen(engine::Input::mousePosition());
}

bool PlanetEditMenu::doHitAnyUI(glm::vec2 touchedScreenPosition) {
  const engine::Camera* cam = uiCam.get();
  if (!cam) return false;
  touchedRay = cam->ScreenPointToRay(touchedScreenPosition);
  return !engine::Physics::RaycastAll(touchedRay, engine::Physics::kInfinity, cam->cullingMask()).empty();
}

void PlanetEditMenu::TouchedScreen(glm::vec2 touchedScreenPosition) {
  if (doHitAnyUI(touchedScreenPosition)) return;
  const engine::Camera* cam = solarCam.get();
  if (!cam || !cam->isActiveAndEnabled()) return;
  touchedRay = cam->ScreenPointToRay(touchedScreenPosition);
  for (int i = 0; i < 10; ++i) {
    const float radius = 0.01f + 0.1f * static_cast<float>(i);
    for (const auto& hit : engine::Physics::SphereCastAll(touchedRay, radius, kCastLength)) {
      const engine::Collider* c = hit.collider.get();
      if (!c) continue;
      const PlanetBody* body = c->object().GetComponent<PlanetBody>();
      PlanetSystem* planet = body ? body->planet() : nullptr;
      if (!planet) continue;
      myPlanet = planet;
      if (engine::Object* b = lookInsideButton.get()) b->SetActive(true);
      if (SelectedMarker* m = marker.get()) m->Selected(planet);
      SetTitle("Zoom to Planet");
      return;
    }
  }
}

void PlanetEditMenu::OnClickZoomToPlanet() {
  PlanetSystem* p = myPlanet.get();
  if (!p) return;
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
  if (c) c->object().SetActive(false);
  if (PlanetOptionMenu* o = planetOptionMenu.get()) o->Show(myPlanet.get());
}

void PlanetEditMenu::OnClickBackFromPlanetOptionMenu() {
  SetTitle("Planet Config");
  // A new look replaced the body: the panel follows the body now in focus.
  if (PlanetConfigMenu* c = configMenu.get()) c->Show(myPlanet.get());
  if (PlanetOptionMenu* o = planetOptionMenu.get()) o->object().SetActive(false);
}

void PlanetEditMenu::BackToPreviousMenu() {
  if (SelectedMarker* m = marker.get()) m->UnSelected();
  if (EditorControl* c = control.get()) c->object().SendMessage("BackFromPlanetMenu");
}

void PlanetEditMenu::SwitchPlanet(PlanetSystem* planet) {
  if (!planet) return;
  ChangeToLayer("PlanetView", &planet->object());
  if (CamZoom* z = zoomCam.get()) z->ZoomToPlanet(planet);
  myPlanet = planet;
}

void PlanetEditMenu::ReplacePlanet(PlanetSystem* newPlanet) {
  myPlanet = newPlanet;
  if (CamZoom* z = zoomCam.get()) z->ZoomToPlanet(newPlanet);
}

void PlanetEditMenu::ChangeToLayer(const std::string& layername, engine::Object* target) {
  PlanetConfigMenu::ChangeToLayer(layername, target);
}

} // namespace game
