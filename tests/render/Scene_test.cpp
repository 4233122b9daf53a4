// The renderer on small scenes: a star glows in its colours on a dark background, a planet is lit from the side
// of its light source, cameras keep to their layers and viewports, and the draw calls stay batched.
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "render/support/RenderFixture.h"

#include <algorithm>

namespace rendertest {
namespace {

// Builds a small scene in code for each test, draws it, and judges the picture by the mean colour
// or brightness of chosen patches of pixels. AddCamera and AddSphere create the objects with plain
// defaults, and a test then changes the layers, depth, viewport or material it is about before
// calling Draw. Cameras mostly stand at z = -6 and look at the origin, so +x is right in the
// picture, and patch rows count from the bottom. The camera's near-black solid background keeps
// unlit places well under the brightness limits.
engine::Camera* AddCamera(glm::vec3 position, glm::vec3 target, bool ortho = false) {
  engine::Object* o = engine::CreateObject("Camera");
  o->transform().SetPosition(position);
  o->transform().LookAt(target);
  auto* cam = o->AddComponent<engine::Camera>();
  cam->SetOrthographic(ortho);
  cam->SetFieldOfView(40.0f);
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor({0.01f, 0.012f, 0.035f, 1.0f});
  return cam;
}

// The mesh has a radius of 0.5, so scale is the sphere's diameter in world units. Each call makes
// a material of its own, so colouring one sphere leaves the others alone. The shader's name also
// names the object.
engine::MeshRenderer* AddSphere(const std::string& shader, glm::vec3 position, float scale) {
  engine::Object* o = engine::CreateObject(shader);
  o->transform().SetPosition(position);
  o->transform().SetLocalScale(scale);
  o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshGen::Sphere(0.5f, 32, 16));
  auto* r = o->AddComponent<engine::MeshRenderer>();
  auto m = std::make_shared<engine::Material>(shader);
  r->SetSharedMaterial(m);
  return r;
}

struct StarCase {
  const char* name;
  glm::vec4 color1, color2;
  // Used as the index into a glm::vec3 colour, so it must be 0, 1 or 2.
  int dominant; // 0 red, 1 green, 2 blue
};

class StarTest : public RenderTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarTest, CentreIsBrightInItsColoursOnADarkBackground) {
  const StarCase& c = GetParam();
  AddCamera({0, 0, -6}, {0, 0, 0});
  engine::MeshRenderer* star = AddSphere("Sun", {0, 0, 0}, 1.5f);
  engine::Material* m = star->material().get();
  m->SetTexture("_MainTex", engine::TextureLibrary::Shared().Get("StarSheet"));
  m->SetTextureScale("_MainTex", {0.25f, 0.25f});
  m->SetColor("_Color1", c.color1);
  m->SetColor("_Color2", c.color2);
  const engine::Image image = Draw(640, 360);
  Keep(image, std::string("star-") + c.name);
  // A 20 x 20 patch around the middle of the 640 x 360 picture, where the star's centre falls.
  const glm::vec3 centre = Mean(image, 310, 170, 20, 20);
  // Takes the strongest channel, so one limit serves the red, green and blue stars alike.
  EXPECT_GT(std::max({centre.r, centre.g, centre.b}), 0.75f) << "star centre too dark";
  for (int i = 0; i < 3; ++i) {
    // The dominant channel compared with itself plus 0.1 could not pass, so only the other two are
    // checked.
    if (i == c.dominant) continue;
    EXPECT_GT(centre[c.dominant], centre[i] + 0.1f) << "channel " << i << " of " << c.name;
  }
  // Corners: the background, dark apart from a few faint stars.
  for (auto [x, y] : {std::pair{0, 0}, {600, 0}, {0, 320}, {600, 320}})
    EXPECT_LT(Luma(Mean(image, x, y, 40, 40)), 0.08f) << "corner " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Colours, StarTest,
                         ::testing::Values(StarCase{"red", {1.0f, 0.25f, 0.1f, 1}, {0.6f, 0.05f, 0.0f, 1}, 0},
                                           StarCase{"blue", {0.3f, 0.5f, 1.0f, 1}, {0.05f, 0.1f, 0.6f, 1}, 2},
                                           StarCase{"green", {0.273f, 0.978f, 0.278f, 1}, {0.1f, 0.5f, 0.1f, 1}, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

struct LitCase {
  const char* shader;
  float sunX; // the light source left (-) or right (+) of the planet, as the camera sees it
};

class LitTest : public RenderTest, public ::testing::WithParamInterface<LitCase> {};

// The two halves of one picture are compared with each other, so the test depends little on how
// bright a shader is overall. Running a shader with the light on either side shows that the
// shading follows _Sun and is not fixed in the texture.
TEST_P(LitTest, PlanetIsBrighterOnTheSideOfItsLight) {
  const LitCase& c = GetParam();
  AddCamera({0, 0, -6}, {0, 0, 0});
  engine::MeshRenderer* planet = AddSphere(c.shader, {0, 0, 0}, 2.0f);
  engine::Material* m = planet->material().get();
  m->SetColor("_Color", {0.8f, 0.6f, 0.4f, 1});
  m->SetColor("_GroundColor", {0.5f, 0.4f, 0.3f, 1});
  // The texture's name is the shader's with "0" added, so GasPlanet uses "GasPlanet0".
  m->SetTexture("_MainTex", engine::TextureLibrary::Shared().Get(std::string(c.shader) + "0"));
  m->SetTexture("_TopMask", engine::TextureLibrary::Shared().Get("RockTopMask0"));
  m->SetVector("_Sun", {c.sunX, 0, 0, 0});
  const engine::Image image = Draw(640, 360);
  Keep(image, std::string("lit-") + c.shader + (c.sunX > 0 ? "-right" : "-left"));
  // The disc is about 2 / (2 tan 20° * 6) of the height: ~165 px across at 360 px.
  const float left = Luma(Mean(image, 320 - 60, 170, 30, 20));
  // The patches span x 260 to 290 and 350 to 380, mirrored about the centre at 320. The disc
  // reaches about 82 pixels to each side, from 238 to 402, so both lie on the planet.
  const float right = Luma(Mean(image, 320 + 30, 170, 30, 20));
  const float lit = c.sunX > 0 ? right : left, dark = c.sunX > 0 ? left : right;
  EXPECT_GT(lit, 0.15f);
  // With a dark side of 0.1 the lit side must exceed 0.22.
  EXPECT_GT(lit, dark * 2.0f + 0.02f) << "lit " << lit << " dark " << dark;
}

// The side is part of the name because GasPlanet and RockPlanet appear twice, and names within a
// suite must be unique.
INSTANTIATE_TEST_SUITE_P(Shaders, LitTest,
                         ::testing::Values(LitCase{"GasPlanet", 20}, LitCase{"GasPlanet", -20},
                                           LitCase{"RockPlanet", 20}, LitCase{"RockPlanet", -20},
                                           LitCase{"SubPlanet", 20}, LitCase{"Standard", -20}),
                         [](const auto& param) {
                           return std::string(param.param.shader) + (param.param.sunX > 0 ? "Right" : "Left");
                         });

using CameraTest = RenderTest;

TEST_F(CameraTest, CullingMaskAndViewportAreHonoured) {
  const int hidden = engine::Layers::NameToLayer("RenderTestHidden");
  engine::Camera* cam = AddCamera({0, 0, -6}, {0, 0, 0});
  // Every layer except the hidden one stays visible to this camera.
  cam->SetCullingMask(~engine::Layers::Bit(hidden));
  cam->SetRect({0.0f, 0.0f, 0.5f, 1.0f}); // the left half only
  engine::MeshRenderer* shown = AddSphere("Standard", {0, 0, 0}, 1.5f);
  shown->material()->SetColor("_Color", {1, 1, 1, 1});
  engine::MeshRenderer* other = AddSphere("Standard", {0, 1.2f, 0}, 1.0f);
  other->material()->SetColor("_Color", {1, 0, 0, 1});
  other->object().SetLayer(hidden);
  const engine::Image image = Draw(640, 360);
  Keep(image, "camera-mask");
  // The camera's viewport is 320 x 360 with its centre at (160, 180).
  EXPECT_GT(Luma(Mean(image, 150, 170, 20, 20)), 0.25f) << "the sphere is drawn in the viewport's centre";
  // At 6 units and 40 degrees a world unit is about 82 pixels, so the hidden sphere, from 0.7 to
  // 1.7 units up, would cover rows of about 238 to 320. This patch, rows 240 to 250, would then be
  // red.
  const glm::vec3 top = Mean(image, 150, 240, 20, 10);
  EXPECT_LT(top.r, 0.5f) << "the sphere on a hidden layer was drawn";
  // Outside the viewport nothing was cleared or drawn: the frame's black.
  EXPECT_LT(Luma(Mean(image, 400, 100, 200, 200)), 0.01f);
}

TEST_F(CameraTest, DepthOrderPutsTheLaterCameraOnTop) {
  engine::Camera* back = AddCamera({0, 0, -6}, {0, 0, 0});
  back->SetDepth(0);
  AddSphere("Standard", {0, 0, 0}, 1.0f)->material()->SetColor("_Color", {0, 0, 1, 1});
  const int layer = engine::Layers::NameToLayer("RenderTestFront");
  // Keeps the red sphere out of the back camera's view, so any red in the picture comes from the
  // front camera.
  back->SetCullingMask(~engine::Layers::Bit(layer));
  engine::Camera* front = AddCamera({0, 0, -6}, {0, 0, 0}, true);
  front->SetDepth(5);
  front->SetOrthographicSize(2.0f);
  // Clearing only depth keeps the blue picture already drawn, while the red sphere is no longer
  // tested against the blue one's depth. A solid colour here would wipe out the back camera's
  // work.
  front->SetClearFlags(engine::CameraClearFlags::Depth);
  front->SetCullingMask(engine::Layers::Bit(layer));
  // At z = 2 it is farther from both cameras than the blue sphere at 0, so only the order of the
  // cameras can put it in front.
  engine::MeshRenderer* red = AddSphere("Standard", {0, 0, 2}, 1.0f);
  red->material()->SetColor("_Color", {1, 0, 0, 1});
  red->object().SetLayer(layer);
  const engine::Image image = Draw(640, 360);
  Keep(image, "camera-depth");
  const glm::vec3 centre = Mean(image, 310, 170, 20, 20);
  EXPECT_GT(centre.r, centre.b + 0.2f) << "the later camera's red sphere is on top, though it lies behind the blue";
}

TEST_F(CameraTest, ManySpritesOfOneTextureAreOneDrawCall) {
  AddCamera({0, 0, -10}, {0, 0, 0});
  for (int i = 0; i < 200; ++i) {
    engine::Object* o = engine::CreateObject("Star");
    // A grid of 20 columns and 10 rows, half a unit apart: i = 45 is column 5, row 2, at (-2.5,
    // -1.5).
    o->transform().SetPosition({static_cast<float>(i % 20) * 0.5f - 5.0f, static_cast<float>(i / 20) * 0.5f - 2.5f, 0});
    auto* s = o->AddComponent<engine::SpriteRenderer>();
    s->SetSize({0.2f, 0.2f});
  }
  const engine::Image image = Draw(640, 360);
  Keep(image, "sprites");
  // The background stars (one call) and the sprites (one call).
  EXPECT_LE(renderer->stats().drawCalls, 3);
  // A low count of draw calls would also come from drawing nothing, so the picture's brightness is
  // checked too.
  EXPECT_GT(Luma(Mean(image, 0, 0, 640, 360)), 0.02f) << "the sprites were drawn";
}

TEST_F(CameraTest, CameraIntoATextureAndScreenIntoATexture) {
  // A camera that draws into a texture leaves the screen alone; the screen's read-back fills a texture's pixels.
  engine::Camera* offscreen = AddCamera({0, 0, -6}, {0, 0, 0});
  auto target = std::make_shared<engine::Texture>("Preview", 64, 64);
  // From here this camera's white sphere belongs in the 64 x 64 texture; on the screen it would
  // show as a bright centre.
  offscreen->SetTargetTexture(target);
  AddSphere("Standard", {0, 0, 0}, 2.0f)->material()->SetColor("_Color", {1, 1, 1, 1});
  engine::Camera* screen = AddCamera({0, 0, -6}, {0, 0, 0});
  screen->SetCullingMask(0); // draws nothing but its background
  const engine::Image image = Draw(320, 180);
  EXPECT_LT(Luma(Mean(image, 150, 80, 20, 20)), 0.1f) << "the texture camera drew on the screen";
  engine::Texture photo("Photo");
  // The rect is x, y, width and height. The texture was made without a size and takes 100 x 50
  // from the rect, which lies within the 320 x 180 screen.
  ASSERT_TRUE(renderer->ReadScreenIntoTexture(photo, {10, 20, 100, 50}));
  EXPECT_EQ(photo.width(), 100);
  EXPECT_EQ(photo.height(), 50);
  // Starts at (400, 400), beyond both sides of the screen, so the read must report failure.
  EXPECT_FALSE(renderer->ReadScreenIntoTexture(photo, {400, 400, 10, 10})) << "a rect outside the screen";
}

} // namespace
} // namespace rendertest
