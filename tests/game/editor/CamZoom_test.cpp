// The editor camera: the home view that fits the system, the refused (not clamped) zoom limits, the tilt limits,
// the pan clamp, the close-up camera's tilt and size bounds, and the home routine over simulated frames.
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "game/bodies/AsteroidAreaRotate.h"
#include "game/bodies/PlanetCreator.h"
#include "game/model/PlanetLevel.h"
#include "support/EditorSceneFixture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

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

// The home view beside the menu column: without a column it is the plain fit; with one the camera moves left by
// the column's share of the view's half-width at the home distance, and widens only when the system's width would
// not fit the free part (its half-width in view units is radius / (141.42 x tan(fov/2) x aspect)).
TEST(CamZoomHome, TheHomeViewSitsInThePartTheMenuColumnLeavesFree) {
  struct Case {
    const char* what;
    float fov, radius, aspect, freeLeft;
    float expectFov; // negative: the given view is kept
  };
  const Case cases[] = {
      {"no column: the plain fit", 40.0f, 30.0f, 16.0f / 9.0f, 0.0f, -1.0f},
      // tan 20 = 0.364; half = 30 / (141.42 x 0.364 x 1.778) = 0.328, well inside 0.81 x 0.96.
      {"a small system fits beside the column", 40.0f, 30.0f, 16.0f / 9.0f, 0.19f, -1.0f},
      // tan 20 x 1.778 = 0.647; half = 100 / (141.42 x 0.647) = 1.093 > 0.81 x 0.96 = 0.778: tan 20 x 1.093 / 0.778
      // = 0.511, a view of 2 atan 0.511 = 54.18 degrees.
      {"a wide system widens the view", 40.0f, 100.0f, 16.0f / 9.0f, 0.19f, 54.18f},
      {"a column past half the screen counts as half", 40.0f, 30.0f, 16.0f / 9.0f, 0.8f, -1.0f},
  };
  for (const Case& c : cases) {
    const CamZoom::HomeFrame f = CamZoom::FrameBesideMenu(c.fov, c.radius, c.aspect, c.freeLeft);
    EXPECT_NEAR(f.fieldOfView, c.expectFov < 0.0f ? c.fov : c.expectFov, 0.05f) << c.what;
    const float t = std::tan(glm::radians(f.fieldOfView * 0.5f));
    const float share = std::min(c.freeLeft, 0.5f);
    EXPECT_NEAR(f.sideShift, share * CamZoom::kHomeDistance * t * c.aspect, 1e-3f) << c.what;
    // The system's extremes, in view units after the shift, lie inside the free part.
    const float half = c.radius / (CamZoom::kHomeDistance * t * c.aspect);
    const float centre = share; // the shift moves the system's centre from 0 to the free part's middle
    EXPECT_GE(centre - half, -1.0f + 2.0f * share - 1e-3f) << c.what;
    EXPECT_LE(centre + half, 1.0f + 1e-3f) << c.what;
  }
}

// Look Inside never makes a body smaller than the system view showed it: the close-up's size on entering is the
// one that shows the body's radius at its system-view pixels, within [frame / 1.4, max(frame, 3)].
TEST(CamZoomHome, TheCloseUpShowsABodyAtLeastAsLargeAsTheSystemView) {
  struct Case {
    const char* what;
    float frame, radius, height, shown, size;
  };
  const Case cases[] = {
      // 0.25 x 720 / 2 / 37 = 2.43: the starter's 75 pixels across stay 75 (it went to 3, about 60).
      {"a small body keeps its size", 1.0f, 0.25f, 720.0f, 37.0f, 2.432f},
      {"no measure: the plain size", 1.0f, 0.25f, 720.0f, 0.0f, 3.0f},
      {"a body the system view showed tiny: the plain size", 1.0f, 0.25f, 720.0f, 2.0f, 3.0f},
      {"a body the system view showed huge: no closer than frame / 1.4", 1.0f, 0.25f, 720.0f, 500.0f, 0.714f},
      {"a large body's frame above 3 is the most", 6.0f, 2.0f, 1080.0f, 20.0f, 6.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CamZoom::CloseUpSize(c.frame, c.radius, c.height, c.shown), c.size, 1e-3f) << c.what;
}

using CamZoomTest = game::testing::EditorSceneFixture;

TEST_F(CamZoomTest, ConfigSolarCamRecordsTheHomeView) {
  engine::Camera& cam = *zoom->solarCam;
  const CamZoom::HomeFrame frame =
      CamZoom::FrameBesideMenu(CamZoom::HomeFieldOfView(solar->SolarRadius(), 0.0f), solar->SolarRadius(), cam.aspect(),
                               zoom->MenuColumnShare());
  EXPECT_GT(zoom->MenuColumnShare(), 0.1f) << "the main menu's column";
  EXPECT_NEAR(cam.fieldOfView(), frame.fieldOfView, 1e-4f);
  EXPECT_FLOAT_EQ(zoom->targetZoom, cam.fieldOfView());
  EXPECT_FLOAT_EQ(zoom->maxCamAngle, zoom->targetZoom + 10.0f);
  EXPECT_GT(frame.sideShift, 0.0f);
  EXPECT_NEAR(glm::distance(cam.transform().position(), glm::vec3(-frame.sideShift, 100, -100)), 0.0f, 1e-3f);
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

TEST_F(CamZoomTest, AFarZoomDrawsTheBeltsWithFewerLargerPiecesAndACloseOneWithAll) {
  SolarSystem* s = UseSystem({1, 2, 2});
  zoom->mySolar = s;
  s->CreateNewAsteroid(1, 40000)->growing = 1; // 400 pieces
  s->RedarwAsteroid();
  engine::Camera& cam = *zoom->solarCam;
  // The player's zoom (the view then stays where the player put it), allowed as wide as the camera goes.
  auto zoomTo = [&](float fieldOfView) {
    zoom->maxCamAngle = 179.0f;
    zoom->ChangeZoom(fieldOfView / cam.fieldOfView() - 1.0f);
    Frame();
    ASSERT_NEAR(cam.fieldOfView(), fieldOfView, 1e-3f);
  };
  zoomTo(2.0f); // close: every piece is well over a pixel
  ASSERT_EQ(s->asteroidAllZone.size(), 1u);
  AsteroidAreaRotate& zone = *s->asteroidAllZone[0];
  ASSERT_TRUE(zone.referenceMesh && zone.referenceMesh->sharedMesh());
  // A piece's width across in world units, drawn with all the pieces (as the belt is now).
  ASSERT_EQ(zone.pieceCap, AsteroidAreaRotate::kMaxDrawnPieces);
  const glm::vec3 e = zone.referenceMesh->sharedMesh()->bounds().extents;
  const float size = 2.0f * std::max({e.x, e.y, e.z}) * zone.referenceMesh->transform().lossyScale().x;
  const float distance = glm::distance(cam.transform().position(), s->transform().position());
  // The view at which a piece covers `pixels` pixels at the system's centre: the view's height there is
  // 2 distance tan(fov / 2) world units over pixelHeight pixels.
  auto viewFor = [&](float pixels) {
    return 2.0f * glm::degrees(std::atan(size * static_cast<float>(cam.pixelHeight()) / (2.0f * distance * pixels)));
  };
  // In order: each view starts from where the one before left the belt.
  struct Case {
    float pixels;
    int cap;
    const char* what;
  };
  constexpr int kFew = AsteroidAreaRotate::kFewDrawnPieces, kAll = AsteroidAreaRotate::kMaxDrawnPieces;
  for (const Case c : {Case{1.1f, kAll, "just past a pixel: every piece"}, Case{0.8f, kFew, "far: a quarter"},
                       Case{1.1f, kFew, "a little past a pixel again: kept as it is (no redraw at the line)"},
                       Case{1.4f, kAll, "closer: every piece again"}, Case{0.95f, kFew, "under a pixel: a quarter"}}) {
    zoomTo(viewFor(c.pixels));
    EXPECT_EQ(zone.pieceCap, c.cap) << c.what;
    EXPECT_EQ(zone.drawnPieces(), c.cap) << c.what;
  }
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
  // Within the wheel's bounds; no wider than shows the body as large as the system view did (see below).
  EXPECT_LE(close.orthographicSize(), std::max(s, 3.0f));
  EXPECT_GE(close.orthographicSize(), s / 1.4f);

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

TEST_F(CamZoomTest, OneWheelNotchIsATenPercentStepInAndOutAtAnySystemsHomeView) {
  // Regression: a notch was reported as 120 units, a doubling out and a refused step in.
  const float notch = engine::Input::kWheelUnitsPerNotch;
  struct Case {
    const char* system;
    std::vector<int> bodies; // per orbit, as UseSystem takes them
  };
  for (const Case& c : {Case{"the starter's", {}}, Case{"a 10-orbit system's", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}}}) {
    if (!c.bodies.empty()) {
      UseSystem(c.bodies);
      zoom->ConfigSolarCam(0.0f);
    }
    engine::Camera& cam = *zoom->solarCam;
    const float home = zoom->targetZoom;
    ASSERT_NEAR(cam.fieldOfView(), home, 1e-4f) << c.system;
    struct Step {
      float notches, factor;
    };
    // away from the player widens by 10 %, toward narrows by 10 %; a touchpad's quarter notch moves 2.5 %, and a
    // twentieth of a notch (0.6 units) is below the wheel's threshold of 1
    for (const Step st : {Step{1.0f, 1.1f}, Step{-1.0f, 0.9f}, Step{0.25f, 1.025f}, Step{0.05f, 1.0f}}) {
      cam.SetFieldOfView(home);
      driver.Wheel(st.notches * notch);
      EXPECT_NEAR(cam.fieldOfView(), home * st.factor, 1e-3f) << c.system << " home view, " << st.notches << " notch";
    }
    // Notch after notch in: each takes 10 % off until the next would pass 1 degree, which is refused.
    cam.SetFieldOfView(home);
    float expected = home;
    for (int i = 0; i < 12; ++i) {
      driver.Wheel(-notch);
      if (expected * 0.9f >= 1.0f) expected *= 0.9f;
    }
    EXPECT_NEAR(cam.fieldOfView(), expected, 1e-3f) << c.system;
    if (!c.bodies.empty()) {
      EXPECT_LT(expected, home * 0.5f) << c.system << ": the wheel reaches well inside";
    }
  }
}

TEST_F(CamZoomTest, TheHomeViewFollowsTheSystemAsItGrows) {
  engine::Camera& cam = *zoom->solarCam;
  const float starter = zoom->targetZoom;
  // The system grows to ten orbits in one sitting, the camera resting on the home view.
  SolarCreator* creator = SolarCreator::share();
  for (int k = 1; k < 10; ++k) {
    creator->AddOrbit(*solar);
    creator->AddSimpleRockPlanet(*solar, k);
  }
  solar->ReconfigOrbitPlant();
  driver.Frames(60);
  const float fitted = CamZoom::HomeFieldOfView(solar->SolarRadius(), 0.0f);
  EXPECT_GT(fitted, starter + 10.0f) << "wider than the starter's widest view";
  EXPECT_FLOAT_EQ(zoom->targetZoom, fitted);
  EXPECT_FLOAT_EQ(zoom->maxCamAngle, fitted + 10.0f);
  EXPECT_NEAR(cam.fieldOfView(), fitted, 1e-3f) << "the resting camera glided to the new home view";
  EXPECT_FALSE(zoom->homeZoomButton->activeSelf());
  const PlanetSystem* outer = solar->Orbits.back()->planetsDetail.front().get();
  const glm::vec3 seen = cam.WorldToScreenPoint(outer->transform().position());
  EXPECT_TRUE(seen.x >= 0 && seen.x <= 1280 && seen.y >= 0 && seen.y <= 720) << "the outermost planet is on screen";

  // Once the player zoomed, growth leaves the view alone; "Home View" flies to the new home view.
  driver.Wheel(-engine::Input::kWheelUnitsPerNotch);
  const float chosen = cam.fieldOfView();
  creator->AddOrbit(*solar);
  creator->AddSimpleRockPlanet(*solar, 10);
  solar->ReconfigOrbitPlant();
  driver.Frames(10);
  EXPECT_FLOAT_EQ(cam.fieldOfView(), chosen);
  EXPECT_GT(zoom->targetZoom, fitted);
  ASSERT_TRUE(zoom->homeZoomButton->activeSelf());
  driver.Tap(*zoom->homeZoomButton);
  driver.Frames(70);
  EXPECT_FLOAT_EQ(cam.fieldOfView(), zoom->targetZoom);
  EXPECT_NEAR(zoom->targetZoom, CamZoom::HomeFieldOfView(solar->SolarRadius(), 0.0f), 1e-4f);

  // A body gone from the outermost orbit leaves it narrower: the home view and its limit follow.
  const float before = solar->SolarRadius();
  solar->DestroyPlanet(solar->Orbits.back()->planetsDetail.front().get());
  solar->ReconfigOrbitPlant();
  ASSERT_LT(solar->SolarRadius(), before);
  driver.Frames(60);
  EXPECT_NEAR(zoom->targetZoom, CamZoom::HomeFieldOfView(solar->SolarRadius(), 0.0f), 1e-4f);
  EXPECT_NEAR(cam.fieldOfView(), zoom->targetZoom, 1e-3f);
}

TEST_F(CamZoomTest, TheCloseUpFramesAStarWholeAndFollowsItsGrowth) {
  PlanetSystem* forming = solar->mainPlanet();
  PlanetSystem* star = solar->AddSun(PlanetCreator::CreateSunDetail(1, 1.0f), 0);
  ASSERT_NE(star, nullptr);
  solar->DestroyPlanet(forming);
  solar->ReconfigOrbitPlant();
  Frame();
  zoom->ZoomToPlanet(star);
  engine::Camera& close = *zoom->planetCam;
  // A star's image is twice its size across: a bare star is framed at 2.5 x its size.
  const float small = star->PlanetZoomSize();
  EXPECT_FLOAT_EQ(CamZoom::CloseUpFrame(*star), 2.5f * small);
  EXPECT_LE(close.orthographicSize(), std::max(2.5f * small, 3.0f));
  EXPECT_GE(close.orthographicSize(), 2.5f * small / 1.4f);

  // The player zooms in a little, then the star grows to level 39 while in focus.
  zoom->ChangePlanetCamZoom(-0.5f);
  const float share = close.orthographicSize() / std::max(2.5f * small, 3.0f);
  const float big = PlanetLevel::GetSize(PlanetType::sun, 39);
  ASSERT_GT(big, small);
  star->UpgradePlanet(big);
  Frame();
  const float frame = CamZoom::CloseUpFrame(*star);
  EXPECT_NEAR(close.orthographicSize(), std::max(frame * share, frame / 1.4f), 1e-3f)
      << "re-framed, keeping the player's zoom within the new bounds";
  EXPECT_GE(close.orthographicSize(), frame / 1.4f);
  // The star's image (2 x size across) stays inside the view's height (2 x the orthographic size).
  EXPECT_LT(2.0f * big, 2.0f * close.orthographicSize());
  // The wheel's bounds follow the new frame too.
  zoom->ChangePlanetCamZoom(100.0f);
  EXPECT_FLOAT_EQ(close.orthographicSize(), frame);
  // A moon adds its room to the star's: (4.8 + 1) + 1.5 x 4.8.
  star->AddNewSubPlanet(1.0f);
  EXPECT_FLOAT_EQ(CamZoom::CloseUpFrame(*star), star->PlanetZoomSize() + 1.5f * big);
  EXPECT_FLOAT_EQ(star->PlanetZoomSize(), big + 1.0f);
}

} // namespace
} // namespace game::test

namespace {
using CamZoomCloseUpTest = game::testing::EditorSceneFixture;

// Regression: Look Inside showed the starter (about 75 pixels across at home) at about 40 pixels, since the
// close-up's smallest width of 3 units is wider than the system view's framing of a small body.
TEST_F(CamZoomCloseUpTest, LookInsideShowsTheStarterAtLeastAsLargeAsTheHomeView) {
  game::PlanetSystem* body = solar->mainPlanet();
  ASSERT_TRUE(body && body->info);
  const float r = body->info->size * 0.5f;
  const auto radiusOn = [&](const engine::Camera& cam) {
    const glm::vec3 c = body->transform().position();
    return glm::distance(glm::vec2(cam.WorldToScreenPoint(c)),
                         glm::vec2(cam.WorldToScreenPoint(c + cam.transform().right() * r)));
  };
  const float home = radiusOn(*zoom->solarCam);
  ASSERT_GT(home, 1.0f);
  zoom->ZoomToPlanet(body);
  const float close = radiusOn(*zoom->planetCam);
  EXPECT_GE(close, home * 0.99f) << "home " << home << " px, close-up " << close << " px";
}
} // namespace
