/*
 * Puts together the save-slot screen in code: cameras, boxes, buttons, delete menu and cover.
 * BuildLoadScene makes the shared rig and cover, then calls Layout once per controller; Layout
 * fills the controller's fields and calls Box and PreviewCamera for each slot on a page. Buttons
 * reach their target through handler names given as strings, so those names must match the ones
 * the controllers and boxes register. Both layouts share one UI root, UI camera and cover, and the
 * switch is given both controllers before it chooses between them.
 */
#include "game/scenes/LoadScene.h"

#include "engine/core/Layers.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/goals/GoalToast.h"
#include "game/scenes/CenterSelectBox.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SlotLayoutSwitch.h"
#include "game/ui/Palette.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UILocalize.h"
#include "uikit/UIPanel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"
#include "uikit/UITexture.h"

#include <string>

namespace game {
namespace {
using uikit::UIAnchor;

constexpr glm::vec4 kBackground{0.012f, 0.016f, 0.045f, 1.0f};
constexpr glm::vec4 kPreviewSpace{0.004f, 0.006f, 0.02f, 1.0f};
using palette::kFaint;
using palette::kPale;
constexpr glm::vec4 kDanger{0.62f, 0.16f, 0.16f, 0.95f};
// The preview cameras look down on their system at 45 degrees from this far up and back.
constexpr float kPreviewLift = 200.0f;

// The measures of one layout, in UI units.
struct BoxLayout {
  int boxes;
  glm::ivec2 box;     // the whole box
  glm::ivec2 preview; // the preview area at its top
  float spacing;      // between box centres
  float boxesY;       // the row's centre
};

// A box's preview camera draws its system into the box's picture (LoadingScene::FitPreviewCameras gives it one).
engine::Camera* PreviewCamera(int i, const char* group) {
  engine::Object* o = engine::CreateObject(std::string(group) + "PreviewCam" + std::to_string(i));
  // LoadingScene::LoadSolar places the system of box i at this same x; both sides must use
  // kPreviewSpacing or the camera looks at empty space.
  const float x = LoadingScene::kPreviewSpacing * static_cast<float>(i);
  o->transform().SetPosition({x, kPreviewLift, -kPreviewLift});
  o->transform().LookAt({x, 0.0f, 0.0f});
  auto* cam = o->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  // A starting value: FramePreview sets the size from the system's radius once one is loaded.
  cam->SetOrthographicSize(5.0f);
  // The camera stands about 283 units from the point it looks at (200 up, 200 back), well inside
  // the range of 1 to 800.
  cam->SetClipPlanes(1.0f, 4.0f * kPreviewLift);
  cam->SetCullingMask(~engine::Layers::Bit(engine::Layers::kUI));
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(kPreviewSpace);
  cam->SetDepth(static_cast<float>(i));
  o->SetActive(false); // its controller shows it
  return cam;
}

// Lays out one slot from the top down, with the box's centre as origin. For the four-box layout
// (300 x 480, preview 300 high) top is 240, the preview's centre is at 80, the info area starts at
// -70 and is 164 high, and the buttons sit at -192.
CenterSelectBox* Box(engine::Object& parent, int i, const BoxLayout& l, glm::vec2 at) {
  engine::Object* o = AddGroup(parent, "Box" + std::to_string(i), at);
  auto* box = o->AddComponent<CenterSelectBox>();
  box->index = i;
  const float top = static_cast<float>(l.box.y) * 0.5f;
  const float bottom = -top;
  const float previewY = top - 10.0f - static_cast<float>(l.preview.y) * 0.5f;
  // The preview is drawn by the box's camera into a picture of the area's size, shown under the box's frame and
  // labels; the area itself is invisible and gives the picture its place on the screen.
  box->previewArea = AddSprite(*o, "Preview", "white", l.preview, {0.0f, previewY}, {1, 1, 1, 0});
  engine::Object* pictureObject = engine::CreateObject("Picture", &o->transform());
  pictureObject->SetLayer(engine::Layers::kUI);
  pictureObject->transform().SetLocalPosition({0.0f, previewY, 0.0f});
  auto* picture = pictureObject->AddComponent<uikit::UITexture>();
  picture->SetSize(l.preview.x, l.preview.y);
  // Depths stack the box: picture at -1, info panel at 1, frame at 5.
  picture->depth = -1;
  box->picture = picture;
  uikit::UISprite* frame = AddSprite(*o, "Frame", "frame", l.box, {0, 0}, {0.45f, 0.6f, 0.85f, 0.8f});
  frame->SetType(uikit::UISprite::Type::Sliced);
  frame->depth = 5;
  const float infoTop = top - 10.0f - static_cast<float>(l.preview.y);
  const int infoHeight = static_cast<int>(infoTop - bottom) - 6;
  uikit::UISprite* info = AddSprite(*o, "Info", "panel", {l.box.x - 8, infoHeight}, {0.0f, (infoTop + bottom) * 0.5f},
                                    {0.05f, 0.08f, 0.18f, 0.9f});
  info->SetType(uikit::UISprite::Type::Sliced);
  info->depth = 1;
  box->emptyLabel = AddLabel(*o, "EmptyLabel", "", 30, {0.0f, previewY}, kFaint);
  box->fileNameLabel = AddLabel(*o, "FileName", "", 34, {0.0f, infoTop - 40.0f}, kPale);
  const glm::vec2 buttonAt{0.0f, bottom + 48.0f};
  const glm::ivec2 buttonSize{std::min(220, l.box.x - 40), 64};
  engine::Object* self = o;
  box->loadButton = &AddButton(*o, "LoadButton", "Load", buttonSize, buttonAt, self, "OnClickLoadButton")->object();
  box->newButton = &AddButton(*o, "NewButton", "New", buttonSize, buttonAt, self, "OnClickNewButton")->object();
  uikit::UIButton* del = AddButton(*o, "DeleteButton", "Delete", buttonSize, buttonAt, self, "OnClickDeleteButton");
  if (auto* s = del->object().GetComponent<uikit::UISprite>()) s->SetColor(kDanger);
  box->deleteButton = &del->object();
  // The three buttons occupy the same spot, so they all start hidden; two shown together would lie
  // on top of each other.
  box->loadButton->SetActive(false);
  box->newButton->SetActive(false);
  box->deleteButton->SetActive(false);
  return box;
}

// One layout: its panel carries the controller; every button of it calls the controller or a box.
LoadingScene* Layout(const char* name, const BoxLayout& l, LoadingScene* control, const UiRig& ui,
                     uikit::UISprite* cover) {
  engine::Object& m = control->object();
  control->root = ui.root;
  control->uiCam = ui.camera;
  control->cover = cover;
  control->mainMenu = &m;
  engine::Object* c = &m;

  engine::Object* top = AddAnchored(m, "Top", UIAnchor::Side::Top, {0, 0});
  AddLabel(*top, "Title", "Load", 44, {0, -50}, kPale);
  engine::Object* topLeft = AddAnchored(m, "TopLeft", UIAnchor::Side::TopLeft, {0, 0});
  AddButton(*topLeft, "BackButton", "Back", {170, 64}, {105, -50}, c, "OnClickBackButton");
  engine::Object* topRight = AddAnchored(m, "TopRight", UIAnchor::Side::TopRight, {0, 0});
  uikit::UIButton* option =
      AddButton(*topRight, "OptionButton", "Delete", {170, 64}, {-105, -50}, c, "OnClickOptionButton");
  // SetDeleteMode changes the key of this component to switch the button's text between "Delete"
  // and "Done"; without the child the text simply stays as built.
  if (engine::Object* title = option->object().FindChild("Title"))
    control->optionTitle = title->GetComponent<uikit::UILocalize>();

  engine::Object* boxes = AddGroup(m, "Boxes", {0.0f, l.boxesY});
  for (int i = 0; i < l.boxes; ++i) {
    // Centres the row on x = 0: four boxes 320 apart stand at -480, -160, 160 and 480, and a
    // single box at 0.
    const float x = (static_cast<float>(i) - static_cast<float>(l.boxes - 1) * 0.5f) * l.spacing;
    CenterSelectBox* box = Box(*boxes, i, l, {x, 0.0f});
    // A box holds one pointer for each controller type, and just the one that fits its layout is
    // set. The derived type has to be tested for, since control is declared as the base type.
    if (auto* mac = dynamic_cast<LoadingScene_mac*>(control))
      box->mac_control = mac;
    else
      box->control = control;
    // The box and its camera are added in the same pass, because the controller uses one index for
    // selectBox, cam and mySolar.
    control->selectBox.push_back(box);
    control->cam.push_back(PreviewCamera(i, name));
  }

  engine::Object* bottom = AddAnchored(m, "Bottom", UIAnchor::Side::Bottom, {0, 0});
  // The page label sits between the two buttons, which are 200 wide: 280 leaves 360 units for it,
  // 170 leaves 140.
  const float pageX = l.boxes > 1 ? 280.0f : 170.0f;
  // The order matters: ShowPageButtons takes entry 0 as "previous" and entry 1 as "next".
  control->pageButton.push_back(
      &AddButton(*bottom, "PrevButton", "Previous", {200, 64}, {-pageX, 60}, c, "LoadPreviousPage")->object());
  control->pageButton.push_back(
      &AddButton(*bottom, "NextButton", "Next", {200, 64}, {pageX, 60}, c, "LoadNextPage")->object());
  control->pageLabel = AddLabel(*bottom, "PageLabel", "", 32, {0, 60}, kFaint);

  // Panel depth 30 puts the menu above its layout's panel (5) and below the cover's (100).
  uikit::UIPanel* del = AddPanel(m, "DeleteMenu", 30);
  engine::Object& d = del->object();
  AddSprite(d, "Dim", "white", {8000, 8000}, {0, 0}, {0, 0, 0, 0.55f})->depth = 0;
  uikit::UISprite* backing =
      AddSprite(d, "Backing", "panel", {l.boxes > 1 ? 560 : 500, 320}, {0, 0}, {0.05f, 0.08f, 0.18f, 0.96f});
  backing->SetType(uikit::UISprite::Type::Sliced);
  backing->depth = 1;
  control->deleteMenuTitle = AddLabel(d, "Title", "", 40, {0, 95});
  control->deleteMenuFileName = AddLabel(d, "FileName", "", 34, {0, 25}, kPale);
  uikit::UIButton* yes = AddButton(d, "YesButton", "Yes", {190, 70}, {-110, -85}, c, "ConfirmDeleteFile");
  if (auto* s = yes->object().GetComponent<uikit::UISprite>()) s->SetColor(kDanger);
  AddButton(d, "NoButton", "No", {190, 70}, {110, -85}, c, "BackFromDeleteMenu");
  control->deleteMenu = &d;
  // Stays hidden until LoadingScene::OnDeleteFile opens it; DeleteMenuOpen reads this active
  // state.
  d.SetActive(false);
  return control;
}

} // namespace

void BuildLoadScene() {
  CreateModelBuilders();
  // Behind everything: the screen's own colour; each box's preview clears only its own rect.
  engine::Object* bgObject = engine::CreateObject("BackgroundCam");
  auto* bg = bgObject->AddComponent<engine::Camera>();
  // An empty mask draws no objects, so this camera only fills the screen with colour. Its depth of
  // -10 puts it before the preview cameras, which start at 0.
  bg->SetCullingMask(0);
  bg->SetClearFlags(engine::CameraClearFlags::SolidColor);
  bg->SetBackgroundColor(kBackground);
  bg->SetDepth(-10.0f);

  UiRig ui = CreateUiRig(800);
  engine::Object& root = ui.root->object();
  // Made first, so it picks and switches the layout before the controllers run in a frame.
  auto* layout = root.AddComponent<SlotLayoutSwitch>();
  layout->root = ui.root;

  // Opaque black at first, so nothing shows while the slots load; the controller's Start fades it
  // out.
  uikit::UISprite* cover = AddSprite(root, "Cover", "white", {8000, 8000}, {0, 0}, {0, 0, 0, 1});
  cover->depth = 1000;
  AddPanel(cover->object(), "CoverPanel", 100);

  GoalToast::Build(root);
  uikit::UIPanel* fourPanel = AddPanel(root, "FourSlots", 5);
  auto* four = fourPanel->object().AddComponent<LoadingScene>();
  // The row is 1260 units wide, from -630 to 630: box centres at -480 and 480 plus half a box on
  // each side.
  Layout("Four", BoxLayout{4, {300, 480}, {284, 300}, 320.0f, 10.0f}, four, ui, cover);
  uikit::UIPanel* onePanel = AddPanel(root, "OneSlot", 5);
  auto* one = onePanel->object().AddComponent<LoadingScene_mac>();
  Layout("One", BoxLayout{1, {460, 640}, {444, 440}, 0.0f, 0.0f}, one, ui, cover);

  // Both pointers must be set before Apply, which picks the layout for the current window shape.
  layout->four = four;
  layout->one = one;
  layout->Apply(engine::Screen::aspect());
}

} // namespace game
