/*
 * Builds the editor scene's object tree from code: the slot name and GP counter, the menus, the
 * camera rig, the goal objects and a black cover. BuildMainScene creates the MainUIControl object
 * first, because the menu builders need it as the target of their buttons. A MainSceneRefs value
 * then passes through the builders, which read the shared roots from it and leave their own
 * objects in it, and at the end those are copied into the controller's fields. Buttons are tied to
 * code by handler name, so a name given here has to match one registered on the target object.
 */
#include "game/scenes/MainScene.h"

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "game/editor/DisplayGP.h"
#include "game/editor/EditorMenus.h"
#include "game/editor/MessageLabel.h"
#include "game/goals/GoalToast.h"
#include "game/goals/GoalsMenu.h"
#include "game/scenes/GoalWatch.h"
#include "game/scenes/MainOptionMenu.h"
#include "game/scenes/MainUIControl.h"
#include "game/scenes/SceneKit.h"
#include "game/services/PromoteMenus.h"
#include "game/services/Promotion.h"
#include "game/services/StoreLinks.h"
#include "game/ui/Palette.h"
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
  // The main menu starts inactive like the others, so building the scene leaves them all hidden
  // until one is activated through the controller.
  p->object().SetActive(false);
  return p;
}

// A button that leads to a store page: hidden where that page has nowhere to go.
void LeadsToStore(uikit::UIButton& button, StoreLinks::Link link) {
  button.object().AddComponent<StoreLinkButton>()->link = link;
}

// The main menu's groups hang on the screen's sides and corners; everything in them, their distance from the edge
// included, is in UI units, so the menu scales as one piece with the UI and never slides off a large screen.
void MainMenu(MainSceneRefs& r) {
  // Panel depths set the stacking: main menu 5, options and languages 6, quit question 7.
  uikit::UIPanel* menu = Menu(*r.uiRoot, "MainMenu", 5);
  engine::Object* c = &r.control->object();
  engine::Object* left = AddAnchored(menu->object(), "Left", UIAnchor::Side::Left);
  // Positions are button centres measured from the anchored side. A 220-wide button at x 144 has
  // its left edge 34 units from the screen's edge, and steps of 100 with a height of 80 leave gaps
  // of 20.
  AddButton(*left, "GoalsButton", "Goals", {220, 80}, {144, 210}, c, "LoadGoalsMenu");
  AddButton(*left, "OrbitButton", "Orbit", {220, 80}, {144, 110}, c, "LoadOrbitMenu");
  AddButton(*left, "PlanetButton", "Planet", {220, 80}, {144, 10}, c, "LoadPlanetMenu");
  AddButton(*left, "GPButton", "Get GP", {220, 80}, {144, -90}, c, "LoadGPMenu");
  engine::Object* bottom = AddAnchored(menu->object(), "Bottom", UIAnchor::Side::BottomRight);
  // The right edge is at -166 + 130 = -36, the same x as the hint above. The top is at 78 + 48 =
  // 126, so the hint, whose bottom is at 134, clears it by 8. A change to this size or position
  // has to be carried over to the hint.
  uikit::UIButton* play = AddButton(*bottom, "PlayButton", "Play", {260, 96}, {-166, 78}, c, "StartGame");
  if (auto* sprite = play->object().GetComponent<uikit::UISprite>()) sprite->SetColor({0.85f, 0.45f, 0.12f, 0.95f});
  AddButton(*bottom, "LoadButton", "Load", {220, 70}, {-446, 78}, c, "LoadGame");
  // A newcomer's hint over Play, until the first visit to the arcade.
  uikit::UILabel* hint = AddLabel(*bottom, "PlayHint", "Press Play to earn GP", 28, {-36, 134}, palette::kGold);
  FitLabelToBox(*hint, {560, 64});
  // With the pivot at the bottom right, the position fixes that corner, so text of another length
  // grows left and up, away from the screen's edge and the Play button.
  hint->SetPivot(uikit::Pivot::BottomRight);
  hint->SetAlignment(uikit::UILabel::Alignment::Right);
  hint->object().SetActive(false);
  engine::Object* top = AddAnchored(menu->object(), "Top", UIAnchor::Side::TopRight);
  AddButton(*top, "OptionButton", "Option", {180, 64}, {-122, -144}, c, "LoadOptionMenu");
  AddButton(*top, "CaptureButton", "Photo", {180, 64}, {-122, -224}, c, "LoadCaptureMenu");
  LeadsToStore(*AddButton(*top, "ShareButton", "Share", {180, 64}, {-122, -304}, c, "ShareAppLink"),
               StoreLinks::Link::Share);
  LeadsToStore(*AddButton(*top, "ReviewButton", "Review", {180, 64}, {-122, -384}, c, "OpenGameReview"),
               StoreLinks::Link::Review);
  r.mainMenu = &menu->object();
  r.playHint = &hint->object();
}

// The size has to enclose the menu's outermost rows, as nothing here computes it from them. The
// options' 640 reaches down to -320, while their Back button, 60 high at -280, ends at -310.
uikit::UISprite* Backing(engine::Object& parent, glm::ivec2 size) {
  uikit::UISprite* s = AddSprite(parent, "Backing", "panel", size, {0, 0}, {0.05f, 0.08f, 0.18f, 0.95f});
  // Sliced drawing keeps the border and corners of the picture at their own size, so one picture
  // serves menus of different proportions without distortion.
  s->SetType(uikit::UISprite::Type::Sliced);
  s->depth = 1;
  return s;
}

void OptionMenu(MainSceneRefs& r) {
  uikit::UIPanel* menu = Menu(*r.uiRoot, "OptionMenu", 6);
  engine::Object& m = menu->object();
  Backing(m, {560, 640});
  AddLabel(m, "Title", "Option", 40, {0, 270});
  // The component sits on the menu's own object, so opening the menu runs its OnEnable, which
  // fills the sound, music and reset labels left blank here and restarts the reset count. Buttons
  // aimed at self reach its handlers; those aimed at c reach the controller.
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
  // Two buttons share this row: 195 wide at -102 and 102, they cover -199.5 to -4.5 and 4.5 to
  // 199.5, which matches the 400-wide column with a gap of 9.
  options->moreButton =
      &AddButton(m, "MoreButton", "More Games", {195, 64}, {-102, -110}, self, "OnClickMoreGame")->object();
  // With titles to promote the button opens their icons; without, it leads to the maker's store page.
  if (PromoteLink::gameLink().rows.empty())
    options->moreButton->AddComponent<StoreLinkButton>()->link = StoreLinks::Link::MoreGames;
  options->fbButton =
      &AddButton(m, "FacebookButton", "Facebook", {195, 64}, {102, -110}, self, "OnClickFacebook")->object();
  uikit::UIButton* reset = AddButton(m, "ResetButton", "", {400, 80}, {0, -195}, self, "OnClickResetGame");
  if (auto* sprite = reset->object().GetComponent<uikit::UISprite>()) sprite->SetColor({0.6f, 0.16f, 0.16f, 0.95f});
  options->resetButton = &reset->object();
  uikit::UILabel* resetLabel = AddLabel(reset->object(), "Label", "", 24, {0, 0});
  // The confirmation text has a line break, so the alignment matters here: it centres the two
  // lines on each other. The button is also 80 high, against 64 for the other rows.
  resetLabel->SetAlignment(uikit::UILabel::Alignment::Center);
  options->resetLabel = resetLabel;
  AddButton(m, "BackButton", "Back", {200, 60}, {0, -280}, c, "BackFromOptionMenu");
  // OnClickMoreGame looks up MainUIControl through this reference; left unset, a press would go to
  // the store link even with titles to promote.
  options->control = c;
  r.optionMenu = &m;
}

// The maker's other titles, from the options' "More Games" when the catalogue has any: a row of icons, each
// opening the promotion panel.
engine::Object* PromoteMenu(MainSceneRefs& r) {
  // Built even when the catalogue is empty; OnClickMoreGame checks the rows again before opening
  // it. The menu is returned instead of being stored in the refs, and BuildMainScene gives it to
  // the controller itself.
  uikit::UIPanel* menu = Menu(*r.uiRoot, "PromoteIconMenu", 6);
  engine::Object& m = menu->object();
  Backing(m, {560, 330});
  engine::Object* c = &r.control->object();
  AddLabel(m, "Title", "More Games", 40, {0, 110});
  BuildPromoteIcons(m, 3, {0, 0}, &m);
  AddButton(m, "BackButton", "Back", {200, 60}, {0, -115}, c, "LoadOptionMenu");
  BuildPromoteMenu(*r.uiRoot, 900);
  return &m;
}

void LanguageMenu(MainSceneRefs& r) {
  uikit::UIPanel* menu = Menu(*r.uiRoot, "LanguageMenu", 6);
  engine::Object& m = menu->object();
  Backing(m, {520, 460});
  engine::Object* c = &r.control->object();
  AddLabel(m, "Title", "Language", 40, {0, 170});
  // Each language is named in itself.
  uikit::UIButton* en = AddButton(m, "EnglishButton", "", {380, 70}, {0, 80}, c, "ChangeLanguageEng");
  // SetText takes finished text, as in MainOptionMenu, which looks its strings up before calling
  // it. The name therefore reads the same whatever language is active.
  AddLabel(en->object(), "Label", "", 32, {0, 0})->SetText("English");
  uikit::UIButton* tc = AddButton(m, "TraditionalButton", "", {380, 70}, {0, 0}, c, "ChangeLanguageTri");
  AddLabel(tc->object(), "Label", "", 32, {0, 0})->SetText("繁體中文");
  uikit::UIButton* sc = AddButton(m, "SimplifiedButton", "", {380, 70}, {0, -80}, c, "ChangeLanguageSim");
  AddLabel(sc->object(), "Label", "", 32, {0, 0})->SetText("简体中文");
  // Back leads to the options, from which this menu is opened, and not to the main menu.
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
  // Lives only while the scene is built. A builder can use just the fields filled before its call,
  // and the controller keeps only what is copied out below.
  MainSceneRefs refs;
  refs.control = control;
  refs.root = ui.root.get();
  refs.uiRoot = &root;
  refs.uiCam = ui.camera.get();

  // Always on screen: the slot name and the GP counter.
  engine::Object* topLeft = AddAnchored(root, "SlotName", UIAnchor::Side::TopLeft);
  uikit::UILabel* fileName = AddLabel(*topLeft, "Label", "", 34, {33, -44}, palette::kPale);
  // The position marks the start of the text, so a long slot name grows to the right, into the
  // screen.
  fileName->SetPivot(uikit::Pivot::Left);
  engine::Object* topRight = AddAnchored(root, "GP", UIAnchor::Side::TopRight);
  // The coin sits at the right edge and the balance grows leftward from it.
  AddSprite(*topRight, "Coin", "gp", {44, 44}, {-55, -44})->depth = 20;
  // The 44-wide coin centred at -55 covers -77 to -33, so a right edge at -91 keeps the balance 14
  // units clear of it however many digits it has.
  uikit::UILabel* gpLabel = AddLabel(*topRight, "Label", "", 36, {-91, -44}, palette::kGold);
  gpLabel->SetPivot(uikit::Pivot::Right);
  auto* displayGP = topRight->AddComponent<DisplayGP>();
  displayGP->LabelGP = gpLabel;
  refs.displayGP = displayGP;
  // Below the top bar: the notice that the last save failed.
  engine::Object* notice = AddAnchored(root, "SaveNotice", UIAnchor::Side::Top, {0, -110});
  // White with zero alpha: the notice stays active but cannot be seen until its colour changes.
  uikit::UILabel* noticeLabel = AddLabel(*notice, "Label", "", 34, {0, 0}, {1, 1, 1, 0});
  noticeLabel->depth = 40;
  auto* saveNotice = notice->AddComponent<MessageLabel>();
  saveNotice->label = noticeLabel;

  MainMenu(refs);
  OptionMenu(refs);
  LanguageMenu(refs);
  engine::Object* promoteMenu = PromoteMenu(refs);
  QuitMenu(refs);
  refs.orbitMenu = BuildOrbitMenu(refs);
  refs.planetMenu = BuildPlanetMenu(refs);
  refs.gpMenu = BuildGPMenu(refs);
  refs.captureMenu = BuildCaptureMenu(refs);
  refs.camRig = BuildCameraRig(refs);
  GoalsMenu* goalsMenu = GoalsMenu::Build(root, &control->object(), "BackFromGoalsMenu");
  GoalToast::Build(root);
  engine::CreateObject("GoalWatch")->AddComponent<GoalWatch>();

  // The cover fades out over the menus: its panel is drawn above every menu's.
  uikit::UIPanel* coverPanel = AddPanel(root, "CoverPanel", 100);
  // Opaque black from the start, so the scene is hidden until the controller, which receives this
  // sprite below, fades it. The size reaches 4000 units from the centre each way, to cover wide
  // and tall windows alike.
  uikit::UISprite* cover = AddSprite(coverPanel->object(), "Cover", "white", {8000, 8000}, {0, 0}, {0, 0, 0, 1});
  cover->depth = 1000;

  // The copying comes last because the menu fields are filled by the builders above; done earlier,
  // it would hand over unset references. A new menu needs a line here as well as its builder call.
  control->root = ui.root;
  control->uiCam = ui.camera;
  control->cam = refs.camRig;
  control->displayGP = displayGP;
  control->filenameLabel = fileName;
  control->saveNotice = saveNotice;
  control->cover = cover;
  control->mainMenu = refs.mainMenu;
  control->playHint = refs.playHint;
  control->orbitMenu = refs.orbitMenu;
  control->planetMenu = refs.planetMenu;
  control->optionMenu = refs.optionMenu;
  control->languageMenu = refs.languageMenu;
  control->quitMenu = refs.quitMenu;
  control->gpMenu = refs.gpMenu;
  control->captureMenu = refs.captureMenu;
  control->sponsorMenu = refs.sponsorMenu;
  control->promoteMenu = promoteMenu;
  control->goalsMenu = &goalsMenu->object();
}

} // namespace game
