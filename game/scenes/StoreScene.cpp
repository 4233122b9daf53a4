/*
 * Builds the scene in which the player pages through solar systems, picks one and confirms its
 * price in GP. One camera draws the model and leaves the UI layer out, while the UI rig carries a
 * main panel and a confirmation panel above it. The buttons hold no logic: each sends a message
 * name to the StoreSceneControl object. That controller in turn gets references to the camera,
 * both menus and the labels whose text starts out empty.
 */
#include "game/scenes/StoreScene.h"

#include "engine/core/Layers.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/generation/StoreMessage.h"
#include "game/generation/StoreSceneControl.h"
#include "game/goals/GoalToast.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SlotLayoutSwitch.h"
#include "game/ui/Palette.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

namespace game {
namespace {
using uikit::UIAnchor;

constexpr glm::vec4 kSpace{0.006f, 0.008f, 0.026f, 1.0f};
using palette::kDim;
using palette::kGold;
using palette::kPale;
using palette::kWarning;
constexpr glm::vec4 kSelect{0.85f, 0.45f, 0.12f, 0.95f};
// Sets the camera's height, its distance back and, times four, its far clip plane, so the three
// stay in proportion when it changes.
constexpr float kCameraLift = 200.0f;

} // namespace

void BuildStoreScene() {
  CreateModelBuilders();
  engine::Object* camObject = engine::CreateObject("Main Camera");
  // Equal height and setback give a view 45 degrees down. LookAt comes after the position because
  // the direction is worked out from where the camera stands.
  camObject->transform().SetPosition({0.0f, kCameraLift, -kCameraLift});
  camObject->transform().LookAt(glm::vec3(0.0f));
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5.0f);
  // The origin is about 283 units away (200 times the square root of 2), well inside the range
  // from 1 to 800.
  cam->SetClipPlanes(1.0f, 4.0f * kCameraLift);
  cam->SetCullingMask(~engine::Layers::Bit(engine::Layers::kUI));
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(kSpace);
  cam->SetDepth(0.0f);

  // The shape is read once, while the scene is built: an aspect of 1.5 gives a design height of
  // 1000, and 1.7 or anything wider gives 800.
  UiRig ui = CreateUiRig(SlotLayoutSwitch::DesignHeight(engine::Screen::aspect(), 800));
  engine::Object& root = ui.root->object();
  auto* control = engine::CreateObject("StoreSceneControl")->AddComponent<StoreSceneControl>();
  // Target of every button below. The handlers are named by strings, so a misspelt or renamed one
  // is not caught by the compiler.
  engine::Object* c = &control->object();
  control->cam = cam;

  GoalToast::Build(root);
  uikit::UIPanel* menu = AddPanel(root, "MainMenu", 5);
  engine::Object& m = menu->object();
  engine::Object* top = AddAnchored(m, "Top", UIAnchor::Side::Top, {0, 0});
  control->filenameLabel = AddLabel(*top, "FileName", "", 42, {0, -50}, kPale);
  AddLabel(*top, "Subtitle", "Choose a solar system", 28, {0, -100}, kDim);
  engine::Object* topLeft = AddAnchored(m, "TopLeft", UIAnchor::Side::TopLeft, {0, 0});
  AddButton(*topLeft, "ExitButton", "Back", {170, 64}, {105, -50}, c, "Exit");
  engine::Object* topRight = AddAnchored(m, "TopRight", UIAnchor::Side::TopRight, {0, 0});
  AddSprite(*topRight, "Coin", "gp", {44, 44}, {-50, -50})->depth = 20;
  uikit::UILabel* gp = AddLabel(*topRight, "GP", "", 36, {-86, -50}, kGold);
  // With the pivot on the right, a longer balance grows to the left, away from the coin, whose
  // left edge is at -50 - 22 = -72.
  gp->SetPivot(uikit::Pivot::Right);
  control->gpLabel = gp;

  engine::Object* left = AddAnchored(m, "Left", UIAnchor::Side::Left, {0, 0});
  AddButton(*left, "PrevButton", "Previous", {190, 80}, {120, 0}, c, "OnClickPrevButton");
  engine::Object* right = AddAnchored(m, "Right", UIAnchor::Side::Right, {0, 0});
  AddButton(*right, "NextButton", "Next", {190, 80}, {-120, 0}, c, "OnClickNextButton");

  engine::Object* bottom = AddAnchored(m, "Bottom", UIAnchor::Side::Bottom, {0, 0});
  // The page counter and the price sit on a plate of their own and are outlined: the preset's stars pass behind.
  uikit::UISprite* plate = AddSprite(*bottom, "Plate", "panel", {300, 104}, {0, 176}, {0.02f, 0.04f, 0.1f, 0.75f});
  plate->SetType(uikit::UISprite::Type::Sliced);
  plate->depth = 1;
  // Both lines must stay on the plate, which spans 124 to 228 (176 plus or minus 52); the button
  // below ends at 112.
  control->indexLabel = AddLabel(*bottom, "Index", "", 28, {0, 200}, kPale);
  control->requiredGPLabel = AddLabel(*bottom, "RequiredGP", "", 40, {0, 150}, kGold);
  for (uikit::UILabel* l : {control->indexLabel.get(), control->requiredGPLabel.get()}) {
    l->depth = 2;
    l->SetEffect(uikit::UILabel::Effect::Outline, {0, 0, 0, 0.9f}, 2.0f);
  }
  uikit::UIButton* select =
      AddButton(*bottom, "ConfirmButton", "Select", {280, 84}, {0, 70}, c, "OnClickConfirmButton");
  if (auto* s = select->object().GetComponent<uikit::UISprite>()) s->SetColor(kSelect);
  uikit::UILabel* warning = AddLabel(*bottom, "Message", "Not enough GP", 34, {0, 250}, kWarning);
  auto* message = warning->object().AddComponent<StoreMessage>();
  message->label = warning;
  control->message = message;
  control->mainMenu = &m;

  uikit::UIPanel* confirm = AddPanel(root, "ConfirmMenu", 20);
  engine::Object& cm = confirm->object();
  // Far larger than the design height of 800 or 1000, so the dimming reaches past the window's
  // edges on wide screens too.
  AddSprite(cm, "Dim", "white", {8000, 8000}, {0, 0}, {0, 0, 0, 0.55f})->depth = 0;
  uikit::UISprite* backing = AddSprite(cm, "Backing", "panel", {560, 320}, {0, 0}, {0.05f, 0.08f, 0.18f, 0.94f});
  backing->SetType(uikit::UISprite::Type::Sliced);
  backing->depth = 1;
  AddLabel(cm, "Title", "Buy this solar system?", 36, {0, 95});
  control->confirmRequiredGPLabel = AddLabel(cm, "RequiredGP", "", 40, {0, 25}, kGold);
  AddButton(cm, "YesButton", "Yes", {190, 70}, {-110, -85}, c, "ConfirmSelect");
  AddButton(cm, "NoButton", "No", {190, 70}, {110, -85}, c, "CancelSelect");
  control->confirmMenu = &cm;
  // The confirmation starts hidden; its references are already stored, so the controller can still
  // reach it.
  cm.SetActive(false);
}

} // namespace game
