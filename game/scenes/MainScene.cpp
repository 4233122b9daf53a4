#include "game/scenes/MainScene.h"

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "game/editor/DisplayGP.h"
#include "game/editor/EditorMenus.h"
#include "game/scenes/MainOptionMenu.h"
#include "game/scenes/MainUIControl.h"
#include "game/scenes/SceneKit.h"
#include "uikit/UIAnchor.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

namespace game {
namespace {
using uikit::UIAnchor;

// A menu: an inactive panel with a translucent backing behind its buttons.
uikit::UIPanel* Menu(engine::Object& parent, const char* name, int depth) {
  uikit::UIPanel* p = AddPanel(parent, name, depth);
  p->object().SetActive(false);
  return p;
}

void MainMenu(MainSceneRefs& r) {
  uikit::UIPanel* menu = Menu(*r.uiRoot, "MainMenu", 5);
  engine::Object* c = &r.control->object();
  engine::Object* left = AddAnchored(menu->object(), "Left", UIAnchor::Side::Left, {130, 0});
  AddButton(*left, "OrbitButton", "Orbit", {220, 80}, {0, 110}, c, "LoadOrbitMenu");
  AddButton(*left, "PlanetButton", "Planet", {220, 80}, {0, 10}, c, "LoadPlanetMenu");
  AddButton(*left, "GPButton", "Get GP", {220, 80}, {0, -90}, c, "LoadGPMenu");
  engine::Object* bottom = AddAnchored(menu->object(), "Bottom", UIAnchor::Side::BottomRight, {-150, 70});
  uikit::UIButton* play = AddButton(*bottom, "PlayButton", "Play", {260, 96}, {0, 0}, c, "StartGame");
  if (auto* sprite = play->object().GetComponent<uikit::UISprite>()) sprite->SetColor({0.85f, 0.45f, 0.12f, 0.95f});
  AddButton(*bottom, "LoadButton", "Load", {220, 70}, {-280, 0}, c, "LoadGame");
  engine::Object* top = AddAnchored(menu->object(), "Top", UIAnchor::Side::TopRight, {-110, -130});
  AddButton(*top, "OptionButton", "Option", {180, 64}, {0, 0}, c, "LoadOptionMenu");
  AddButton(*top, "CaptureButton", "Photo", {180, 64}, {0, -80}, c, "LoadCaptureMenu");
  AddButton(*top, "ShareButton", "Share", {180, 64}, {0, -160}, c, "ShareAppLink");
  AddButton(*top, "ReviewButton", "Review", {180, 64}, {0, -240}, c, "OpenGameReview");
  r.mainMenu = &menu->object();
}

uikit::UISprite* Backing(engine::Object& parent, glm::ivec2 size) {
  uikit::UISprite* s = AddSprite(parent, "Backing", "panel", size, {0, 0}, {0.05f, 0.08f, 0.18f, 0.95f});
  s->SetType(uikit::UISprite::Type::Sliced);
  s->depth = 1;
  return s;
}

void OptionMenu(MainSceneRefs& r) {
  uikit::UIPanel* menu = Menu(*r.uiRoot, "OptionMenu", 6);
  engine::Object& m = menu->object();
  Backing(m, {560, 640});
  AddLabel(m, "Title", "Option", 40, {0, 270});
  auto* options = m.AddComponent<MainOptionMenu>();
  engine::Object* self = &m;
  engine::Object* c = &r.control->object();
  uikit::UIButton* sound = AddButton(m, "SoundButton", "", {400, 64}, {0, 190}, self, "OnClickSoundLabel");
  options->soundLabel = AddLabel(sound->object(), "Label", "", 30, {0, 0});
  uikit::UIButton* music = AddButton(m, "MusicButton", "", {400, 64}, {0, 115}, self, "OnClickMusicLabel");
  options->musicLabel = AddLabel(music->object(), "Label", "", 30, {0, 0});
  options->languageButton =
      &AddButton(m, "LanguageButton", "Language", {400, 64}, {0, 40}, c, "LoadLanguageMenu")->object();
  options->privacyPolicyButton =
      &AddButton(m, "PrivacyButton", "Privacy Policy", {400, 64}, {0, -35}, self, "OnClickPrivacyPolicy")->object();
  options->moreButton =
      &AddButton(m, "MoreButton", "More Games", {195, 64}, {-102, -110}, self, "OnClickMoreGame")->object();
  options->fbButton =
      &AddButton(m, "FacebookButton", "Facebook", {195, 64}, {102, -110}, self, "OnClickFacebook")->object();
  uikit::UIButton* reset = AddButton(m, "ResetButton", "", {400, 80}, {0, -195}, self, "OnClickResetGame");
  if (auto* sprite = reset->object().GetComponent<uikit::UISprite>()) sprite->SetColor({0.6f, 0.16f, 0.16f, 0.95f});
  options->resetButton = &reset->object();
  uikit::UILabel* resetLabel = AddLabel(reset->object(), "Label", "", 24, {0, 0});
  resetLabel->SetAlignment(uikit::UILabel::Alignment::Center);
  options->resetLabel = resetLabel;
  AddButton(m, "BackButton", "Back", {200, 60}, {0, -280}, c, "BackFromOptionMenu");
  r.optionMenu = &m;
}

void LanguageMenu(MainSceneRefs& r) {
  uikit::UIPanel* menu = Menu(*r.uiRoot, "LanguageMenu", 6);
  engine::Object& m = menu->object();
  Backing(m, {520, 460});
  engine::Object* c = &r.control->object();
  AddLabel(m, "Title", "Language", 40, {0, 170});
  // Each language is named in itself.
  uikit::UIButton* en = AddButton(m, "EnglishButton", "", {380, 70}, {0, 80}, c, "ChangeLanguageEng");
  AddLabel(en->object(), "Label", "", 32, {0, 0})->SetText("English");
  uikit::UIButton* tc = AddButton(m, "TraditionalButton", "", {380, 70}, {0, 0}, c, "ChangeLanguageTri");
  AddLabel(tc->object(), "Label", "", 32, {0, 0})->SetText("繁體中文");
  uikit::UIButton* sc = AddButton(m, "SimplifiedButton", "", {380, 70}, {0, -80}, c, "ChangeLanguageSim");
  AddLabel(sc->object(), "Label", "", 32, {0, 0})->SetText("简体中文");
  AddButton(m, "BackButton", "Back", {200, 60}, {0, -175}, c, "LoadOptionMenu");
  r.languageMenu = &m;
}

void QuitMenu(MainSceneRefs& r) {
  uikit::UIPanel* menu = Menu(*r.uiRoot, "QuitMenu", 7);
  engine::Object& m = menu->object();
  Backing(m, {560, 300});
  engine::Object* c = &r.control->object();
  AddLabel(m, "Title", "Quit Game?", 40, {0, 70});
  AddButton(m, "YesButton", "Yes", {200, 70}, {-120, -50}, c, "QuitGame");
  AddButton(m, "NoButton", "No", {200, 70}, {120, -50}, c, "BackFromQuitMenu");
  r.quitMenu = &m;
}
} // namespace

void BuildMainScene() {
  CreateModelBuilders();
  UiRig ui = CreateUiRig(800);
  engine::Object& root = ui.root->object();

  auto* control = engine::CreateObject("MainUIControl")->AddComponent<MainUIControl>();
  MainSceneRefs refs;
  refs.control = control;
  refs.root = ui.root.get();
  refs.uiRoot = &root;
  refs.uiCam = ui.camera.get();

  // Always on screen: the slot name and the GP counter.
  engine::Object* topLeft = AddAnchored(root, "SlotName", UIAnchor::Side::TopLeft, {30, -40});
  uikit::UILabel* fileName = AddLabel(*topLeft, "Label", "", 34, {0, 0}, {0.8f, 0.9f, 1.0f, 1.0f});
  fileName->SetPivot(uikit::Pivot::Left);
  engine::Object* topRight = AddAnchored(root, "GP", UIAnchor::Side::TopRight, {-50, -40});
  // The coin sits at the right edge and the balance grows leftward from it.
  AddSprite(*topRight, "Coin", "gp", {44, 44}, {0, 0})->depth = 20;
  uikit::UILabel* gpLabel = AddLabel(*topRight, "Label", "", 36, {-36, 0}, {1.0f, 0.86f, 0.35f, 1.0f});
  gpLabel->SetPivot(uikit::Pivot::Right);
  auto* displayGP = topRight->AddComponent<DisplayGP>();
  displayGP->LabelGP = gpLabel;
  refs.displayGP = displayGP;

  MainMenu(refs);
  OptionMenu(refs);
  LanguageMenu(refs);
  QuitMenu(refs);
  refs.orbitMenu = BuildOrbitMenu(refs);
  refs.planetMenu = BuildPlanetMenu(refs);
  refs.camRig = BuildCameraRig(refs);

  uikit::UISprite* cover = AddSprite(root, "Cover", "white", {8000, 8000}, {0, 0}, {0, 0, 0, 1});
  cover->depth = 1000;
  AddPanel(cover->object(), "CoverPanel", 100);

  control->root = ui.root;
  control->uiCam = ui.camera;
  control->cam = refs.camRig;
  control->displayGP = displayGP;
  control->filenameLabel = fileName;
  control->cover = cover;
  control->mainMenu = refs.mainMenu;
  control->orbitMenu = refs.orbitMenu;
  control->planetMenu = refs.planetMenu;
  control->optionMenu = refs.optionMenu;
  control->languageMenu = refs.languageMenu;
  control->quitMenu = refs.quitMenu;
  control->gpMenu = refs.gpMenu;
  control->captureMenu = refs.captureMenu;
  control->sponsorMenu = refs.sponsorMenu;
}

} // namespace game
