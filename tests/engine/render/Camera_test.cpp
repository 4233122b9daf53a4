/*
 * Checks the camera's conversions between world, viewport and screen points against each other,
 * against its matrices and against values worked out by hand, then its pixel size and the lists of
 * cameras. Five views, differing in projection, pose and viewport rect, each go through the three
 * parameterised tests. Screen and viewport points start at the bottom left, and their z is the
 * depth in front of the camera in world units. Each test holds an Engine before it creates
 * objects, and sizes come from the target set on the camera or else from Screen.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace engine {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// One pose for the shared tests. The angles are degrees, and rect is x, y, width and height as
// fractions of the target.
struct ViewCase {
  const char* name;
  bool orthographic;
  glm::vec3 position;
  glm::vec3 euler;
  glm::vec4 rect;
};

// Found by the test library through the type's namespace. Without it, failures would print the
// bytes of the struct instead of the name.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class CameraViews : public ::testing::TestWithParam<ViewCase> {
protected:
  Engine e;
  Camera* cam = nullptr;
  void SetUp() override {
    const ViewCase& c = GetParam();
    Object* o = CreateObject("cam");
    o->transform().SetPosition(c.position);
    o->transform().SetEulerAngles(c.euler);
    cam = o->AddComponent<Camera>();
    cam->SetOrthographic(c.orthographic);
    // Both the angle and the half-height are set for each view. The projection chosen above
    // decides which of them counts.
    cam->SetFieldOfView(40.0f);
    cam->SetOrthographicSize(12.0f);
    cam->SetRect(c.rect);
    // A fixed target makes the pixel numbers independent of the current screen size.
    cam->SetTargetSize(1600, 900);
  }
};

TEST_P(CameraViews, WorldScreenRoundTrip) {
  const glm::vec3 points[] = {{0, 0, 0}, {10, -3, 25}, {-7, 4, 60}, {30, 0, -5}};
  for (const glm::vec3& p : points) {
    const glm::vec3 s = cam->WorldToScreenPoint(p);
    if (s.z <= cam->nearClipPlane()) continue; // behind the camera: not on screen
    ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
    ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 1e-3f);
  }
  // And from the screen side, at several depths.
  for (const glm::vec3& s : {glm::vec3(0, 0, 5), glm::vec3(800, 450, 1), glm::vec3(1234, 77, 90)})
    ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 2e-2f);
}

TEST_P(CameraViews, AgreesWithItsMatrices) {
  // What the renderer will draw (projection x view) must put points where the conversions say they are.
  const glm::mat4 pv = cam->projectionMatrix() * cam->worldToCameraMatrix();
  // Viewport 0 to 1 maps to -1 to 1 after projection: 0.1 becomes -0.8 and 0.9 becomes 0.8. The
  // matrices cover the viewport only and know nothing of its place on the target.
  for (const glm::vec3& vp : {glm::vec3(0.5f, 0.5f, 10), glm::vec3(0.1f, 0.9f, 50), glm::vec3(1, 0, 3)}) {
    const glm::vec4 clip = pv * glm::vec4(cam->ViewportToWorldPoint(vp), 1.0f);
    // An orthographic projection leaves w at 1, a perspective one puts the depth there, so one
    // division serves both.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    EXPECT_NEAR(ndc.x, vp.x * 2 - 1, 1e-4f);
    EXPECT_NEAR(ndc.y, vp.y * 2 - 1, 1e-4f);
  }
  // Depth: near plane at -1, far plane at +1.
  for (const auto& [depth, want] : {std::pair{cam->nearClipPlane(), -1.0f}, std::pair{cam->farClipPlane(), 1.0f}}) {
    const glm::vec4 clip = pv * glm::vec4(cam->ViewportToWorldPoint({0.3f, 0.6f, depth}), 1.0f);
    EXPECT_NEAR(clip.z / clip.w, want, 1e-4f);
  }
}

TEST_P(CameraViews, ScreenPointToRayPassesThroughThePoint) {
  // In the perspective_viewport case the rect covers pixels 800 to 1600 by 225 to 675, so this
  // point lies outside it. The conversions must still agree there and not clamp.
  const glm::vec2 s(400, 700);
  const Ray ray = cam->ScreenPointToRay(s);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  EXPECT_GT(glm::dot(ray.direction, cam->transform().forward()), 0.0f);
  ExpectNear(ray.origin, cam->ScreenToWorldPoint({s, cam->nearClipPlane()}), 1e-4f);
  for (float depth : {5.0f, 40.0f}) {
    const glm::vec3 target = cam->ScreenToWorldPoint({s, depth});
    // The cross product with a unit vector has the length of the distance to the line, which is
    // why the direction's length is checked first.
    const glm::vec3 toTarget = target - ray.origin;
    // target lies on the ray: no distance from the line, in front of the origin
    EXPECT_NEAR(glm::length(glm::cross(toTarget, ray.direction)), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(toTarget, ray.direction), 0.0f);
  }
  // Orthographic rays are parallel, whichever pixel they start from.
  if (cam->orthographic()) ExpectNear(ray.direction, cam->transform().forward(), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Views, CameraViews,
    ::testing::Values(ViewCase{"perspective_straight", false, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
                      // The editor's system camera: at (0, 100, -100) looking down at 45 degrees.
                      ViewCase{"perspective_editor", false, {0, 100, -100}, {45, 0, 0}, {0, 0, 1, 1}},
                      ViewCase{"perspective_viewport", false, {3, 2, -20}, {10, -30, 5}, {0.5f, 0.25f, 0.5f, 0.5f}},
                      ViewCase{"ortho_closeup", true, {2, 0, -20}, {0, 0, 0}, {0, 0, 1, 1}},
                      ViewCase{"ortho_arcade", true, {5, 50, 5}, {90, 0, 0}, {0.1f, 0, 0.4f, 1}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Camera, KnownPoints) {
  Engine e;
  Camera* cam = CreateObject("cam")->AddComponent<Camera>();
  cam->SetTargetSize(1000, 500);
  cam->SetFieldOfView(90.0f);
  // Straight ahead is the centre; at depth 10 with a 90-degree view, y = 10 is the top edge (tan 45 = 1) and
  // x = 20 the right edge (aspect 2).
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {500, 250, 10}, 1e-3f);
  ExpectNear(cam->WorldToViewportPoint({0, 10, 10}), {0.5f, 1, 10}, 1e-4f);
  ExpectNear(cam->WorldToViewportPoint({20, 0, 10}), {1, 0.5f, 10}, 1e-4f);
  ExpectNear(cam->ScreenPointToRay({500, 250}).direction, {0, 0, 1}, 1e-6f);

  cam->SetOrthographic(true);
  cam->SetOrthographicSize(3.0f);
  // Half-height 3 and aspect 2: the viewport spans x -6..6 and y -3..3 at any depth.
  ExpectNear(cam->ViewportToWorldPoint({1, 1, 7}), {6, 3, 7}, 1e-4f);
  ExpectNear(cam->WorldToScreenPoint({-6, -3, 2}), {0, 0, 2}, 1e-3f);
  // The top-right pixel corner is viewport (1, 1), so the ray starts at x 6, y 3 like the point
  // above, but on the near plane.
  const Ray r = cam->ScreenPointToRay({1000, 500});
  ExpectNear(r.origin, {6, 3, cam->nearClipPlane()}, 1e-4f);
  ExpectNear(r.direction, {0, 0, 1}, 1e-6f);

  // The viewport rect takes its part of the target; the aspect follows it unless set.
  cam->SetRect({0.5f, 0, 0.5f, 1});
  // Half of 1000 pixels starts at 500 and is 500 wide. With a height of 500 the aspect becomes 1,
  // and the centre moves to 500 + 250 = 750.
  EXPECT_EQ(cam->pixelRect(), glm::vec4(500, 0, 500, 500));
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 1}), {750, 250, 1}, 1e-3f);
  cam->SetAspect(1.5f);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
  cam->SetRect({0.8f, -1, 0.5f, 3});
  // Clipped to the target: x 0.8 to 1, y 0 to 1.
  EXPECT_FLOAT_EQ(cam->rect().x, 0.8f);
  // 0.8 + 0.5 reaches 1.3 and is cut at 1, leaving 0.2. That is compared with a tolerance because
  // 1 - 0.8 isn't exact in floats.
  EXPECT_NEAR(cam->rect().z, 0.2f, 1e-6f);
  EXPECT_EQ(cam->rect().y, 0.0f);
  EXPECT_EQ(cam->rect().w, 1.0f);
}

TEST(Camera, PixelSizeComesFromTheScreenUnlessOverridden) {
  Engine e;
  Screen::SetSize(800, 600);
  Camera* cam = CreateObject("cam")->AddComponent<Camera>();
  EXPECT_EQ(cam->pixelWidth(), 800);
  EXPECT_EQ(cam->pixelHeight(), 600);
  // The size is changed after the camera was made, so a size stored at creation would fail here. A
  // target texture, set next, then takes precedence over the screen.
  Screen::SetSize(1024, 512);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f) << "follows a resize";
  cam->SetTargetTexture(std::make_shared<Texture>("capture", 300, 300));
  EXPECT_EQ(cam->pixelWidth(), 300);
}

TEST(Camera, AllCamerasByDepthAndTheMainOne) {
  Engine e;
  auto make = [](const char* name, float depth) {
    Camera* c = CreateObject(name)->AddComponent<Camera>();
    c->SetDepth(depth);
    return c;
  };
  Camera* ui = make("ui", 10);
  Camera* solar = make("solar", -1);
  Camera* planet = make("planet", 0);
  // The lowest depth of all: the camera would lead the list if disabled ones were not left out.
  Camera* off = make("off", -5);
  off->SetEnabled(false);
  planet->object().SetTag("MainCamera");
  solar->object().SetTag("MainCamera");

  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{solar, planet, ui}));
  EXPECT_EQ(Camera::main(), solar);
  solar->object().SetActive(false);
  EXPECT_EQ(Camera::main(), planet) << "an inactive camera is not the main one";
  Destroy(&planet->object());
  e.Frame(1.0f / 60);
  // No candidate is left: solar is inactive, planet is destroyed and ui has no tag.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui}));

  // Culling: the close-up camera draws only "PlanetView".
  const int planets = Layers::NameToLayer("Planets");
  const int planetView = Layers::NameToLayer("PlanetView");
  ui->SetCullingMask(Layers::GetMask({"PlanetView"}));
  EXPECT_TRUE(ui->DrawsLayer(planetView));
  EXPECT_FALSE(ui->DrawsLayer(planets));
  // Layer numbers outside the mask must answer false. Shifting a 32-bit value by 40 or by -1 is
  // undefined in C++, so they need a check before any shift.
  EXPECT_FALSE(ui->DrawsLayer(40));
  EXPECT_FALSE(ui->DrawsLayer(-1));
}

} // namespace
} // namespace engine
