// The arcade's camera and input: zoom steps within the limits, the camera following the player's system, taps that
// thrust (and taps on the display's controls that do not), pinch and wheel zoom.
#include "engine/core/Layers.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/arcade/GameCamControl.h"
#include "game/arcade/GameTouchManager.h"
#include "game/arcade/PlayerControl.h"
#include "game/support/ArenaFixture.h"
#include "support/SceneDriver.h"

namespace game::testing {
namespace {

class CamTouchTest : public ArenaFixture {
protected:
  void SetUp() override {
    ArenaFixture::SetUp();
    cam = ArcadeCamera();

    // The display's camera, far above the world, seeing only the UI layer.
    engine::Object* uiObject = engine::CreateObject("UICam");
    uiObject->transform().SetPosition(glm::vec3(0, 1000, 0));
    uiCam = uiObject->AddComponent<engine::Camera>();
    uiCam->SetOrthographic(true);
    uiCam->SetOrthographicSize(300);
    uiCam->SetTargetSize(800, 600);
    uiCam->SetCullingMask(engine::Layers::Bit(engine::Layers::kUI));
    touch = engine::CreateObject("Touch")->AddComponent<GameTouchManager>();
    touch->uiCam = uiCam;
    touch->cam = cam;
  }

  void Tap(glm::vec2 screen) { testsupport::SceneDriver(engine).TapScreen(screen); }

  GameCamControl* cam = nullptr;
  engine::Camera* uiCam = nullptr;
  GameTouchManager* touch = nullptr;
};

TEST_F(CamTouchTest, ZoomStepsStopAtTheLimits) {
  struct Case {
    float delta, zoom; // from 5, within [2, 10]
  };
  const Case cases[] = {
      {0.02f, 5.1f}, {-0.02f, 4.9f}, {1.5f, 10.0f}, // 12.5 stops exactly at the largest view
      {1.0f, 10.0f}, {-0.9f, 2.0f},                 // 0.5 stops at the smallest
  };
  for (const Case& c : cases) {
    cam->ConfigCam(nullptr, 10.0f, 2.0f, 5.0f);
    cam->ChangeZoom(c.delta);
    EXPECT_FLOAT_EQ(cam->currentZoom, c.zoom) << c.delta;
    EXPECT_FLOAT_EQ(cam->cam->orthographicSize(), c.zoom);
  }
  cam->ConfigCam(nullptr, 10.0f, 2.0f, 5.0f);
  cam->cam->SetOrthographicSize(7.0f);
  cam->ChangeZoom(0.0f); // leaves the camera alone
  EXPECT_FLOAT_EQ(cam->cam->orthographicSize(), 7.0f);
  EXPECT_FLOAT_EQ(cam->currentZoom, 5.0f);
}

TEST_F(CamTouchTest, CameraFollowsAtItsOwnHeight) {
  engine::Object* target = engine::CreateObject("Target");
  target->transform().SetPosition(glm::vec3(3, -2, 4));
  cam->ConfigCam(&target->transform(), 10.0f, 2.0f, 5.0f);
  engine.Frame(0.02f);
  EXPECT_EQ(cam->transform().position(), glm::vec3(3, 50, 4));
}

TEST_F(CamTouchTest, WheelZoomsOnlyBeyondOneUnit) {
  struct Case {
    float dy, zoom; // from 5
  };
  const Case cases[] = {{1.0f, 5.0f}, {-1.0f, 5.0f}, {0.5f, 5.0f}, {2.0f, 5.1f}, {-2.0f, 4.9f}, {300.0f, 10.0f}};
  for (const Case& c : cases) {
    cam->ConfigCam(nullptr, 10.0f, 2.0f, 5.0f);
    engine.input().FeedWheel(glm::vec2(0.0f, c.dy));
    engine.Frame(0.02f);
    EXPECT_FLOAT_EQ(cam->currentZoom, c.zoom) << c.dy; // 2 enlarges by 2 %
  }
}

TEST_F(CamTouchTest, OneWheelNotchZoomsTheArcadeTwelvePercentEitherWay) {
  // A notch is 12 wheel units, as the host reports it (it was 120: a whole doubling of the view a notch).
  for (const auto& [notches, zoom] : {std::pair{1.0f, 5.6f}, {-1.0f, 4.4f}, {0.5f, 5.3f}}) {
    cam->ConfigCam(nullptr, 10.0f, 2.0f, 5.0f);
    engine.input().FeedWheel(glm::vec2(0.0f, notches * engine::Input::kWheelUnitsPerNotch));
    engine.Frame(0.02f);
    EXPECT_NEAR(cam->currentZoom, zoom, 1e-4f) << notches << " notch"; // 5 x (1 + 12 x notches / 100)
  }
}

TEST_F(CamTouchTest, TwoFingersPinchZoomOneDoesNot) {
  engine.input().FeedTouchBegan(0, {300, 300});
  engine.input().FeedTouchBegan(1, {500, 300});
  engine.Frame(0.02f);
  engine.input().FeedTouchMoved(0, {200, 300});
  engine.input().FeedTouchMoved(1, {600, 300}); // twice as far apart: (2 - 1) / 3
  engine.Frame(0.02f);
  EXPECT_NEAR(cam->currentZoom, 5.0f * 4.0f / 3.0f, 1e-4f);
  engine.input().FeedTouchEnded(1, {600, 300});
  engine.Frame(0.02f);
  const float zoom = cam->currentZoom;
  engine.input().FeedTouchMoved(0, {100, 300});
  engine.Frame(0.02f);
  EXPECT_FLOAT_EQ(cam->currentZoom, zoom);
}

TEST_F(CamTouchTest, ATapThrustsUnlessItIsOnAControl) {
  SolarSystem* mine = System();
  Body(mine, PlanetType::sun, glm::vec3(0), 1.0f, 1000);
  StartArcade(mine);
  engine::Object* flight = engine::CreateObject("Player");
  auto* body = flight->AddComponent<engine::Rigidbody>();
  auto* player = flight->AddComponent<PlayerControl>();
  player->myCam = cam;
  player->ConfigTarget(mine);
  touch->control = player;

  // A button over the left half of the display, and a world body that the display's ray passes on the right.
  engine::Object* button = engine::CreateObject("Button");
  button->SetLayer(engine::Layers::kUI);
  button->transform().SetPosition(glm::vec3(-200, 1000, 10));
  button->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(400, 600, 1));
  engine::Object* world = engine::CreateObject("WorldThing");
  world->transform().SetPosition(glm::vec3(200, 1000, 20));
  world->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(400, 600, 1));

  Tap({200, 300}); // on the button
  engine.Frame(0.02f);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(touch->doHitAnyUI({200, 300}));

  Tap({600, 300}); // right of the system, off the display's controls
  engine.Frame(0.02f);
  EXPECT_NEAR(body->velocity().x, -1.0f, 1e-4f) << "pushed away from the tap";
  EXPECT_NEAR(body->velocity().z, 0.0f, 1e-4f);
  EXPECT_FALSE(touch->doHitAnyUI({600, 300}));
  EXPECT_NEAR(touch->touchedRay.origin.x, 200.0f, 1e-3f);
}

} // namespace
} // namespace game::testing
