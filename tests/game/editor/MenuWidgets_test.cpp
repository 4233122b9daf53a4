// The small widgets every editor menu uses: the price button, the fading message and the ring colours.
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "game/editor/ColorHue.h"
#include "game/editor/MessageLabel.h"
#include "game/editor/SimpleGPButton.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

namespace {
using namespace game;

// Exercises three small menu widgets on a bare engine, with no editor scene loaded. The button and
// message tests create their Engine first, because the objects and components they build live in
// it. The button tests follow a price from ConfigGPValue to the label and on to a handler found by
// name, and this component records what arrives there. The message test counts frames until the
// text has faded, and the hue test calls a pure function that needs no engine.
struct Receiver : engine::Behaviour {
  std::vector<int> got;
  Receiver() {
    RegisterHandler("Take", [this](int gp) { got.push_back(gp); });
  }
};

TEST(SimpleGPButtonTest, ShowsThePriceAndPassesItToTheHandler) {
  engine::Engine e;
  engine::Object* host = engine::CreateObject("Host");
  auto* receiver = host->AddComponent<Receiver>();
  // The click is wired by object and handler name: host is the target and "Take" matches the name
  // registered in the Receiver constructor. A different spelling on either side would leave got
  // empty.
  SimpleGPButton* b = AddGPButton(*host, "Buy", "Orbit", {220, 90}, {0, 0}, host, "Take");
  b->object().SetActive(false);
  b->ConfigGPValue(0);
  EXPECT_FALSE(b->object().activeSelf()) << "0 leaves the visibility alone";
  EXPECT_EQ(b->GP_Label->text(), "");
  b->ConfigGPValue(250);
  EXPECT_TRUE(b->object().activeSelf()) << "a price shows the button";
  EXPECT_EQ(b->GP_Label->text(), "250 GP");
  b->object().GetComponent<uikit::UIButton>()->Click();
  b->ConfigGPValue(0);
  // Called directly, since ConfigGPValue(0) need not be followed by a real click. The price 0 is
  // still delivered, so got ends as 250 from the click and 0 from this call.
  b->OnButtonClick();
  EXPECT_EQ(receiver->got, (std::vector<int>{250, 0}));
  b->target = nullptr;
  b->OnButtonClick(); // no receiver: nothing, no error
  EXPECT_EQ(receiver->got.size(), 2u);
  b->ConfigTitle("Back");
  EXPECT_EQ(b->nameLabel->text(), "Back");
  b->ConfigVisible(false);
  EXPECT_FALSE(b->object().activeSelf());
}

TEST(SimpleGPButtonTest, APriceSetInTheSceneIsShownWhenTheButtonIsCreated) {
  engine::Engine e;
  engine::Object* host = engine::CreateObject("Host");
  engine::Object* o = nullptr;
  {
    // While the batch is open the label and price can be filled in before Awake runs. Switching
    // the object off inside the batch holds Awake back until SetActive(true) below, which then
    // finds 90 already set.
    engine::BuildBatch batch;
    o = engine::CreateObject("Button", &host->transform());
    auto* label = engine::CreateObject("Price", &o->transform())->AddComponent<uikit::UILabel>();
    auto* b = o->AddComponent<SimpleGPButton>();
    b->GP_Label = label;
    b->GP_value = 90;
    o->SetActive(false);
  }
  o->SetActive(true); // Awake
  EXPECT_EQ(o->GetComponent<SimpleGPButton>()->GP_Label->text(), "90 GP");
}

TEST(MessageLabelTest, AFadingMessageLosesAlphaEachFrameAndVanishesBelowPointFour) {
  engine::Engine e;
  engine::Object* o = engine::CreateObject("Message");
  auto* label = engine::CreateObject("Label", &o->transform())->AddComponent<uikit::UILabel>();
  auto* m = o->AddComponent<MessageLabel>();
  m->label = label;
  m->Show("Not enough GP", {0, 200, 0}, true);
  EXPECT_EQ(label->text(), "Not enough GP");
  EXPECT_EQ(label->transform().localPosition(), glm::vec3(0, 200, 0));
  EXPECT_EQ(label->color(), glm::vec4(1.0f));
  // 1 - 0.008 n in float steps: 0.408 after 74 frames; the 75th lands a hair under 0.4 and drops to 0.
  int frames = 0;
  // The cap of 200 frames ends the loop if alpha never reaches 0, so the count check fails instead
  // of the test hanging.
  while (label->color().a > 0.0f && frames < 200) {
    e.Frame(1.0f / 60);
    ++frames;
    if (frames == 74) {
      EXPECT_NEAR(label->color().a, 0.408f, 1e-4f);
    }
  }
  EXPECT_EQ(frames, 75);
  m->Show("Not enough level", {0, 0, 0}, false);
  // 100 frames is longer than the 75 a fading message needs, so an alpha still at 1 shows that no
  // fading took place.
  e.RunFrames(100);
  EXPECT_EQ(label->color().a, 1.0f) << "a message without fading stays";
  m->Clear();
  EXPECT_EQ(label->text(), "");
  EXPECT_FALSE(m->isDim);
}

TEST(ColorHueTest, ShiftKeepsSaturationAndValueAndWrapsTheHue) {
  struct Case {
    glm::vec4 in;
    float delta;
    glm::vec3 out;
  };
  const Case cases[] = {
      {{0.35f, 0, 0, 1}, 1.0f / 6, {0.35f, 0.35f, 0}},    // red + 60 degrees = yellow
      {{0.35f, 0, 0, 0.5f}, 1.0f / 3, {0, 0.35f, 0}},     // green, alpha back to 1
      {{0, 0, 1, 1}, 1.0f / 3, {1, 0, 0}},                // blue (2/3) + 1/3 comes round to red
      {{0, 1, 0, 1}, -1.0f / 3, {1, 0, 0}},               // green - 1/3 = red
      {{0.5f, 0.5f, 0.5f, 1}, 0.25f, {0.5f, 0.5f, 0.5f}}, // grey has no hue to move
  };
  for (const Case& c : cases) {
    const glm::vec4 r = ColorHue::Shift(c.in, c.delta);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r[i], c.out[i], 1e-5f) << c.delta << " component " << i;
    EXPECT_EQ(r.a, 1.0f);
  }
  // Fourteen steps of 1/14 go once round the wheel.
  glm::vec4 c{0.35f, 0, 0, 1};
  for (int i = 0; i < 14; ++i) c = ColorHue::Shift(c, 1.0f / 14);
  // Each step starts from the previous result, so rounding errors add up over fourteen
  // conversions; the tolerance is therefore ten times wider than for a single shift.
  EXPECT_NEAR(c.r, 0.35f, 1e-4f);
  EXPECT_NEAR(c.g + c.b, 0.0f, 1e-4f);
}

} // namespace
