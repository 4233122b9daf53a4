// The editor's camera rig: the rig object at the centre with CamZoom, the perspective system camera looking down at
// 45 degrees, the orthographic close-up camera that draws only the "PlanetView" layer, the flat "TestPlane" the
// panning scale is measured on, the button that flies the camera home, and the orbit lines. Built last, when every menu
// exists.
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/editor/CamZoom.h"
#include "game/editor/EditorControl.h"
#include "game/editor/EditorMenus.h"
#include "game/editor/OrbitLines.h"
#include "game/editor/OrbitMenu.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/ui/MenuKit.h"
#include "uikit/UIAnchor.h"
#include "uikit/UIButton.h"
#include "uikit/UIRoot.h"

namespace game {
namespace {
constexpr glm::vec4 kSpace{0.01f, 0.012f, 0.035f, 1.0f};

engine::Camera* AddCamera(engine::Object& o) {
  auto* cam = o.AddComponent<engine::Camera>();
  cam->SetClipPlanes(0.5f, 3000.0f);
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(kSpace);
  return cam;
}
} // namespace

engine::Object* BuildCameraRig(MainSceneRefs& refs) {
  engine::Object* rig = engine::CreateObject("CamRig");
  auto* zoom = rig->AddComponent<CamZoom>();

  engine::Object* solarObject = engine::CreateObject("SolarCam", &rig->transform());
  solarObject->SetTag("MainCamera");
  solarObject->transform().SetLocalPosition({0.0f, 100.0f, -100.0f});
  solarObject->transform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
  engine::Camera* solarCam = AddCamera(*solarObject);
  solarCam->SetFieldOfView(45.0f);
  solarCam->SetCullingMask(~engine::Layers::Bit(engine::Layers::kUI));

  engine::Object* planetObject = engine::CreateObject("PlanetCam");
  engine::Camera* planetCam = AddCamera(*planetObject);
  planetCam->SetOrthographic(true);
  planetCam->SetOrthographicSize(3.0f);
  planetCam->SetCullingMask(engine::Layers::GetMask({"PlanetView"}));
  planetObject->SetActive(false);

  // The panning scale is measured where the screen corners meet the system's plane. The plane only answers ray
  // casts: it never takes part in trigger contacts with bodies.
  engine::Object* plane = engine::CreateObject("TestPlane");
  const int planeLayer = engine::Layers::NameToLayer("TestPlane");
  plane->SetLayer(planeLayer);
  auto* box = plane->AddComponent<engine::BoxCollider>();
  box->SetSize({4000.0f, 0.02f, 4000.0f});
  box->SetTrigger(true);
  for (int layer = 0; layer < engine::Layers::kCount; ++layer) engine::Physics::IgnoreLayerCollision(planeLayer, layer);

  engine::Object* corner = engine::CreateObject("HomeZoom", &refs.uiRoot->transform());
  corner->SetLayer(engine::Layers::kUI);
  corner->AddComponent<uikit::UIAnchor>()->side = uikit::UIAnchor::Side::BottomRight;
  uikit::UIButton* home =
      AddButton(*corner, "HomeZoomButton", "Home View", {200, 64}, {-150, 190}, rig, "BackToHomeZoom");
  home->object().SetActive(false);

  zoom->solarCam = solarCam;
  zoom->planetCam = planetCam;
  zoom->uiCam = refs.uiCam;
  zoom->uiRoot = refs.uiRoot->GetComponent<uikit::UIRoot>();
  // The main menu's left column: its buttons reach 254 UI units from the edge; the view keeps a little more.
  zoom->menuColumnWidth = 270.0f;
  zoom->homeZoomButton = &home->object();
  zoom->planetMenu = refs.planetMenu;
  zoom->captureMenu = refs.captureMenu;
  if (refs.planetMenu)
    if (auto* edit = refs.planetMenu->GetComponent<PlanetEditMenu>()) {
      edit->zoomCam = zoom;
      edit->solarCam = solarCam;
      edit->planetCam = planetCam;
    }
  auto* lines = rig->AddComponent<OrbitLines>();
  lines->solarCam = solarCam;
  lines->captureMenu = refs.captureMenu;
  if (refs.orbitMenu) lines->orbitMenu = refs.orbitMenu->GetComponent<OrbitMenu>();
  if (refs.planetMenu) lines->planetMenu = refs.planetMenu->GetComponent<PlanetEditMenu>();
  refs.homeZoomButton = &home->object();
  refs.camRig = rig;
  return rig;
}

} // namespace game
