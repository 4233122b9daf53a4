// The arcade's keyboard and game controller: each key thrusting towards its own direction, held keys repeating every
// 0.25 s, no thrust under a menu, the stick's dead zone and scaled thrust, the triggers pressing the charge
// buttons and Start working the option menu.
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/arcade/ArcadeKeys.h"
#include "game/arcade/CButton.h"
#include "game/arcade/GameCamControl.h"
#include "game/arcade/GameUIControl.h"
#include "game/arcade/PlayerControl.h"
#include "game/support/ArenaFixture.h"

namespace game::testing {
namespace {

using engine::KeyCode;

// Counts the calls a charge button makes by name.
class ChargeTarget : public engine::Behaviour {
public:
  ChargeTarget() {
    RegisterHandler("Pull", [this] { ++pulls; });
    RegisterHandler("Push", [this] { ++pushes; });
  }
  int pulls = 0, pushes = 0;
};

class ArcadeKeysTest : public ArenaFixture {
protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    cam = ArcadeCamera();

    SolarSystem* mine = System();
    Body(mine, PlanetType::sun, glm::vec3(0), 1.0f, 1000);
    StartArcade(mine);
    engine::Object* flight = engine::CreateObject("Player");
    body = flight->AddComponent<engine::Rigidbody>();
    player = flight->AddComponent<PlayerControl>();
    player->myCam = cam;
    player->ConfigTarget(mine);

    display = engine::CreateObject("Display")->AddComponent<GameUIControl>();
    display->optionMenu = engine::CreateObject("OptionMenu");
    display->optionMenu->SetActive(false);
    display->isGameStarted = true;
    target = engine::CreateObject("Target")->AddComponent<ChargeTarget>();
    display->pullButton = Button("Pull");
    display->pushButton = Button("Push");

    keys = engine::CreateObject("Keys")->AddComponent<ArcadeKeys>();
    keys->cam = cam;
    keys->control = player;
    keys->display = display;
  }

  CButton* Button(const std::string& function) {
    auto* b = engine::CreateObject(function + "Button")->AddComponent<CButton>();
    b->target = &target->object();
    b->functionName = function;
    return b;
  }

  void Still() {
    body->SetVelocity(glm::vec3(0.0f));
    player->transform().SetPosition(glm::vec3(0.0f));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }

  void Pad(const engine::GamepadState& state) {
    engine.input().FeedGamepad(state);
    engine.Frame(0.02f);
  }

  GameCamControl* cam = nullptr;
  engine::Rigidbody* body = nullptr;
  PlayerControl* player = nullptr;
  GameUIControl* display = nullptr;
  ChargeTarget* target = nullptr;
  ArcadeKeys* keys = nullptr;
};

TEST_F(ArcadeKeysTest, EachKeyThrustsTowardsItsDirectionAndRepeatsWhileHeld) {
  struct Case {
    KeyCode key;
    glm::vec3 velocity; // the system moves the way the key points; z is up the screen, x right
  };
  const Case cases[] = {
      {KeyCode::UpArrow, {0, 0, 1}},    {KeyCode::W, {0, 0, 1}},          {KeyCode::DownArrow, {0, 0, -1}},
      {KeyCode::S, {0, 0, -1}},         {KeyCode::LeftArrow, {-1, 0, 0}}, {KeyCode::A, {-1, 0, 0}},
      {KeyCode::RightArrow, {1, 0, 0}}, {KeyCode::D, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    Still();
    engine.input().FeedKeyDown(c.key);
    Frames(2); // the thrust of a frame's keys moves the body from the next physics step
    const glm::vec3 v = body->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << engine::KeyCodeName(c.key);
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4f) << engine::KeyCodeName(c.key);
    // Held: nothing more until 0.25 s have passed since the press, then one more tap's thrust.
    Frames(12);
    EXPECT_NEAR(glm::length(body->velocity() - v), 0.0f, 1e-4f) << engine::KeyCodeName(c.key);
    Frames(1);
    EXPECT_NEAR(glm::length(body->velocity()), 2.0f, 1e-3f) << engine::KeyCodeName(c.key);
    engine.input().FeedKeyUp(c.key);
    engine.Frame(0.02f);
  }

  // Two keys make one diagonal tap; opposite keys cancel.
  Still();
  engine.input().FeedKeyDown(KeyCode::W);
  engine.input().FeedKeyDown(KeyCode::D);
  Frames(2);
  EXPECT_NEAR(body->velocity().x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(body->velocity().z, std::sqrt(0.5f), 1e-4f);
  engine.input().FeedKeyUp(KeyCode::W);
  engine.input().FeedKeyUp(KeyCode::D);
  engine.Frame(0.02f);
  Still();
  engine.input().FeedKeyDown(KeyCode::LeftArrow);
  engine.input().FeedKeyDown(KeyCode::RightArrow);
  Frames(2);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
}

TEST_F(ArcadeKeysTest, AKeyPressedAndReleasedWithinOneFrameStillThrusts) {
  // Regression: the press was judged by the key's state at the frame's end, and a quick tap was lost.
  for (KeyCode key : {KeyCode::UpArrow, KeyCode::D}) {
    Still();
    engine.input().FeedKeyDown(key);
    engine.input().FeedKeyUp(key);
    Frames(2);
    EXPECT_NEAR(glm::length(body->velocity()), 1.0f, 1e-4f) << engine::KeyCodeName(key);
    Frames(20); // released: no repeat
    EXPECT_NEAR(glm::length(body->velocity()), 1.0f, 1e-3f) << engine::KeyCodeName(key);
  }
}

TEST_F(ArcadeKeysTest, NoThrustWhileTheOptionMenuIsShown) {
  display->optionMenu->SetActive(true);
  engine.input().FeedKeyDown(KeyCode::W);
  Pad({.connected = true, .leftStick = {1.0f, 0.0f}});
  Frames(1);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  display->optionMenu->SetActive(false);
  engine.input().FeedKeyUp(KeyCode::W);
  Pad({});
  engine.input().FeedKeyDown(KeyCode::W);
  Frames(2);
  EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f) << "the menu closed, keys thrust again";
}

TEST_F(ArcadeKeysTest, TheStickThrustsOutsideItsDeadZoneScaledByItsReach) {
  struct Case {
    glm::vec2 stick;
    glm::vec3 velocity;
  };
  const Case cases[] = {
      {{0.2f, 0.0f}, {0, 0, 0}},        {{0.0f, -0.25f}, {0, 0, 0}}, // inside the dead zone
      {{1.0f, 0.0f}, {1, 0, 0}},        {{0.0f, 1.0f}, {0, 0, 1}},   // at the rim: a whole tap, like the keys
      {{0.0f, -0.625f}, {0, 0, -0.5f}}, {{3.0f, 0.0f}, {1, 0, 0}},   // half way out; past the rim clamps
  };
  for (const Case& c : cases) {
    Pad({});
    Still();
    Pad({.connected = true, .leftStick = c.stick});
    Frames(1);
    EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-4f) << c.stick.x << "," << c.stick.y;
    EXPECT_NEAR(body->velocity().z, c.velocity.z, 1e-4f) << c.stick.x << "," << c.stick.y;
  }
  // A stick of a controller that is not attached is ignored.
  Pad({});
  Still();
  Pad({.connected = false, .leftStick = {1.0f, 0.0f}});
  Frames(1);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
}

TEST_F(ArcadeKeysTest, TriggersAndShouldersPressOnlyAFullChargeButton) {
  Pad({.connected = true, .leftTrigger = 1.0f}); // the pull button is not full yet
  EXPECT_EQ(target->pulls, 0);
  Pad({.connected = true});
  display->pullButton->isFull = true;
  display->pushButton->isFull = true;
  Pad({.connected = true, .leftTrigger = 0.4f}); // not pulled far enough
  EXPECT_EQ(target->pulls, 0);
  Pad({.connected = true, .leftTrigger = 0.9f});
  EXPECT_EQ(target->pulls, 1);
  EXPECT_FALSE(display->pullButton->isFull) << "the charge is spent";
  display->pullButton->isFull = true;
  Pad({.connected = true, .leftTrigger = 1.0f}); // still held: no second press
  EXPECT_EQ(target->pulls, 1);
  Pad({.connected = true, .rightShoulder = true});
  EXPECT_EQ(target->pushes, 1);
  Pad({.connected = true});
  Pad({.connected = true, .leftShoulder = true});
  EXPECT_EQ(target->pulls, 2);
  EXPECT_EQ(target->pushes, 1);
}

TEST_F(ArcadeKeysTest, StartTogglesTheOptionMenu) {
  Pad({.connected = true, .start = true});
  EXPECT_TRUE(display->optionMenu->activeSelf());
  Pad({.connected = true, .start = true}); // held: no second toggle
  EXPECT_TRUE(display->optionMenu->activeSelf());
  Pad({.connected = true});
  Pad({.connected = true, .start = true});
  EXPECT_FALSE(display->optionMenu->activeSelf());
  display->isGameStarted = false; // as Escape: nothing before the arcade has started
  Pad({.connected = true});
  Pad({.connected = true, .start = true});
  EXPECT_FALSE(display->optionMenu->activeSelf());
}

} // namespace
} // namespace game::testing
