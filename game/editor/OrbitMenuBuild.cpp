// The orbit menu's widgets in the editor scene. The ring target sits left of the centre in plain UI units (the menu
// measures touches from its centre); the status lines are pinned above it to the top edge, the gathering bar below
// it to the bottom edge, the operation buttons in a column at the right edge and the way back at the bottom left.
// Every text is a localisation key.
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "game/editor/EditorControl.h"
#include "game/editor/EditorMenus.h"
#include "game/editor/MenuTouchManager.h"
#include "game/editor/MessageLabel.h"
#include "game/editor/OrbitMenu.h"
#include "game/editor/OrbitProgressBar.h"
#include "game/editor/PrepareMaterialMenu.h"
#include "game/editor/SimpleGPButton.h"
#include "game/model/KindRules.h"
#include "game/ui/MenuKit.h"
#include "game/ui/Palette.h"
#include "uikit/UIAnchor.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UIProgressBar.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

namespace game {
namespace {
using uikit::UIAnchor;

// Where the target's centre is, in UI units from the screen centre. The largest target (ten rings) is 506 wide.
constexpr glm::vec2 kTargetCenter{-170.0f, -10.0f};
constexpr glm::ivec2 kOperationButton{280, 92};

engine::Prefab CircleTemplate() {
  return engine::Prefab("OrbitCircle", [](engine::Object& root) {
    root.SetLayer(engine::Layers::kUI);
    root.AddComponent<uikit::UISprite>()->SetSprite("circle");
  });
}

engine::Prefab CircleLabelTemplate() {
  return engine::Prefab("OrbitCircleLabel", [](engine::Object& root) {
    root.SetLayer(engine::Layers::kUI);
    auto* label = root.AddComponent<uikit::UILabel>();
    label->SetOverflow(uikit::UILabel::Overflow::ResizeFreely);
    label->SetFontSize(20);
    label->SetColor({0.85f, 0.9f, 1.0f, 0.9f});
    label->SetEffect(uikit::UILabel::Effect::Shadow, {0, 0, 0, 0.7f}, 1.5f);
  });
}

OrbitProgressBar* ProgressBar(engine::Object& parent) {
  engine::Object* bottom = AddAnchored(parent, "ProgressAnchor", UIAnchor::Side::Bottom);
  engine::Object* group = AddGroup(*bottom, "ProgressBar", {kTargetCenter.x, 0.0f});
  auto* progress = group->AddComponent<OrbitProgressBar>();
  progress->orbitLabel = AddLabel(*group, "OrbitLabel", "", 22, {0, 108}, palette::kPale);
  uikit::UISprite* back = AddSprite(*group, "Background", "bar", {440, 24}, {0, 76}, {0.08f, 0.1f, 0.2f, 0.9f});
  back->SetType(uikit::UISprite::Type::Sliced);
  back->depth = 2;
  uikit::UISprite* fill = AddSprite(*group, "Foreground", "bar", {440, 24}, {0, 76}, {0.35f, 0.75f, 1.0f, 1.0f});
  fill->depth = 3;
  auto* bar = fill->object().AddComponent<uikit::UIProgressBar>();
  bar->foreground = fill;
  bar->SetValue(0.0f);
  progress->bar = bar;
  progress->massLabel = AddLabel(*group, "MassLabel", "", 22, {0, 46});
  group->SetActive(false);
  return progress;
}

PrepareMaterialMenu* MaterialPanel(engine::Object& menuObject, OrbitMenu& menu) {
  engine::Object* right = AddAnchored(menuObject, "MaterialAnchor", UIAnchor::Side::Right);
  uikit::UIPanel* panel = AddPanel(*right, "PrepareMaterialMenu", 7);
  engine::Object& p = panel->object();
  p.transform().SetLocalPosition({-200.0f, 0.0f, 0.0f});
  uikit::UISprite* backing = AddSprite(p, "Backing", "panel", {330, 560}, {0, 0}, {0.05f, 0.08f, 0.18f, 0.95f});
  backing->SetType(uikit::UISprite::Type::Sliced);
  backing->depth = 1;
  auto* prepare = p.AddComponent<PrepareMaterialMenu>();
  prepare->menu = &menu;
  prepare->orbitIndexLabel = AddLabel(p, "OrbitIndexLabel", "", 32, {0, 232});
  AddLabel(p, "Hint", "Choose Material", 22, {0, 192}, palette::kPale);
  for (const MaterialRule& m : KindRules::materials) {
    SimpleGPButton* b = AddGPButton(p, m.nameKey, m.nameKey, kOperationButton,
                                    {0.0f, 105.0f - 112.0f * static_cast<float>(m.kind)}, &menu.object(), m.handler);
    if (auto* sprite = b->object().GetComponent<uikit::UISprite>()) sprite->SetColor(m.tint);
    prepare->buttons[static_cast<size_t>(m.kind)] = b;
  }
  AddButton(p, "BackButton", "Back", {200, 64}, {0, -228}, &p, "Hidden");
  p.SetActive(false);
  return prepare;
}
} // namespace

engine::Object* BuildOrbitMenu(MainSceneRefs& refs) {
  uikit::UIPanel* panel = AddPanel(*refs.uiRoot, "OrbitMenu", 5);
  engine::Object& m = panel->object();
  auto* menu = m.AddComponent<OrbitMenu>();
  menu->uiControl = refs.control;
  menu->circleTemplate = CircleTemplate();
  menu->circleLabelTemplate = CircleLabelTemplate();

  auto* touch = m.AddComponent<MenuTouchManager>();
  touch->root = refs.root;
  touch->uiCam = refs.uiCam;
  menu->touchManager = touch;

  engine::Object* center = AddGroup(m, "Center", kTargetCenter);
  menu->center = center;

  engine::Object* top = AddAnchored(m, "InfoAnchor", UIAnchor::Side::Top);
  menu->infoLabel = AddLabel(*top, "InfoLabel", "", 32, {kTargetCenter.x, -88});
  menu->infoSubLabel = AddLabel(*top, "InfoSubLabel", "", 24, {kTargetCenter.x, -128}, palette::kPale);

  menu->progressBar = ProgressBar(m);

  // The buttons' panel: hidden while the material panel is open or a completion runs, the way back with it.
  engine::Object* buttons = AddGroup(m, "OrbitMainMenu");
  menu->orbitMainMenu = buttons;
  engine::Object* right = AddAnchored(*buttons, "ButtonAnchor", UIAnchor::Side::Right);
  engine::Object* column = AddGroup(*right, "Column", {-190.0f, 0.0f});
  engine::Object* self = &m;
  auto add = [&](const char* name, const char* title, const char* handler, float y, glm::vec4 tint) {
    SimpleGPButton* b = AddGPButton(*column, name, title, kOperationButton, {0.0f, y}, self, handler);
    if (auto* sprite = b->object().GetComponent<uikit::UISprite>()) sprite->SetColor(tint);
    b->object().SetActive(false);
    return b;
  };
  const glm::vec4 blue{0.16f, 0.28f, 0.52f, 0.92f}, green{0.15f, 0.45f, 0.3f, 0.95f}, orange{0.8f, 0.45f, 0.12f, 0.95f},
      grey{0.3f, 0.32f, 0.38f, 0.95f};
  menu->createOrbitButton = add("CreateOrbitButton", "Create Orbit", "CreateNewOrbit", 140.0f, green);
  menu->prepareMaterialButton = add("PrepareMaterialButton", "Prepare Material", "PrepareMaterial", 30.0f, blue);
  menu->stopAbsorbButton = add("StopAbsorbButton", "Stop Absorb", "StopAbsorb", 30.0f, grey);
  menu->resumeAbsorbButton = add("ResumeAbsorbButton", "Resume Absorb", "ResumeAbsorb", 30.0f, blue);
  menu->completeNowButton = add("CompleteNowButton", "Complete Now", "CompleteNow", -80.0f, orange);
  menu->formingPlanetButton = add("FormingPlanetButton", "Form Planet", "FormingPlanet", -80.0f, green);
  engine::Object* bottomLeft = AddAnchored(*buttons, "BackAnchor", UIAnchor::Side::BottomLeft);
  AddButton(*bottomLeft, "BackButton", "Back", {200, 70}, {130, 60}, self, "BackToPreviousMenu");

  menu->prepareMenu = MaterialPanel(m, *menu);

  // The menu shows its messages at (0, 0) ("Not enough level") and (0, 200) ("Not enough GP") of this group, which
  // hangs from the top edge right of the centre: the first lands beside the starter body in the middle, the second
  // above the target, right of the status lines and above the button column and the material panel.
  engine::Object* messageAnchor = AddAnchored(m, "MessageAnchor", UIAnchor::Side::Top);
  engine::Object* message = AddGroup(*messageAnchor, "MessageLabel", {250.0f, -300.0f});
  auto* messageLabel = message->AddComponent<MessageLabel>();
  uikit::UILabel* text = AddLabel(*message, "Label", "", 34, {0, 0});
  text->depth = 40;
  text->SetText("");
  messageLabel->label = text;
  menu->messageLabel = messageLabel;

  m.SetActive(false);
  return &m;
}

} // namespace game
