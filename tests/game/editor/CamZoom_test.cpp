// The editor camera: the home view that fits the system, the refused (not clamped) zoom limits, the tilt limits,
// the pan clamp, the close-up camera's tilt and size bounds, and the home routine over simulated frames.
#include "engine/core/Time.h"
#include "support/EditorSceneFixture.h"

#include <cmath>

namespace game::test {
namespace {

TEST(CamZoomRules, HomeFieldOfViewFitsTheSystem) {
  struct Case {
    float radius, shift, fov;
  };
  // k = 50 x 0.7071 = 35.36; 2 atan(35.36 / 106.07) = 36.87
  for (const Case c : {Case{50, 0, 36.87f}, Case{48, 2, 36.87f}, Case{0, 0, 1.0f}, Case{100, 0, 90.0f},
                       Case{500, 0, CamZoom::kWidestHomeZoom}})
    EXPECT_NEAR(CamZoom::HomeFieldOfView(c.radius, c.shift), c.fov, 0.01f) << c.radius << " + " << c.shift;
}

using CamZoomTest = game::testing::EditorSceneFixture;

TEST_F(CamZoomTest, ConfigSolarCamRecordsTheHomeView) {
  engine::Camera& cam = *zoom->solarCam;
  EXPECT_NEAR(cam.fieldOfView(), CamZoom::HomeFieldOfView(solar->SolarRadius(), 0.0f), 1e-4f);
  EXPECT_FLOAT_EQ(zoom->targetZoom, cam.fieldOfView());
  EXPECT_FLOAT_EQ(zoom->maxCamAngle, zoom->targetZoom + 10.0f);
  EXPECT_NEAR(glm::distance(cam.transform().position(), glm::vec3(0, 100, -100)), 0.0f, 1e-3f);
  EXPECT_NEAR(cam.transform().localEulerAngles().x, 45.0f, 1e-3f);
  EXPECT_FLOAT_EQ(zoom->targetHeght, 100.0f);
  EXPECT_FALSE(zoom->homeZoomButton->activeSelf());
  EXPECT_GE(zoom->moveScale.x, 0.005f) << "never below 0.005";
  // A 40 degree view from 141 units sees about 2 x 141 x tan 20 x 16/9 = 183 units across 1280 pixels where the
  // bottom corners meet the TestPlane, more at the far top corner.
  cam.SetFieldOfView(40.0f);
  zoom->FindMoveScale();
  EXPECT_GT(zoom->moveScale.x, 0.1f);
  EXPECT_LT(zoom->moveScale.x, 0.4f);
}

TEST_F(CamZoomTest, ZoomChangesAreRefusedPastTheLimitsNotClamped) {
  engine::Camera& cam = *zoom->solarCam;
  // A home view of 36.87 degrees and a widest view of 46.87 make the numbers of the cases.
  zoom->targetZoom = 36.87f;
  zoom->maxCamAngle = 46.87f;
  struct Case {
    const char* what;
    float start, wheel, after;
  };
  for (const Case c :
       {Case{"a notch of 1 is ignored", 36.87f, 1.0f, 36.87f}, Case{"12 widens by 10 %", 36.87f, 12.0f, 40.557f},
        Case{"-12 narrows by 10 %", 36.87f, -12.0f, 33.183f},
        Case{"widening past the limit is refused", 45.0f, 12.0f, 45.0f},
        Case{"120 would double the view", 36.87f, 120.0f, 36.87f},
        Case{"-120 would remove the whole view", 36.87f, -120.0f, 36.87f},
        Case{"narrowing below 1 degree is refused", 1.05f, -12.0f, 1.05f}}) {
    cam.SetFieldOfView(c.start);
    driver.Wheel(c.wheel);
    EXPECT_NEAR(cam.fieldOfView(), c.after, 1e-3f) << c.what;
  }
  cam.SetFieldOfView(36.87f);
  zoom->ZoomPause(true);
  zoom->ChangeZoom(0.1f);
  EXPECT_FLOAT_EQ(cam.fieldOfView(), 36.87f) << "paused";
}

TEST_F(CamZoomTest, TiltStaysBetweenFlatAndStraightDown) {
  engine::Camera& cam = *zoom->solarCam;
  zoom->ChangeHeight(44.5f); // 45 + 44.5 = 89.5 > 89: refused
  EXPECT_NEAR(cam.transform().localEulerAngles().x, 45.0f, 1e-3f);
  zoom->ChangeHeight(40.0f);
  EXPECT_NEAR(cam.transform().localEulerAngles().x, 85.0f, 1e-3f);
  EXPECT_NEAR(glm::length(cam.transform().position()), 141.42f, 0.01f) << "turned about the rig";
  EXPECT_TRUE(zoom->homeZoomButton->activeSelf());
  zoom->ChangeHeight(-85.5f); // below 0: refused
  EXPECT_NEAR(cam.transform().localEulerAngles().x, 85.0f, 1e-3f);
  zoom->ChangeHeight(-84.0f);
  EXPECT_NEAR(cam.transform().localEulerAngles().x, 1.0f, 1e-3f);
}

TEST_F(CamZoomTest, PanningIsClampedAtTheMovingRange) {
  zoom->moveScale = {0.5f, 0.5f};
  struct Case {
    float dx, dy;
    glm::vec3 rig;
  };
  // The scene follows the finger: the rig moves against the drag.
  for (const Case c : {Case{-20, 10, {10, 0, -5}}, Case{-10000, 0, {120, 0, -5}}, Case{0, 10000, {120, 0, -120}},
                       Case{10000, -10000, {-120, 0, 120}}}) {
    zoom->ChangePosition(c.dx, c.dy);
    EXPECT_EQ(zoom->transform().localPosition(), c.rig) << c.dx << ", " << c.dy;
  }
  zoom->ZoomPause(true);
  zoom->ChangePosition(50, 50);
  EXPECT_EQ(zoom->transform().localPosition(), glm::vec3(-120, 0, 120)) << "paused";
}

TEST_F(CamZoomTest, DragPansOnlyWhileThePlanetMenuIsOpenAndNotOverUI) {
  HoldBodiesStill();
  const glm::vec3 start = zoom->transform().localPosition();
  auto drag = [&](glm::vec2 from, glm::vec2 to) { driver.Drag(from, to); };
  drag({900, 500}, {1000, 500});
  EXPECT_EQ(zoom->transform().localPosition(), start) << "the main menu does not pan";
  control->LoadPlanetMenu();
  drag({900, 500}, {1000, 500});
  const glm::vec3 moved = zoom->transform().localPosition();
  EXPECT_LT(moved.x, start.x) << "dragging right moves the rig left";
  const glm::vec2 back = driver.ScreenOf(*control->planetMenu->FindChild("SelectMenu/BottomLeft/BackButton"));
  drag(back, back + glm::vec2(30, 0));
  EXPECT_EQ(zoom->transform().localPosition(), moved) << "a drag starting on a button does not pan";
}

TEST_F(CamZoomTest, CloseUpTiltKeepsTheDistanceAndTheSizeStaysInBounds) {
  PlanetSystem* body = solar->mainPlanet();
  ASSERT_NE(body, nullptr);
  zoom->ZoomToPlanet(body);
  engine::Camera& close = *zoom->planetCam;
  EXPECT_TRUE(close.object().activeSelf());
  EXPECT_FALSE(zoom->solarCam->object().activeSelf());
  EXPECT_TRUE(zoom->isPaused());
  const float s = body->PlanetZoomSize();
  EXPECT_FLOAT_EQ(close.orthographicSize(), std::max(s, 3.0f));

  for (float delta : {30.0f, 40.0f, 30.0f, -50.0f, -30.0f}) {
    zoom->ChangePlanetCamHeight(delta);
    const float pitch = close.transform().localEulerAngles().x;
    EXPECT_GE(pitch, 0.0f);
    EXPECT_LE(pitch, 89.0f + 1e-3f);
    EXPECT_NEAR(glm::length(zoom->planetCamPositionShift), 20.0f, 1e-3f) << "distance kept after " << delta;
  }
  EXPECT_NEAR(close.transform().localEulerAngles().x, 20.0f, 1e-3f); // 30, 70, (refused), 20, (refused)

  for (float delta : {-100.0f, 100.0f, 0.5f}) {
    zoom->ChangePlanetCamZoom(delta);
    EXPECT_GE(close.orthographicSize(), s / 1.4f - 1e-5f);
    EXPECT_LE(close.orthographicSize(), std::max(s, 3.0f) + 1e-5f);
  }
  Frame();
  EXPECT_NEAR(glm::distance(close.transform().position(), body->transform().position() + zoom->planetCamPositionShift),
              0.0f, 1e-3f)
      << "the close-up camera follows the body";
  zoom->BackFromPlanetZoom();
  EXPECT_FALSE(close.object().activeSelf());
  EXPECT_TRUE(zoom->solarCam->object().activeSelf());
  EXPECT_FALSE(zoom->isPaused());
}

TEST_F(CamZoomTest, HomeRoutineFliesBackOverAboutOneSecondAndEndsExactly) {
  engine::Camera& cam = *zoom->solarCam;
  const float home = cam.fieldOfView();
  zoom->ChangeZoom(0.2f);
  zoom->ChangeHeight(20.0f);
  zoom->moveScale = {0.5f, 0.5f};
  zoom->ChangePosition(-40, 20);
  ASSERT_TRUE(zoom->homeZoomButton->activeSelf());
  driver.Tap(*zoom->homeZoomButton);
  EXPECT_FALSE(zoom->homeZoomButton->activeSelf());
  driver.Frames(20);
  const float halfway = glm::length(zoom->transform().localPosition());
  EXPECT_GT(halfway, 0.0f) << "still on its way after a third of a second";
  EXPECT_LT(halfway, glm::length(glm::vec3(20, 0, -10)));
  EXPECT_GT(std::abs(cam.fieldOfView() - home), 0.0f);
  driver.Frames(50);
  EXPECT_EQ(zoom->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(cam.fieldOfView(), zoom->targetZoom);
  EXPECT_EQ(cam.transform().localPosition(), zoom->targetPosition);
  EXPECT_NEAR(cam.transform().localEulerAngles().x, 45.0f, 1e-3f);
  EXPECT_FALSE(zoom->homeZoomButton->activeSelf());
}

} // namespace
} // namespace game::test
