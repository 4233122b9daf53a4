#pragma once
// How the editor scene ("MainScene") is put together: the scene builder makes the UI root, the controller and the
// controller's own menus, then asks each menu family for its widget tree and finally builds the camera rig, which
// needs the menus. Each Build function creates its objects in the current scene (inside the scene's build batch),
// leaves menus inactive, and fills in what it made.
namespace engine {
class Object;
class Camera;
} // namespace engine
namespace uikit {
class UIRoot;
}

namespace game {

class EditorControl;
class DisplayGP;

struct MainSceneRefs {
  EditorControl* control = nullptr;
  uikit::UIRoot* root = nullptr;
  engine::Object* uiRoot = nullptr; // the UI root's object: parent of every menu
  engine::Camera* uiCam = nullptr;
  DisplayGP* displayGP = nullptr;
  engine::Object* mainMenu = nullptr;
  engine::Object* playHint = nullptr; // the newcomer's hint on the main menu
  engine::Object* optionMenu = nullptr;
  engine::Object* languageMenu = nullptr;
  engine::Object* quitMenu = nullptr;
  engine::Object* orbitMenu = nullptr;
  engine::Object* planetMenu = nullptr;
  engine::Object* captureMenu = nullptr;
  engine::Object* gpMenu = nullptr;
  engine::Object* sponsorMenu = nullptr;
  engine::Object* homeZoomButton = nullptr;
  engine::Object* camRig = nullptr;
};

// The orbit menu (ring target, orbit creation, material, forming, completing bodies); returns its menu object.
engine::Object* BuildOrbitMenu(MainSceneRefs& refs);
// The planet menu (selection, configuration panel, options panel); returns its menu object.
engine::Object* BuildPlanetMenu(MainSceneRefs& refs);
// The GP menu (reward video, the five packs, the sponsor block); also builds the sponsor menu into
// refs.sponsorMenu. Returns the GP menu's object.
engine::Object* BuildGPMenu(MainSceneRefs& refs);
// The photo menu (capture frame, gallery, full-size photo, share and delete); returns its menu object.
engine::Object* BuildCaptureMenu(MainSceneRefs& refs);
// The camera rig with the system and close-up cameras and CamZoom; called last. Must handle "ConfigSolarCam"
// (a float: the screen-shape class) by name on the rig object.
engine::Object* BuildCameraRig(MainSceneRefs& refs);

} // namespace game
