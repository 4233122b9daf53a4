// The arcade's display pieces through their real widgets: the rolling counters, life-label texts and colours,
// charge buttons, the option button's guards, the design height by screen shape, radar pointers, the main
// message's fade and the game-over titles.
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arcade/CButton.h"
#include "game/arcade/DisplayTemplates.h"
#include "game/arcade/DisplayValue.h"
#include "game/arcade/GameOverMenu.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/LifeLabel.h"
#include "game/arcade/MainMessage.h"
#include "game/arcade/SolarPointer.h"
#include "game/contact/BufferControl.h"
#include "game/model/ModelFixture.h"
#include "game/model/PlanetOrbit.h"
#include "game/model/PlanetSystem.h"
#include "game/model/SolarSystem.h"
#include "game/ui/MenuKit.h"
#include "uikit/Localization.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UIProgressBar.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace game;
using game::test::AddRock;
using game::test::AddSun;
using game::test::MakeSystem;

// gtest builds a new fixture for each test, so each one has its own engine. Nothing moves unless a
// test runs frames, and the waits below are frame counts: at the normal time scale 60 frames are
// one second.
class DisplayTest : public ::testing::Test {
protected:
  void TearDown() override {
    // The language and the label order are static, so they outlive the engine. Without the two
    // resets one test would leak into the next: the depths -100 and -101 expected further down
    // hold only when the order starts afresh.
    engine.Shutdown();
    uikit::Localization::SetLanguage(uikit::Localization::kEnglish);
    LifeLabel::ResetOrder();
  }
  void Frame() { engine.Frame(1.0f / 60); }
  // Holds the key for one frame and lets it go in the next, so that pressing the same key again
  // counts as a new press. A press therefore costs two frames, which also charge buttons and run
  // timers.
  void Press(engine::KeyCode key) {
    engine.input().FeedKeyDown(key);
    Frame();
    engine.input().FeedKeyUp(key);
    Frame();
  }
  engine::Engine engine;
};

// The climb to 250 goes in steps of 100 while the gap is 250 and 150, then in steps of 10 once
// only 50 are left. The eighth frame shows that the counter stops on its value and does not
// overshoot.
TEST_F(DisplayTest, CounterRollsUpInStepsAndDropsAtOnce) {
  UiRig ui = CreateUiRig(800);
  uikit::UILabel* label = AddLabel(ui.root->object(), "GP", "", 30, {0, 0});
  auto* counter = label->object().AddComponent<DisplayValue>();
  counter->label = label;
  Frame();
  EXPECT_EQ(label->text(), "0");
  counter->ConfigNumber(250);
  std::vector<std::string> shown;
  for (int i = 0; i < 8; ++i) {
    Frame();
    shown.push_back(label->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"100", "200", "210", "220", "230", "240", "250", "250"}));
  // Set straight on the field, without ConfigNumber: the counter compares with it in its next
  // frame, so 250 becomes 40 without passing through the values between.
  counter->realValue = 40;
  Frame();
  EXPECT_EQ(label->text(), "40") << "a decrease shows at once";
}

TEST_F(DisplayTest, LifeLabelTextsAndColoursFollowTheShareOfLifeLeft) {
  BufferControl* pool = engine::CreateObject("Pool")->AddComponent<BufferControl>();
  engine::Object* o = pool->GetBufferObject(DisplayTemplates::LifeLabel());
  auto* label = o->GetComponent<LifeLabel>();
  // The template must come with its text, bar and picture already wired, since ShowValue writes to
  // all three. Stopping here keeps a missing one from being used as a null pointer below.
  ASSERT_TRUE(label && label->label && label->bar && label->image);
  struct Case {
    int number, full;
    const char* text;
    float bar;
    int colour;
  };
  // Thousands and millions are cut, not rounded: 12345 gives 12k and 2500000 gives 2M, while 9999
  // still shows in full. The bar is number / full, held to 1 when the number is larger (10000 of
  // 5000). A full value of 0 gives an empty bar and the text 0 instead of a division by zero. The
  // colour follows the same share: 0.617 gives level 0, 0.3 level 1 and 0.2 level 2.
  for (const Case c :
       {Case{12345, 20000, "12k", 0.61725f, 0}, Case{6000, 20000, "6000", 0.3f, 1}, Case{4000, 20000, "4000", 0.2f, 2},
        Case{5, 0, "0", 0.0f, 2}, Case{2500000, 3000000, "2M", 0.8333333f, 0}, Case{9999, 9999, "9999", 1.0f, 0},
        Case{10000, 5000, "10k", 1.0f, 0}}) {
    label->ShowValue(c.number, c.full);
    EXPECT_EQ(label->label->text(), c.text) << c.number << "/" << c.full;
    EXPECT_NEAR(label->bar->value(), c.bar, 1e-5f) << c.number << "/" << c.full;
    EXPECT_EQ(label->image->color(), LifeLabel::colorLevel[static_cast<size_t>(c.colour)]) << c.number;
  }
}

TEST_F(DisplayTest, LifeLabelsShowOverTheirBodiesAndGoBackToThePoolWhenTheBodyIsGone) {
  // The labels are drawn from this pool and filed in it again at the end, so it has to exist
  // before the display makes any.
  engine::CreateObject("Pool")->AddComponent<BufferControl>();
  UiRig ui = CreateUiRig(800);
  engine::Object* area = engine::CreateObject("LifeLabels", &ui.root->object().transform());
  auto* display = engine::CreateObject("Display")->AddComponent<GameUIControl>();
  display->lifeLabelTemplate = DisplayTemplates::LifeLabel();
  display->lifeLabelArea = area;
  SolarSystem* s = MakeSystem(2);
  AddSun(*s, 0, 1.0f, 20000);
  PlanetSystem* rock = AddRock(*s, 1, 0.5f, 1000);
  rock->parameter().HP = 300;

  display->ConfigLifeLabel(s);
  ASSERT_EQ(display->lifeLabels.size(), 2u);
  LifeLabel* first = display->lifeLabels[0].get();
  LifeLabel* second = display->lifeLabels[1].get();
  EXPECT_EQ(first->panel->depth, -100);
  EXPECT_EQ(second->panel->depth, -101) << "each new label lies below the previous ones";
  EXPECT_EQ(second->planet.get(), rock);
  EXPECT_FLOAT_EQ(second->panel->alpha(), 0.0f) << "invisible until shown";

  display->ShowLifeLabel();
  Frame();
  EXPECT_TRUE(second->isShowing);
  EXPECT_FLOAT_EQ(second->panel->alpha(), 1.0f);
  EXPECT_EQ(second->label->text(), "300");
  EXPECT_EQ(second->image->color(), LifeLabel::colorLevel[1]); // 300 / 1000 = 0.3
  // 210 frames are 3.5 s, enough for a shown label to hide itself again.
  engine.RunFrames(60 * 3 + 30);
  EXPECT_FALSE(second->isShowing);
  EXPECT_FLOAT_EQ(second->panel->alpha(), 0.0f);

  // An inactive body counts as lost. By now 211 frames (3.52 s) have run, and the 120 that follow
  // bring the display to 5.52 s, just past its first clean-up at 5 s.
  rock->object().SetActive(false); // destroyed
  engine.RunFrames(60 * 2);        // the clean-up runs every 5 s from the display's start
  ASSERT_EQ(display->lifeLabels.size(), 1u);
  EXPECT_EQ(display->lifeLabels[0].get(), first);
  EXPECT_FALSE(second->object().activeSelf());
  EXPECT_EQ(second->object().transform().parent()->object().name(), "LifeLabel") << "filed in the pool";
}

// A receiver of the charge button's action.
struct Receiver : engine::Behaviour {
  int pulls = 0;
  // The button knows its receiver only as an object and a function name, so the handler has to be
  // registered under exactly the name given in functionName.
  Receiver() {
    RegisterHandler("Pull", [this] { ++pulls; });
  }
};

TEST_F(DisplayTest, ChargeButtonWaitsHalfASecondThenFillsInItsTimeAndOnlyAFullPressActs) {
  UiRig ui = CreateUiRig(800);
  uikit::UISprite* ring = AddSprite(ui.root->object(), "Pull", "ring", {90, 90}, {0, 0}, {0.4f, 0.5f, 0.6f, 1.0f});
  uikit::UISprite* fill = AddSprite(ring->object(), "Fill", "circle", {80, 80}, {0, 0});
  auto* bar = fill->object().AddComponent<uikit::UIProgressBar>();
  bar->foreground = fill;
  uikit::UILabel* text = AddLabel(ring->object(), "Text", "", 20, {0, 0}, {0.7f, 0.7f, 0.7f, 1.0f});
  auto* receiver = engine::CreateObject("Player")->AddComponent<Receiver>();
  CButton* button = nullptr;
  {
    // The button wakes when this batch closes at the end of the block, by which time its bar,
    // ring, label, colours and keys are set.
    engine::BuildBatch batch;
    button = ring->object().AddComponent<CButton>();
    button->bar = bar;
    button->ring = ring;
    button->textLabel = text;
    button->ringFullColor = {1.0f, 0.8f, 0.2f, 1.0f};
    button->textFullColor = {1.0f, 1.0f, 1.0f, 1.0f};
    button->code = {engine::KeyCode::Q, engine::KeyCode::Alpha1};
    button->target = &receiver->object();
    button->functionName = "Pull";
    ring->object().SetActive(false); // hidden until the level asks for it
  }
  // Sets the fill time and brings the hidden ring into view. Filling still needs isCharging, which
  // the test sets itself in place of the game.
  button->ConfigChargingTime(3.0f);
  EXPECT_TRUE(ring->object().activeSelf());
  button->isCharging = true;

  engine.RunFrames(29); // 29/60 s charged: still in the start delay
  EXPECT_FLOAT_EQ(button->chargeCount, 0.0f);
  // 31 frames are 0.517 s, just over the delay of half a second.
  engine.RunFrames(2);
  EXPECT_GT(button->chargeCount, 0.0f) << "filling starts at 0.5 s";
  Press(engine::KeyCode::Q);
  EXPECT_EQ(receiver->pulls, 0) << "a press before the button is full does nothing";
  EXPECT_GT(button->chargeCount, 0.0f) << "and spends nothing";

  button->Clear();
  // Clear also restarts the delay. 208 frames leave 178/60 = 2.97 s of filling, just short of 3 s;
  // the three frames after it make 3.02 s. The margin on both sides absorbs a frame of rounding.
  engine.RunFrames(30 + 178); // the delay again and 178/60 s of the 3 s fill
  EXPECT_FALSE(button->isFull);
  engine.RunFrames(3);
  EXPECT_TRUE(button->isFull);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  EXPECT_EQ(ring->color(), button->ringFullColor);
  EXPECT_EQ(text->color(), button->textFullColor);

  // The time scale belongs to the engine's clock and not to the button, so it is put back to 1
  // before charging is tested again.
  engine::Time::SetTimeScale(0.0f);
  button->Clear();
  engine.RunFrames(60);
  EXPECT_FLOAT_EQ(button->waitTime, 0.0f) << "nothing charges while the game is paused";
  engine::Time::SetTimeScale(1.0f);
  engine.RunFrames(30 + 181);
  ASSERT_TRUE(button->isFull);

  // The second key of the code list works like the first. The press also runs two frames of new
  // charging, but they fall within the start delay, so the bar still reads exactly 0 below.
  Press(engine::KeyCode::Alpha1);
  EXPECT_EQ(receiver->pulls, 1);
  EXPECT_FALSE(button->isFull) << "the charge is spent";
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
  EXPECT_EQ(ring->color(), glm::vec4(0.4f, 0.5f, 0.6f, 1.0f)) << "normal colours again";

  button->Charging(false);
  EXPECT_FALSE(button->isCharging);
  // A full second, twice the start delay: a button that was still charging would have begun to
  // fill by then.
  engine.RunFrames(60);
  EXPECT_FLOAT_EQ(button->chargeCount, 0.0f) << "no charge without bodies in the field";
}

// Plain pointers to what MakeMenus builds. They are for looking at and clicking, and own nothing.
struct Menus {
  GameUIControl* display = nullptr;
  engine::Object *option = nullptr, *quit = nullptr, *gameover = nullptr, *promote = nullptr;
};

Menus MakeMenus(float aspect, int designHeight) {
  UiRig ui = CreateUiRig(designHeight);
  ui.camera->SetAspect(aspect);
  Menus m;
  // Keeps the display from waking until the function returns, when its root, camera and menus are
  // all set. The design height is chosen at that point, which is why the test below can read it
  // without running a frame.
  engine::BuildBatch batch;
  m.option = engine::CreateObject("OptionMenu", &ui.root->object().transform());
  m.quit = engine::CreateObject("QuitMenu", &ui.root->object().transform());
  m.gameover = engine::CreateObject("GameoverMenu", &ui.root->object().transform());
  m.promote = engine::CreateObject("PromoteMenu", &ui.root->object().transform());
  for (engine::Object* o : {m.option, m.quit, m.gameover, m.promote}) o->SetActive(false);
  m.display = engine::CreateObject("Display")->AddComponent<GameUIControl>();
  m.display->root = ui.root;
  m.display->uiCam = ui.camera;
  m.display->optionMenu = m.option;
  m.display->quitMenu = m.quit;
  m.display->gameoverMenu = m.gameover;
  m.display->promoteMenu = m.promote;
  return m;
}

TEST_F(DisplayTest, DesignHeightFollowsTheScreenShape) {
  struct Case {
    float aspect;
    int height;
  };
  // 1.58 and 1.7 enclose the step from 1000 to 800, and 1.7 and 1.76 the step to the scene's own
  // height. That is 720 here only because 720 was passed in.
  for (const Case c : {Case{1.5f, 1000}, Case{1.7f, 800}, Case{2.0f, 720}, Case{1.58f, 1000}, Case{1.76f, 720}}) {
    Menus m = MakeMenus(c.aspect, 720); // the scene's own value is kept on wide screens
    EXPECT_EQ(m.display->root->manualHeight, c.height) << c.aspect;
  }
}

TEST_F(DisplayTest, OptionButtonAndEscapeWorkOnlyWhenTheGameRunsWithoutAnOverlay) {
  Menus m = MakeMenus(16.0f / 9.0f, 800);
  Press(engine::KeyCode::Escape);
  EXPECT_FALSE(m.option->activeSelf()) << "not before the start-up has finished";
  m.display->ConfigStartUp();
  Press(engine::KeyCode::Escape);
  EXPECT_TRUE(m.option->activeSelf());
  Press(engine::KeyCode::Escape);
  EXPECT_FALSE(m.option->activeSelf());

  m.display->LoadOptionMenu();
  // Opening the quit menu closes the option menu, so the two never show together here.
  m.display->LoadQuitMenu();
  EXPECT_FALSE(m.option->activeSelf());
  EXPECT_TRUE(m.quit->activeSelf());
  Press(engine::KeyCode::Escape);
  EXPECT_TRUE(m.option->activeSelf()) << "from the quit menu back to the options";
  EXPECT_FALSE(m.quit->activeSelf());

  // The option menu is still open from the step before. An Escape that was obeyed would close it,
  // so its staying open is the proof that the key was ignored.
  m.promote->SetActive(true);
  Press(engine::KeyCode::Escape);
  EXPECT_TRUE(m.option->activeSelf()) << "ignored while the promotion menu shows";
  m.promote->SetActive(false);

  // Called by name, so the display must have a handler registered for it. It closes the option
  // menu too, and afterwards both the key and the button click are refused.
  m.display->object().SendMessage("LoadGameoverMenu");
  EXPECT_TRUE(m.gameover->activeSelf());
  EXPECT_FALSE(m.option->activeSelf());
  Press(engine::KeyCode::Escape);
  m.display->OnClickOptionButton();
  EXPECT_FALSE(m.option->activeSelf()) << "ignored once the game-over menu shows";
}

TEST_F(DisplayTest, RadarPointerIsRedAndLargeNearCyanAndSmallFarAndHiddenTooNear) {
  engine::CreateObject("Pool")->AddComponent<BufferControl>();
  SolarSystem* player = MakeSystem(2);
  AddSun(*player, 0);
  AddRock(*player, 1);
  player->ReconfigOrbitPlant();
  const float R = player->SolarRadius();
  ASSERT_GT(R, 0.0f);
  SolarSystem* other = MakeSystem(1);
  AddSun(*other, 0);
  // Config takes the distance at that moment as the pointer's maxDistance, so the other system has
  // to stand at 10 R before the call.
  other->transform().SetPosition({0.0f, 0.0f, 10.0f * R});

  engine::Object* o = engine::Instantiate(DisplayTemplates::SolarPointer(), &player->transform());
  auto* pointer = o->GetComponent<SolarPointer>();
  pointer->Config(player, other);
  engine::Transform& image = pointer->image->transform();
  EXPECT_FLOAT_EQ(pointer->minDistance, 1.3f * R);
  EXPECT_FLOAT_EQ(pointer->maxDistance, 10.0f * R);
  EXPECT_NEAR(image.localScale().x, 0.2f * R, 1e-4f) << "at its starting distance a pointer is small";
  EXPECT_NEAR(pointer->image->color().b, 1.0f, 1e-4f) << "and cyan";
  EXPECT_NEAR(pointer->image->color().r, 0.0f, 1e-4f);
  EXPECT_NEAR(image.localPosition().z, std::min(R + 0.5f, 12.5f), 1e-4f);

  // The size runs from R at distance 0 to 0.2 R at maxDistance, by the share distance /
  // maxDistance: 5 R of 10 R gives 0.5 and so 0.6 R. At 1.5 R the share is 0.15 and the size 0.88
  // R, above the 0.8 R asked for below.
  other->transform().SetPosition({5.0f * R, 0.0f, 0.0f}); // half way, to the side
  engine.RunFrames(7);
  EXPECT_NEAR(image.localScale().x, 0.6f * R, 1e-3f); // R + (0.2 R - R) x 0.5
  // Measured from the player's system, since the image circles it. The bound of 0.9 lets the image
  // stand up to about 26 degrees off the exact direction.
  const glm::vec3 tip = image.position() - player->transform().position();
  EXPECT_GT(tip.x, 0.9f * glm::length(tip)) << "the image rides towards the target";
  EXPECT_GT(image.right().x, 0.99f) << "with the arrow's tip (the picture's +x) pointing at it";

  other->transform().SetPosition({0.0f, 0.0f, 0.2f * R});
  engine.RunFrames(7);
  // Only the image shrinks to nothing. The pointer itself goes on following its target, so it
  // shows again once the other system is back at 1.5 R.
  EXPECT_NEAR(image.localScale().x, 0.0f, 1e-6f) << "a system nearer than 1.3 R hides the pointer";

  other->transform().SetPosition({0.0f, 0.0f, 1.5f * R});
  engine.RunFrames(7);
  EXPECT_GT(image.localScale().x, 0.8f * R) << "a near pointer is large";
  EXPECT_GT(pointer->image->color().r, 0.99f) << "and red";

  pointer->Stop();
  engine.RunFrames(7);
  EXPECT_FALSE(o->activeSelf()) << "a stopped pointer goes back to the pool";
}

TEST_F(DisplayTest, MainMessageStaysAboutTwoSecondsThenFadesOut) {
  ASSERT_TRUE(uikit::Localization::LoadDefault());
  uikit::Localization::SetLanguage(uikit::Localization::kChineseT);
  UiRig ui = CreateUiRig(800);
  uikit::UILabel* text = AddLabel(ui.root->object(), "Message", "", 30, {0, 0});
  MainMessage* message = nullptr;
  {
    engine::BuildBatch batch; // the scene sets the label before the message wakes
    message = text->object().AddComponent<MainMessage>();
    message->label = text;
  }
  EXPECT_FLOAT_EQ(text->color().a, 0.0f);
  text->object().SendMessage("ShowText", std::string("Game Over")); // by name, as flight code calls it
  EXPECT_EQ(text->text(), uikit::Localization::Get("Game Over", uikit::Localization::kChineseT));
  engine.RunFrames(119); // 1 - 119/60 x 0.1 > 0.8: still in the slow part
  EXPECT_GT(text->color().a, 0.8f);
  // The slow part ends at 0.8 after 120 frames, so 59 of these 60 fade at the faster rate: 0.8 -
  // 59/60 x 0.5 = 0.31. Ten more would give 0.225, which is under 0.25 and so becomes 0.
  engine.RunFrames(60); // 0.5 a second from 0.8: about 0.3 left
  EXPECT_GT(text->color().a, 0.25f);
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(text->color().a, 0.0f) << "below 0.25 it vanishes";
  message->ShowText("");
  EXPECT_EQ(text->text(), "");
}

TEST_F(DisplayTest, GameOverTitleNamesWhatHappenedToThePlayersSystem) {
  ASSERT_TRUE(uikit::Localization::LoadDefault());
  uikit::Localization::SetLanguage(uikit::Localization::kChineseT);
  // The expected titles come from the same table the menu reads, so a changed translation does not
  // break the test.
  const auto T = [](const char* key) { return uikit::Localization::Get(key, uikit::Localization::kChineseT); };

  SolarSystem* lone = MakeSystem(1);
  AddSun(*lone, 0)->object().SetActive(false);
  EXPECT_EQ(GameOverMenu::TitleFor(lone), T("Planet is destroyed"));
  EXPECT_TRUE(lone->isDestroy());

  SolarSystem* pair = MakeSystem(2);
  AddSun(*pair, 0)->object().SetActive(false);
  AddRock(*pair, 1)->object().SetActive(false);
  EXPECT_EQ(GameOverMenu::TitleFor(pair), T("All planets are destroyed"));

  // Both stars take place 0: the first is lost and the second lives. With a centre star left and
  // not all bodies gone, neither of the more exact titles fits.
  SolarSystem* one = MakeSystem(1);
  AddSun(*one, 0)->object().SetActive(false);
  AddSun(*one, 0);
  EXPECT_EQ(GameOverMenu::TitleFor(one), T("Game Over")) << "one of two centre stars left";

  SolarSystem* three = MakeSystem(3);
  AddSun(*three, 0)->object().SetActive(false);
  PlanetSystem* outer = AddRock(*three, 1);
  AddRock(*three, 2);
  // The title is asked for before a frame has run, while both rocks are still alive. The frames
  // after it carry the loss of the centre on to the rest of the system.
  EXPECT_EQ(GameOverMenu::TitleFor(three), "Main plants are destroyed") << "shown as written in every language";
  engine.RunFrames(10);
  EXPECT_TRUE(outer->isDestroy()) << "a system that lost its centre loses the rest";
}

} // namespace

namespace {

// Life labels of bodies close together keep apart: a box that meets one above it slides down just below it, boxes
// clear of each other stay, and the order of the points does not matter.
TEST(LifeLabelSpread, OverlappingBoxesSlideDownBelowTheOneAboveAndOthersStay) {
  const glm::vec2 box = LifeLabel::kBox; // 72 x 40
  struct Case {
    const char* what;
    std::vector<glm::vec2> points;
    std::vector<glm::vec2> spread;
  };
  // Boxes overlap when they are less than 72 apart across and less than 40 apart in height. Only y
  // changes, and a moved box ends exactly 40 below the one it met, which counts as clear. Of two
  // equal points the first stays and the second moves, from 10 to -30.
  const Case cases[] = {
      {"apart already", {{0, 0}, {100, 0}, {0, -50}}, {{0, 0}, {100, 0}, {0, -50}}},
      {"the same point", {{10, 10}, {10, 10}}, {{10, 10}, {10, 10 - box.y}}},
      {"the lower one moves, whichever comes first", {{0, -10}, {20, 0}}, {{0, -box.y}, {20, 0}}},
      // The third meets the second only after it has slid below the first: 0, -40, -80.
      {"a pile of three", {{0, 0}, {5, -5}, {-5, -30}}, {{0, 0}, {5, -box.y}, {-5, -2 * box.y}}},
      {"touching edges do not overlap", {{0, 0}, {box.x, 0}}, {{0, 0}, {box.x, 0}}},
  };
  for (const Case& c : cases) {
    // The result keeps the order of the input, not the order from top to bottom, so each point is
    // compared with the expected one at the same index.
    const std::vector<glm::vec2> out = LifeLabel::SpreadApart(c.points);
    ASSERT_EQ(out.size(), c.spread.size()) << c.what;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_FLOAT_EQ(out[i].x, c.spread[i].x) << c.what << " #" << i;
      EXPECT_FLOAT_EQ(out[i].y, c.spread[i].y) << c.what << " #" << i;
    }
  }
}

} // namespace
