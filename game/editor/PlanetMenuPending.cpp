// The planet menu's and camera rig's place in the editor until they are built: an empty panel with a way back and
// a fixed camera looking down on the system. (Deleted when the planet menu and the camera land.)
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "game/core/SolarLoader.h"
#include "game/editor/EditorMenus.h"
#include "game/model/SolarSystem.h"
#include "game/scenes/MainUIControl.h"
#include "game/scenes/SceneKit.h"
#include "uikit/UIPanel.h"

namespace game {

engine::Object* BuildPlanetMenu(MainSceneRefs& refs) {
  uikit::UIPanel* panel = AddPanel(*refs.uiRoot, "PlanetMenu", 5);
  AddLabel(panel->object(), "Title", "Planet", 40, {0, 300});
  AddButton(panel->object(), "Back", "Back", {200, 70}, {-560, -330}, &refs.control->object(), "BackFromPlanetMenu");
  panel->object().SetActive(false);
  return &panel->object();
}

namespace {
struct FixedRig : engine::Behaviour {
  engine::Ref<engine::Camera> solarCam;
  FixedRig() {
    RegisterHandler("ConfigSolarCam", [this](float) {
      SolarSystem* s = SolarLoader::share.get();
      const float r = s ? s->SolarRadius() + 5.0f : 20.0f;
      if (engine::Camera* c = solarCam.get()) {
        c->transform().SetLocalPosition({0.0f, r * 1.6f, -r * 1.6f});
        c->transform().LookAt(glm::vec3(0.0f));
      }
    });
  }
};
} // namespace

engine::Object* BuildCameraRig(MainSceneRefs&) {
  engine::Object* rig = engine::CreateObject("CamRig");
  engine::Object* camObject = engine::CreateObject("SolarCam", &rig->transform());
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->SetFieldOfView(45.0f);
  cam->SetClipPlanes(0.5f, 3000.0f);
  cam->SetCullingMask(~engine::Layers::Bit(engine::Layers::kUI));
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor({0.01f, 0.012f, 0.035f, 1.0f});
  rig->AddComponent<FixedRig>()->solarCam = cam;
  return rig;
}

} // namespace game
