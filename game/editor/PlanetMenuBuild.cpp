// The planet menu's widget tree in the editor scene: the selection view, the configuration panel (information,
// progress bar, operation buttons with their prices, the star transformations on a sliding side panel) and the
// option panel, plus the selection light. Positions are UI units from an anchored corner or side, so the layout
// holds at 16:9, 16:10 (design height 800) and 4:3 (design height 1000) at any window size.
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/editor/EditorControl.h"
#include "game/editor/EditorMenus.h"
#include "game/editor/MessageLabel.h"
#include "game/editor/PlanetConfigMenu.h"
#include "game/editor/PlanetEditMenu.h"
#include "game/editor/PlanetInfoMenu.h"
#include "game/editor/PlanetOptionMenu.h"
#include "game/editor/PlanetProgressBar.h"
#include "game/editor/SelectedMarker.h"
#include "game/editor/SimpleGPButton.h"
#include "game/ui/MenuKit.h"
#include "game/ui/Palette.h"
#include "uikit/UIAnchor.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UIProgressBar.h"
#include "uikit/UISprite.h"

namespace game {
namespace {
using uikit::UIAnchor;

constexpr glm::vec4 kBackingColor{0.05f, 0.08f, 0.18f, 0.94f};
// The panels show their messages at (0, 250) and (0, 200) of a group hung this far below the top edge: just under
// the menu's title, clear of the body in the middle of the close-up, of the information panel at the left, of the
// star's side panel at the right and of the buttons at the bottom, on every screen shape.
constexpr glm::vec2 kMessageHolder{0.0f, -360.0f};
constexpr int kInfoLines = 10;

// A translucent panel backing that also stops touches: a touch on it counts as a touch on the UI.
uikit::UISprite* Backing(engine::Object& parent, glm::ivec2 size, glm::vec2 at) {
  uikit::UISprite* s = AddSprite(parent, "Backing", "panel", size, at, kBackingColor);
  s->SetType(uikit::UISprite::Type::Sliced);
  s->depth = 1;
  s->object().AddComponent<engine::BoxCollider>()->SetSize(
      {static_cast<float>(size.x), static_cast<float>(size.y), 1.0f});
  return s;
}

MessageLabel* AddMessage(engine::Object& parent) {
  engine::Object* top = AddAnchored(parent, "MessageAnchor", UIAnchor::Side::Top);
  engine::Object* holder = AddGroup(*top, "Message", kMessageHolder);
  uikit::UILabel* label = AddLabel(*holder, "Label", "", 30, {0, 0}, {1, 1, 1, 0});
  label->depth = 40;
  auto* m = holder->AddComponent<MessageLabel>();
  m->label = label;
  return m;
}

void BuildSelectView(PlanetEditMenu& edit, engine::Object& menu, MainSceneRefs& refs) {
  engine::Object* select = AddGroup(menu, "SelectMenu");
  engine::Object* bottomLeft = AddAnchored(*select, "BottomLeft", UIAnchor::Side::BottomLeft);
  AddButton(*bottomLeft, "BackButton", "Back", {180, 70}, {110, 60}, &refs.control->object(), "BackFromPlanetMenu");
  engine::Object* bottom = AddAnchored(*select, "Bottom", UIAnchor::Side::Bottom);
  AddLabel(*bottom, "Hint", "Touch a planet to select it", 28, {0, 160}, palette::kPale);
  uikit::UIButton* look =
      AddButton(*bottom, "LookInsideButton", "Look Inside", {300, 90}, {0, 70}, &menu, "OnClickZoomToPlanet");
  if (auto* sprite = look->object().GetComponent<uikit::UISprite>()) sprite->SetColor({0.85f, 0.45f, 0.12f, 0.95f});
  look->object().SetActive(false);
  edit.selectMenu = select;
  edit.lookInsideButton = &look->object();
}

PlanetInfoMenu* BuildInfoPanel(engine::Object& config) {
  engine::Object* left = AddAnchored(config, "Left", UIAnchor::Side::Left);
  engine::Object* panel = AddGroup(*left, "InfoPanel", {215, 90});
  Backing(*panel, {390, 400}, {0, 0});
  auto* info = panel->AddComponent<PlanetInfoMenu>();
  for (int i = 0; i < kInfoLines; ++i) {
    const std::string name = "Line" + std::to_string(i);
    uikit::UILabel* l = AddLabel(*panel, name, "", 22, {-175.0f, 170.0f - 37.0f * static_cast<float>(i)});
    // A line keeps inside the panel: a long status shrinks rather than running past its edge.
    FitLabelToBox(*l, {360, 34});
    l->SetPivot(uikit::Pivot::Left);
    l->SetAlignment(uikit::UILabel::Alignment::Left);
    info->labels.push_back(l);
  }
  return info;
}

PlanetProgressBar* BuildProgressBar(engine::Object& bottom) {
  engine::Object* holder = AddGroup(bottom, "ProgressBar", {-120, 175});
  auto* progress = holder->AddComponent<PlanetProgressBar>();
  uikit::UISprite* back = AddSprite(*holder, "Background", "white", {560, 30}, {0, 0}, {0.1f, 0.12f, 0.22f, 0.9f});
  back->depth = 12;
  uikit::UISprite* front = AddSprite(*holder, "Foreground", "white", {556, 26}, {0, 0}, {0.3f, 0.75f, 1.0f, 1.0f});
  front->depth = 13;
  front->SetType(uikit::UISprite::Type::Filled);
  auto* bar = holder->AddComponent<uikit::UIProgressBar>();
  bar->foreground = front;
  progress->bar = bar;
  progress->numberLabel = AddLabel(*holder, "Number", "", 22, {0, 0});
  progress->numberLabel->depth = 14;
  progress->titleLabel = AddLabel(*holder, "Title", "", 24, {0, 36}, palette::kPale);
  holder->SetActive(false);
  return progress;
}

// The side panel of a star: neutron star and black hole, with a tab that slides it out to the right and back.
void BuildRightPanel(PlanetConfigMenu& config, engine::Object& parent) {
  engine::Object* right = AddAnchored(parent, "Right", UIAnchor::Side::Right);
  engine::Object* holder = AddGroup(*right, "Holder", {0, 40});
  engine::Object* panel = AddGroup(*holder, "RightPanel");
  Backing(*panel, {200, 320}, {-110, 0});
  AddLabel(*panel, "Title", "Transform", 26, {-110, 128});
  engine::Object* self = &config.object();
  AddButton(*panel, "NeutronButton", "To Neutron Star", {180, 96}, {-110, 40}, self, "TransformToNeutronStar");
  AddButton(*panel, "BlackHoleButton", "To Black Hole", {180, 96}, {-110, -70}, self, "TransformToBlackHole");
  // The tab sits just left of the backing: slid out by the backing's reach (210), the panel leaves the screen whole
  // and the tab stays whole at the edge.
  uikit::UIButton* tab = AddButton(*panel, "Tab", "", {44, 140}, {-236, 0}, self, "OnClickRightPlanelControlButton");
  AddLabel(tab->object(), "Arrow", "", 34, {0, 0})->SetText(">");
  config.rightPanel = panel;
  config.rightPanelSlide = 212.0f;
  config.righthPanelControlButton = tab->object().GetComponent<uikit::UISprite>();
}

PlanetConfigMenu* BuildConfigPanel(PlanetEditMenu& edit, engine::Object& menu) {
  engine::Object* o = AddGroup(menu, "ConfigMenu");
  auto* config = o->AddComponent<PlanetConfigMenu>();
  config->menu = &edit;
  config->info = BuildInfoPanel(*o);
  engine::Object* self = o;

  engine::Object* bottomLeft = AddAnchored(*o, "BottomLeft", UIAnchor::Side::BottomLeft);
  AddButton(*bottomLeft, "BackButton", "Back", {180, 70}, {110, 60}, self, "BackToPlanetEditMenu");
  engine::Object* bottomRight = AddAnchored(*o, "BottomRight", UIAnchor::Side::BottomRight);
  config->planetOptionButton =
      &AddButton(*bottomRight, "OptionButton", "Advance", {200, 70}, {-125, 60}, &menu, "OnClickLoadPlanetOptionMenu")
           ->object();

  engine::Object* bottom = AddAnchored(*o, "Bottom", UIAnchor::Side::Bottom);
  config->levelupButton =
      AddGPButton(*bottom, "LevelupButton", "Level Up", {190, 96}, {-297, 65}, self, "OnClickLevelupButton");
  config->growthButton =
      AddGPButton(*bottom, "GrowthButton", "Stop\nGrowth", {190, 96}, {-99, 65}, self, "OnClickGrowthStatusButton");
  config->formMoonButton =
      AddGPButton(*bottom, "FormMoonButton", "Form\nMoon", {190, 96}, {99, 65}, self, "OnClickFormMoonStatusButton");
  config->formRingButton =
      AddGPButton(*bottom, "FormRingButton", "Form\nRing", {190, 96}, {297, 65}, self, "OnClickFormRingStatusButton");
  config->completeAbsorbButton = AddGPButton(*bottom, "CompleteAbsorbButton", "Complete\nAbsorb", {200, 96}, {300, 175},
                                             self, "OnClickCompleteAbsorbButton");
  if (auto* sprite = config->completeAbsorbButton->object().GetComponent<uikit::UISprite>())
    sprite->SetColor({0.85f, 0.45f, 0.12f, 0.95f});
  config->planetBar = BuildProgressBar(*bottom);
  BuildRightPanel(*config, *o);
  config->messageLabel = AddMessage(*o);
  o->SetActive(false);
  return config;
}

PlanetOptionMenu* BuildOptionPanel(PlanetEditMenu& edit, engine::Object& menu) {
  engine::Object* o = AddGroup(menu, "OptionMenu");
  auto* options = o->AddComponent<PlanetOptionMenu>();
  options->menu = &edit;
  engine::Object* self = o;
  Backing(*o, {600, 440}, {0, 10});
  options->orbitLabel = AddLabel(*o, "OrbitLabel", "", 30, {0, 170});
  options->orbitDownButton =
      AddGPButton(*o, "OrbitDownButton", "Move to Inner Orbit", {420, 90}, {0, 80}, self, "OnClickOrbitDown");
  options->orbitDownButton->GP_value = PlanetOptionMenu::kOrbitDownGP;
  options->orbitUpButton =
      AddGPButton(*o, "OrbitUpButton", "Move to Outer Orbit", {420, 90}, {0, -20}, self, "OnClickOrbitUp");
  options->orbitUpButton->GP_value = PlanetOptionMenu::kOrbitUpGP;
  options->changeLookButton =
      AddGPButton(*o, "ChangeLookButton", "New Look", {420, 90}, {0, -120}, self, "OnClickChangePlanetLook");
  options->changeLookButton->GP_value = PlanetOptionMenu::kChangeLookGP;
  engine::Object* bottomLeft = AddAnchored(*o, "BottomLeft", UIAnchor::Side::BottomLeft);
  AddButton(*bottomLeft, "BackButton", "Back", {180, 70}, {110, 60}, &menu, "OnClickBackFromPlanetOptionMenu");
  options->messageLabel = AddMessage(*o);
  o->SetActive(false);
  return options;
}
} // namespace

engine::Object* BuildPlanetMenu(MainSceneRefs& refs) {
  uikit::UIPanel* panel = AddPanel(*refs.uiRoot, "PlanetMenu", 5);
  engine::Object& menu = panel->object();
  auto* edit = menu.AddComponent<PlanetEditMenu>();
  edit->control = refs.control;
  edit->uiCam = refs.uiCam;
  engine::Object* top = AddAnchored(menu, "Top", UIAnchor::Side::Top);
  edit->titleLabel = AddLabel(*top, "Title", "Select Planet", 40, {0, -50});
  // The title has no panel behind it and a star in close-up can shine right behind: a dark outline keeps it legible.
  edit->titleLabel->SetEffect(uikit::UILabel::Effect::Outline, {0.0f, 0.02f, 0.08f, 0.9f}, 2.0f);
  BuildSelectView(*edit, menu, refs);
  edit->configMenu = BuildConfigPanel(*edit, menu);
  edit->planetOptionMenu = BuildOptionPanel(*edit, menu);

  engine::Object* markerObject = engine::CreateObject("SelectedMarker");
  auto* light = markerObject->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Point);
  light->SetRange(0.0f);
  light->SetIntensity(2.0f);
  light->SetEnabled(false);
  edit->marker = markerObject->AddComponent<SelectedMarker>();

  menu.SetActive(false);
  return &menu;
}

} // namespace game
