/*
 * Builds the arcade scene in code: camera, player, controller, display and input objects, wired to
 * each other by hand. BuildGameScene makes the objects and calls the helpers above it, which fill
 * in the display's fields through a shared Refs. Order matters, because later steps copy what
 * earlier ones stored: the player takes its label, arrow and charge buttons from the display once
 * Counters and Buttons have run. Menus, charge buttons and the arrow are built hidden, to be shown
 * during play.
 */
#include "game/scenes/GameScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/arcade/ArcadeGuide.h"
#include "game/arcade/ArcadeKeys.h"
#include "game/arcade/CButton.h"
#include "game/arcade/DisplayTemplates.h"
#include "game/arcade/DisplayValue.h"
#include "game/arcade/GameCamControl.h"
#include "game/arcade/GameControl.h"
#include "game/arcade/GameOverMenu.h"
#include "game/arcade/GameTouchManager.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/MainMessage.h"
#include "game/arcade/PlayerControl.h"
#include "game/arcade/ScreenPosition.h"
#include "game/arcade/SimpleButton.h"
#include "game/bodies/GalaxyBackground.h"
#include "game/contact/TemplateControl.h"
#include "game/goals/GoalToast.h"
#include "game/scenes/GoalWatch.h"
#include "game/scenes/SceneKit.h"
#include "game/services/PromoteMenus.h"
#include "game/services/StoreLinks.h"
#include "game/ui/Controls.h"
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

using palette::kDim;
using palette::kGold;
using palette::kPale;
// The camera looks straight down from this height; the systems fly in the plane y = 0.
constexpr float kCameraHeight = 100.0f;

// Makes a framed panel that starts hidden; what is added to its object afterwards is hidden with
// it. A higher depth puts one menu over another.
uikit::UIPanel* Menu(engine::Object& parent, const char* name, int depth, glm::ivec2 size) {
  uikit::UIPanel* p = AddPanel(parent, name, depth);
  uikit::UISprite* s = AddSprite(p->object(), "Backing", "panel", size, {0, 0}, {0.05f, 0.08f, 0.18f, 0.9f});
  // Sliced, so the frame's corners keep their shape at the different menu sizes.
  s->SetType(uikit::UISprite::Type::Sliced);
  s->depth = 1;
  p->object().SetActive(false);
  return p;
}

// What the build helpers share. The pointers own nothing, and BuildGameScene sets all three before
// the first helper runs, so the helpers use them without testing.
struct Refs {
  engine::Object* ui = nullptr;
  GameUIControl* display = nullptr;
  PlayerControl* player = nullptr;
};

// The flame of a thrust: a short cone of embers that the player control turns towards the tapped point.
engine::ParticleSystem* Flame(engine::Object& parent) {
  engine::Object* o = engine::CreateObject("Flame", &parent.transform());
  auto* p = o->AddComponent<engine::ParticleSystem>();
  p->main.duration = 0.35f;
  // A single burst that waits to be played: at 90 embers a second for 0.35 s it gives about 31.
  p->main.looping = false;
  p->main.playOnAwake = false;
  p->main.startLifetime = engine::MinMaxFloat(0.25f, 0.5f);
  p->main.startSpeed = engine::MinMaxFloat(2.0f, 3.5f);
  p->main.startSize = engine::MinMaxFloat(0.25f, 0.5f);
  p->main.startColor = engine::MinMaxColor(glm::vec4(1.0f, 0.55f, 0.2f, 1.0f), glm::vec4(1.0f, 0.85f, 0.45f, 1.0f));
  // In world space the embers stay where they were thrown out while the player flies on; in local
  // space they would be dragged along.
  p->main.simulationSpace = engine::ParticleSpace::World;
  p->emission.rateOverTime = engine::MinMaxFloat(90.0f);
  p->shape.shapeType = engine::ParticleShapeType::Cone;
  p->shape.angle = 14.0f;
  p->shape.radius = 0.15f;
  p->colorOverLifetime.enabled = true;
  // Ends fully transparent, so embers fade out instead of vanishing at once.
  p->colorOverLifetime.end = glm::vec4(1.0f, 0.3f, 0.1f, 0.0f);
  p->sizeOverLifetime.enabled = true;
  p->sizeOverLifetime.end = 0.2f;
  return p;
}

// A charge button for action: a ring that fills as it charges, the action's title and its first key.
CButton* ChargeButton(engine::Object& parent, const char* name, const ControlAction& action, glm::vec2 at,
                      engine::Object* target, const char* method) {
  // Three layers by depth: the dark disc at 10, the charge fill at 11 and the ring at 12. The ring
  // is 120 wide and the discs 104, which leaves a rim of 8 on each side.
  uikit::UISprite* ring = AddSprite(parent, name, "ring", {120, 120}, at, {0.45f, 0.6f, 0.8f, 0.9f});
  ring->depth = 12;
  uikit::UISprite* back = AddSprite(ring->object(), "Back", "circle", {104, 104}, {0, 0}, {0.04f, 0.07f, 0.16f, 0.8f});
  back->depth = 10;
  uikit::UISprite* fill = AddSprite(ring->object(), "Fill", "circle", {104, 104}, {0, 0}, {0.35f, 0.75f, 1.0f, 0.45f});
  fill->SetType(uikit::UISprite::Type::Filled);
  // The fill sweeps round the circle as the bar's value rises, starting from empty.
  fill->SetFillDirection(uikit::UISprite::FillDirection::Radial360);
  fill->SetFillAmount(0.0f);
  fill->depth = 11;
  auto* bar = fill->object().AddComponent<uikit::UIProgressBar>();
  bar->foreground = fill;
  uikit::UILabel* text = AddLabel(ring->object(), "Title", std::string(action.button), 28, {0, 8}, kDim);
  uikit::UILabel* keyLabel = AddLabel(ring->object(), "Key", "", 20, {0, -26}, kDim);
  // The label shows the first key while the button takes the whole list, so an action needs at
  // least one key.
  keyLabel->SetText(controls::KeyLabel(action.keys[0]));
  auto* press = ring->object().AddComponent<uikit::UIButton>();
  // A click takes two steps: UIButton calls OnButtonPressed on this same object, where the CButton
  // sits, and the CButton holds the real target and method, such as Pull on the player.
  press->target = &ring->object();
  press->functionName = "OnButtonPressed";
  auto* button = ring->object().AddComponent<CButton>();
  button->bar = bar;
  button->ring = ring;
  button->ringFullColor = {1.0f, 0.8f, 0.3f, 1.0f};
  button->textLabel = text;
  button->textFullColor = {1.0f, 1.0f, 1.0f, 1.0f};
  button->keyLabel = keyLabel;
  button->code = action.keys;
  button->target = target;
  button->functionName = method;
  ring->object().SetActive(false); // shown when the level asks for it
  return button;
}

// Builds the GP and mass counters at the top left and the speed and arrow at the bottom left, and
// stores them in the display. Offsets run upwards, so they are negative under the top edge and
// positive above the bottom one.
void Counters(Refs& r) {
  // Anchors sit on the screen's corners; what hangs on them is placed in UI units, so it keeps its distance from
  // the edges at every window size.
  engine::Object* topLeft = AddAnchored(*r.ui, "Earned", UIAnchor::Side::TopLeft, {0, 0});
  AddSprite(*topLeft, "Coin", "gp", {44, 44}, {48, -44})->depth = 20;
  uikit::UILabel* gp = AddLabel(*topLeft, "GP", "", 36, {82, -44}, kGold);
  // Pinned at its left end, so a growing number extends away from the coin instead of over it.
  gp->SetPivot(uikit::Pivot::Left);
  auto* gpDisplay = gp->object().AddComponent<DisplayValue>();
  gpDisplay->label = gp;
  uikit::UILabel* massTitle = AddLabel(*topLeft, "MassTitle", "Mass", 26, {28, -96}, kDim);
  massTitle->SetPivot(uikit::Pivot::Left);
  uikit::UILabel* mass = AddLabel(*topLeft, "Mass", "", 30, {128, -96}, kPale);
  mass->SetPivot(uikit::Pivot::Left);
  auto* massDisplay = mass->object().AddComponent<DisplayValue>();
  massDisplay->label = mass;
  r.display->gpDisplay = gpDisplay;
  r.display->massDisplay = massDisplay;

  engine::Object* bottomLeft = AddAnchored(*r.ui, "Flight", UIAnchor::Side::BottomLeft, {0, 0});
  uikit::UILabel* speed = AddLabel(*bottomLeft, "Speed", "", 28, {40, 46}, kPale);
  speed->SetPivot(uikit::Pivot::Left);
  uikit::UISprite* arrow = AddSprite(*bottomLeft, "Arrow", "arrow", {46, 46}, {76, 106}, {0.55f, 0.9f, 1.0f, 0.95f});
  // Hidden until there is something to point at; the player control gets the same arrow later.
  arrow->object().SetActive(false);
  r.display->speedLabel = speed;
  r.display->arrow = &arrow->object();
}

// Builds the option and life buttons at the top right and the two charge buttons at the bottom
// right. It needs r.player, as Pull and Push are sent to the player's object and not to the
// display.
void Buttons(Refs& r) {
  engine::Object* self = &r.display->object();
  engine::Object* topRight = AddAnchored(*r.ui, "Options", UIAnchor::Side::TopRight, {0, 0});
  AddButton(*topRight, "OptionButton", std::string(controls::kOption.button), {180, 64}, {-120, -50}, self,
            "OnClickOptionButton");
  // Shows every body's life for a moment (also on its key).
  uikit::UIButton* life = AddButton(*topRight, "LifeButton", std::string(controls::kLife.button), {180, 56},
                                    {-120, -124}, nullptr, "OnButtonPressed");
  // The life button goes through a SimpleButton on its own object, so that a click and the key
  // lead to the same ShowLifeLabel call. The UIButton is made without a target because that object
  // does not exist until AddButton returns.
  auto* lifeKey = life->object().AddComponent<SimpleButton>();
  lifeKey->target = self;
  lifeKey->functionName = "ShowLifeLabel";
  lifeKey->keyCode = controls::kLife.keys[0];
  life->target = &life->object();

  engine::Object* charge = AddAnchored(*r.ui, "ChargeButtons", UIAnchor::Side::BottomRight, {0, 0});
  engine::Object* player = &r.player->object();
  CButton* pull = ChargeButton(*charge, "PullButton", controls::kPull, {-240, 100}, player, "Pull");
  CButton* push = ChargeButton(*charge, "PushButton", controls::kPush, {-100, 100}, player, "Push");
  // The group is hidden as well as each button in it, so both have to be switched on before one
  // shows.
  charge->SetActive(false);
  r.display->OtherControlButtons = charge;
  r.display->pullButton = pull;
  r.display->pushButton = push;
}

// Builds the option, quit and game-over menus at depths 6, 7 and 8, so the quit question covers
// the option menu it is opened from. Most buttons call the display by method name, so renaming
// such a method means changing the string here too.
void Menus(Refs& r) {
  engine::Object* self = &r.display->object();
  uikit::UIPanel* option = Menu(*r.ui, "OptionMenu", 6, {520, 420});
  engine::Object& o = option->object();
  AddLabel(o, "Title", "Option", 40, {0, 150});
  AddButton(o, "ResumeButton", "Resume", {380, 70}, {0, 60}, self, "BackFromOptionMenu");
  AddButton(o, "HomeButton", "Home", {380, 70}, {0, -25}, self, "LoadQuitMenu");
  // A parent of its own lets the display show or hide the invitation without touching the rest of
  // the menu.
  engine::Object* invite = engine::CreateObject("InviteGroup", &o.transform());
  // Set by hand, as this object comes straight from CreateObject and the main camera skips the UI
  // layer.
  invite->SetLayer(engine::Layers::kUI);
  AddButton(*invite, "InviteButton", "Invite Friends", {380, 64}, {0, -115}, self, "OnClickInviteFirend")
      ->object()
      .AddComponent<StoreLinkButton>()
      ->link = StoreLinks::Link::Share;
  r.display->optionMenu = &o;
  r.display->inviteGroup = invite;
  // The maker's other titles under the option menu (hidden while the catalogue has none).
  BuildPromoteIcons(o, 3, {0, -290}, &o);

  uikit::UIPanel* quit = Menu(*r.ui, "QuitMenu", 7, {620, 340});
  engine::Object& q = quit->object();
  // Sits on the menu's own object, so it is inactive whenever the menu is hidden.
  q.AddComponent<GameQuitMenu>();
  AddLabel(q, "Title", "Back to the home screen?", 38, {0, 95});
  AddLabel(q, "Note", "The system and the GP earned are saved", 26, {0, 30}, kDim);
  AddButton(q, "YesButton", "Yes", {200, 70}, {-120, -80}, self, "BackToGameMainScene");
  AddButton(q, "NoButton", "No", {200, 70}, {120, -80}, self, "BackFromQuitMenu");
  r.display->quitMenu = &q;

  uikit::UIPanel* over = Menu(*r.ui, "GameoverMenu", 8, {620, 380});
  engine::Object& g = over->object();
  uikit::UILabel* title = AddLabel(g, "Title", "", 44, {0, 110}, {1.0f, 0.55f, 0.45f, 1.0f});
  AddButton(g, "HomeButton", "Home", {380, 70}, {0, 0}, self, "BackToGameMainScene");
  engine::Object* overInvite = engine::CreateObject("InviteGroup", &g.transform());
  overInvite->SetLayer(engine::Layers::kUI);
  // This invite button calls OnClickInvite on the menu's own object, where GameOverMenu sits,
  // while the one in the option menu calls the display.
  auto* menu = g.AddComponent<GameOverMenu>();
  AddButton(*overInvite, "InviteButton", "Invite Friends", {380, 64}, {0, -100}, &g, "OnClickInvite")
      ->object()
      .AddComponent<StoreLinkButton>()
      ->link = StoreLinks::Link::Share;
  // Hidden at first; GameOverMenu holds the reference needed to show it.
  overInvite->SetActive(false);
  menu->title = title;
  menu->inviteGroup = overInvite;
  r.display->gameoverMenu = &g;
  BuildOtherGamesButton(g, {0, -270});
  // The promotion panel above every menu; while it shows, the option button and Escape do nothing.
  PromoteIconMenu* promote = BuildPromoteMenu(*r.ui, 900);
  r.display->promoteMenu = promote->menuBody;
}

// The newcomer's guide: the level's goal and how GP is earned at the top centre, between the counters and the
// option button, and a hint line at the bottom centre, between the speed and the charge buttons; each on a backing
// so it reads over a star.
void Guide(Refs& r) {
  // The guide is an object of its own and not part of the UI tree, so hiding its lines does not
  // stop it.
  auto* guide = engine::CreateObject("ArcadeGuide")->AddComponent<ArcadeGuide>();
  guide->display = r.display;
  engine::Object* top = AddAnchored(*r.ui, "Goal", UIAnchor::Side::Top, {0, 0});
  uikit::UISprite* goalBack = AddSprite(*top, "Backing", "panel", {600, 70}, {0, -42}, {0.02f, 0.04f, 0.1f, 0.7f});
  goalBack->SetType(uikit::UISprite::Type::Sliced);
  goalBack->depth = 2;
  uikit::UILabel* goal = AddLabel(*top, "Line", "", 24, {0, -28}, kPale);
  goal->depth = 3;
  uikit::UILabel* gp = AddLabel(*top, "GP", "", 20, {0, -58}, kGold);
  gp->depth = 3;
  // Both lines get the same outline and limits; the height follows the font, so size 24 gives 28
  // and size 20 gives 24.
  for (uikit::UILabel* l : {goal, gp}) {
    l->SetEffect(uikit::UILabel::Effect::Outline, {0, 0, 0, 0.9f}, 1.5f);
    // Kept inside the gap between the counters and the option button at every width.
    l->SetOverflow(uikit::UILabel::Overflow::ShrinkContent);
    l->SetSize(760, l->fontSize() + 4);
  }
  engine::Object* bottom = AddAnchored(*r.ui, "Hint", UIAnchor::Side::Bottom, {0, 0});
  uikit::UISprite* hintBack = AddSprite(*bottom, "Backing", "panel", {600, 50}, {0, 70}, {0.02f, 0.04f, 0.1f, 0.85f});
  hintBack->SetType(uikit::UISprite::Type::Sliced);
  hintBack->depth = 2;
  // A child of its backing, so hiding or moving the backing takes the text along. The goal lines
  // above are siblings of theirs and have to be handled separately.
  uikit::UILabel* hint = AddLabel(hintBack->object(), "Line", "", 26, {0, 0}, {1, 1, 1, 1});
  hint->depth = 3;
  hint->SetOverflow(uikit::UILabel::Overflow::ShrinkContent);
  hint->SetSize(760, 34);
  // The labels are blank so far; the guide gets each text together with its backing, so it can
  // treat them as a pair.
  guide->goalLabel = goal;
  guide->gpLabel = gp;
  guide->goalBacking = goalBack;
  guide->hintLabel = hint;
  guide->hintBacking = hintBack;
}

} // namespace

// Assembles the scene from the inside out: builders, camera, player, controller, display, then
// input. Each part is handed what it needs directly, since no component has woken to look for it.
void BuildGameScene() {
  CreateModelBuilders();
  CreateArcadeBuilders();
  // Inside the scene's build batch nothing has woken yet: the supplier is found by its object.
  engine::Object* supplier = engine::SceneManager::activeScene().Find("TemplateControl");
  // May be null; the player is then built without radar pointers and the rest goes on as usual.
  TemplateControl* templates = supplier ? supplier->GetComponent<TemplateControl>() : nullptr;

  // The arcade camera: straight down on the plane of the systems, following the player's system.
  engine::Object* camObject = engine::CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->transform().SetPosition({0.0f, kCameraHeight, 0.0f});
  // A quarter turn about x tips the view from level to straight down.
  camObject->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  auto* mainCam = camObject->AddComponent<engine::Camera>();
  mainCam->SetOrthographic(true);
  mainCam->SetOrthographicSize(10.0f);
  // The plane of the systems is 100 below the camera, so a range of 1 to 200 holds it in the
  // middle, with room for bodies that reach above or below it.
  mainCam->SetClipPlanes(1.0f, 2.0f * kCameraHeight);
  // Draws all layers but the UI and the star field, which have cameras of their own; otherwise
  // they would appear a second time in the arcade view.
  mainCam->SetCullingMask(
      ~(engine::Layers::Bit(engine::Layers::kUI) | engine::Layers::GetMask({GalaxyBackground::kLayerName})));
  mainCam->SetClearFlags(engine::CameraClearFlags::Depth); // the star field clears the colour behind
  mainCam->SetDepth(0.0f);
  auto* camControl = camObject->AddComponent<GameCamControl>();
  camControl->cam = mainCam;
  CreateGalaxyBackground(camObject);

  // The player's flight object; the player's system follows it every frame.
  engine::Object* playerObject = engine::CreateObject("Player");
  auto* body = playerObject->AddComponent<engine::Rigidbody>();
  body->SetMass(1.0f);
  // With gravity off, drag is what slows a coasting player.
  body->SetDrag(0.25f);
  body->SetUseGravity(false);
  // Holds the body in the plane y = 0 and stops collisions from turning it. A turning body would
  // swing the flame and the radar pointers that hang on it.
  body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
  auto* player = playerObject->AddComponent<PlayerControl>();
  player->myCam = camControl;
  player->effect = Flame(*playerObject);
  auto* thrust = playerObject->AddComponent<engine::AudioSource>();
  thrust->SetClip({"Thrust", 0.8f});
  // Silent until the player control plays it with a thrust.
  thrust->SetPlayOnAwake(false);
  player->flameSound = thrust;
  // Radar pointers ride on the player.
  if (templates) {
    templates->SolarPointerTemplate = DisplayTemplates::SolarPointer();
    if (engine::Object* zone = templates->playerRadarZone.get())
      zone->transform().SetParent(&playerObject->transform());
    player->radarZone = templates->playerRadarZone;
  }

  // The controller, its music and the parents of the level's asteroids and systems.
  engine::Object* controlObject = engine::CreateObject("GameControl");
  auto* music = controlObject->AddComponent<engine::AudioSource>();
  music->SetClip({"ArcadeMusic", 0.0f});
  music->SetLoop(true);
  // Does not start by itself; GameControl, on the same object, decides when.
  music->SetPlayOnAwake(false);
  auto* control = controlObject->AddComponent<GameControl>();
  control->finialMusic = {"FinalMusic", 0.0f};
  // Empty parents that keep what the level spawns grouped and apart from the player.
  control->asterolds = engine::CreateObject("Asteroids");
  control->otherSolars = engine::CreateObject("OtherSolars");
  control->player = player;
  // Player and controller refer to each other, so both links have to be set here.
  player->control = control;

  // The display.
  UiRig ui = CreateUiRig(800);
  engine::Object& root = ui.root->object();
  auto* display = engine::CreateObject("GameUIControl")->AddComponent<GameUIControl>();
  display->root = ui.root;
  display->uiCam = ui.camera;
  Refs refs{&root, display, player};
  // One empty object serves as the area for life labels and, below, for info too.
  engine::Object* lifeLabels = engine::CreateObject("LifeLabels", &root.transform());
  lifeLabels->SetLayer(engine::Layers::kUI);
  display->lifeLabelArea = lifeLabels;
  display->lifeLabelTemplate = DisplayTemplates::LifeLabel();
  display->infoArea = lifeLabels;
  // Has to run, with Buttons, before the player is linked further down, because those lines copy
  // the fields these two fill in.
  Counters(refs);
  Buttons(refs);
  GoalToast::Build(root, -215.0f); // below the goal lines and the main message
  controlObject->AddComponent<GoalWatch>();
  // Starts with zero alpha, so no empty plate shows before the first message; MainMessage holds
  // both plate and line.
  uikit::UISprite* plate =
      AddSprite(root, "MessageBacking", "panel", {400, 56}, {0.0f, 250.0f}, {0.02f, 0.04f, 0.1f, 0});
  plate->SetType(uikit::UISprite::Type::Sliced);
  plate->depth = 2;
  uikit::UILabel* line = AddLabel(root, "MainMessage", "", 38, {0.0f, 250.0f});
  line->depth = 3;
  line->SetEffect(uikit::UILabel::Effect::Outline, {0, 0, 0, 0.9f}, 2.0f);
  auto* message = line->object().AddComponent<MainMessage>();
  message->label = line;
  message->backing = plate;
  display->mainMessage = message;
  Guide(refs);
  Menus(refs);
  // Starts opaque, so the scene opens in black until the display clears it. Depth 100 puts it over
  // the menus at 6 to 8, and 8000 units square is far more than the view needs, so no edge shows
  // in a wide window.
  uikit::UIPanel* coverPanel = AddPanel(root, "Cover", 100);
  uikit::UISprite* cover = AddSprite(coverPanel->object(), "Black", "white", {8000, 8000}, {0, 0}, {0, 0, 0, 1});
  cover->depth = 1000;
  display->cover = cover;
  control->controlUI = display;

  player->speedLabel = display->speedLabel;
  player->arrow = display->arrow;
  player->message = &message->object();
  // The buttons are dereferenced without a test, which holds because Buttons has already stored
  // them.
  player->pullButton = &display->pullButton->object();
  player->pushButton = &display->pushButton->object();
  // The callback captures a Ref and not the bare pointer, so a call that comes after the display
  // is gone finds null and does nothing.
  engine::Ref<GameUIControl> shown = display;
  player->onShowButton = [shown](bool pull, bool push) {
    if (GameUIControl* d = shown.get()) d->ShowButton(pull, push);
  };

  auto* screen = engine::CreateObject("ScreenPosition")->AddComponent<ScreenPosition>();
  screen->mainCam = mainCam;
  screen->uiCam = ui.camera;

  // Touches and keys act on the same camera control, player and display, so either input can be
  // used at any moment. Both come last because they need those three to exist.
  auto* touch = engine::CreateObject("GameTouchManager")->AddComponent<GameTouchManager>();
  touch->uiCam = ui.camera;
  touch->cam = camControl;
  touch->control = player;
  touch->display = display;

  auto* keys = engine::CreateObject("ArcadeKeys")->AddComponent<ArcadeKeys>();
  keys->cam = camControl;
  keys->control = player;
  keys->display = display;
}

} // namespace game
