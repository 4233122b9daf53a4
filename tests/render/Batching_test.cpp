// How the renderer keeps the draw calls and the work per frame down without changing the picture: copies of one mesh
// drawn in one call look as each drawn alone, far bodies take their coarser sphere, the background's stars come
// from a picture made once, and a belt seen against its star shows bright grains.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "render/support/RenderFixture.h"

#include <cmath>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>
#include <vector>

namespace rendertest {
namespace {

engine::Camera* AddCamera(glm::vec3 position, glm::vec3 target, glm::vec4 background) {
  engine::Object* o = engine::CreateObject("Camera");
  o->transform().SetPosition(position);
  o->transform().LookAt(target);
  auto* cam = o->AddComponent<engine::Camera>();
  cam->SetFieldOfView(40.0f);
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(background);
  return cam;
}

engine::MeshRenderer* Put(const std::shared_ptr<engine::Mesh>& mesh, const std::string& shader, glm::vec3 at,
                          glm::vec3 scale, glm::vec3 euler = glm::vec3(0.0f)) {
  engine::Object* o = engine::CreateObject(shader);
  o->transform().SetPosition(at);
  o->transform().SetLocalScale(scale);
  o->transform().SetEulerAngles(euler);
  o->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  auto* r = o->AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterial(std::make_shared<engine::Material>(shader));
  return r;
}

// Pixels whose channels differ by more than `tolerance` (0-255).
int Differing(const engine::Image& a, const engine::Image& b, int tolerance) {
  int n = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])) > tolerance) {
        ++n;
        break;
      }
  return n;
}

class BatchingTest : public RenderTest {
protected:
  // The picture and its draw calls with only `shown` of two sets of look-alike objects active.
  std::pair<engine::Image, int> DrawOnly(const std::vector<engine::Object*>& shown,
                                         const std::vector<engine::Object*>& hidden) {
    for (engine::Object* o : hidden) o->SetActive(false);
    for (engine::Object* o : shown) o->SetActive(true);
    engine::Image image = Draw(480, 320, 2);
    return {std::move(image), renderer->stats().drawCalls};
  }
};

TEST_F(BatchingTest, CopiesOfOneMeshInOneCallLookAsEachDrawnAlone) {
  // Moons of different colours, brightness, light sources, turns and (one) squashed scale: once sharing their mesh
  // (one call), once each with a mesh of its own (a call each). The pictures must agree.
  AddCamera({0, 0, -9}, {0, 0, 0}, {0, 0, 0, 1});
  const auto one = engine::MeshGen::Sphere(0.5f, 16, 8);
  std::vector<engine::Object*> shared, own;
  for (bool sharing : {true, false})
    for (int i = 0; i < 6; ++i) {
      const glm::vec3 at(static_cast<float>(i % 3) * 2.2f - 2.2f, i < 3 ? 1.1f : -1.1f, 0.0f);
      const glm::vec3 scale = i == 4 ? glm::vec3(1.6f, 0.8f, 1.2f) : glm::vec3(1.4f);
      auto* r = Put(sharing ? one : engine::MeshGen::Sphere(0.5f, 16, 8), "SubPlanet", at, scale,
                    {0.0f, 40.0f * static_cast<float>(i), 25.0f});
      engine::Material* m = r->material().get();
      m->SetColor("_Color", {0.3f + 0.12f * static_cast<float>(i), 0.9f - 0.1f * static_cast<float>(i), 0.5f, 1});
      m->SetFloat("_Brightness", 0.8f + 0.1f * static_cast<float>(i));
      m->SetVector("_Sun", glm::vec4(at + glm::vec3(i % 2 ? 4.0f : -4.0f, 2.0f, -3.0f), 0.0f));
      (sharing ? shared : own).push_back(&r->object());
    }
  const auto [together, fewCalls] = DrawOnly(shared, own);
  const auto [alone, manyCalls] = DrawOnly(own, shared);
  Keep(together, "batching-moons");
  EXPECT_LE(fewCalls, 2) << "the background and one call for the six moons";
  EXPECT_GE(manyCalls, 7);
  EXPECT_GT(Luma(Mean(together, 0, 0, 480, 320)), 0.02f) << "the moons were drawn";
  // Normals worked out on the GPU may differ from the CPU's in the last bits: a step of shading, no more.
  EXPECT_LE(Differing(together, alone, 3), 480 * 320 / 500);
}

TEST_F(BatchingTest, CopiesLitByDifferentPointLightsShareACallAndKeepTheirLight) {
  // Loose asteroids, each with a capture light of its own beside it: one call binds all their lights, and each rock
  // still shows only the light that reaches it.
  AddCamera({0, 0, -9}, {0, 0, 0}, {0, 0, 0, 1});
  const auto one = engine::MeshGen::Sphere(0.5f, 16, 8);
  const glm::vec4 colours[] = {{1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.2f, 1}, {0.2f, 0.4f, 1, 1},
                               {1, 1, 0.2f, 1},    {1, 0.2f, 1, 1},    {0.2f, 1, 1, 1}};
  std::vector<engine::Object*> shared, own;
  for (bool sharing : {true, false})
    for (int i = 0; i < 6; ++i) {
      const glm::vec3 at(static_cast<float>(i) * 1.5f - 3.75f, 0.0f, 0.0f);
      auto* r = Put(sharing ? one : engine::MeshGen::Sphere(0.5f, 16, 8), "Standard", at, glm::vec3(1.0f));
      r->material()->SetColor("_Color", {0.6f, 0.6f, 0.6f, 1});
      engine::Object* lamp = engine::CreateObject("Light", &r->transform());
      lamp->transform().SetLocalPosition({0.0f, 0.7f, -0.4f});
      auto* light = lamp->AddComponent<engine::Light>();
      light->SetType(engine::LightType::Point);
      light->SetColor(colours[i]);
      light->SetRange(1.2f);
      light->SetIntensity(2.0f);
      (sharing ? shared : own).push_back(&r->object());
    }
  const auto [together, fewCalls] = DrawOnly(shared, own);
  const auto [alone, manyCalls] = DrawOnly(own, shared);
  Keep(together, "batching-lit-rocks");
  EXPECT_LE(fewCalls, 3) << "the background, the rocks, the lights' glows";
  EXPECT_GE(manyCalls, 8);
  EXPECT_LE(Differing(together, alone, 3), 480 * 320 / 500);
}

TEST_F(BatchingTest, AFarBodyIsDrawnWithItsCoarserSphere) {
  const auto fine = engine::MeshGen::Sphere(0.5f, 32, 16);
  const auto coarse = engine::MeshGen::Sphere(0.5f, 12, 6);
  fine->SetDetailLevels({{coarse, 60.0f}});
  AddCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
  engine::MeshRenderer* body = Put(fine, "SubPlanet", {0, 0, 0}, glm::vec3(1.0f));
  struct Case {
    float scale;  // the body's size: 640 x 360 at 40 degrees and 10 units shows about 50 px a unit
    size_t shown; // triangles drawn
  };
  const Case cases[] = {{3.0f, fine->triangleCount()}, {0.6f, coarse->triangleCount()}};
  for (const Case& c : cases) {
    body->transform().SetLocalScale(c.scale);
    Draw(640, 360);
    EXPECT_EQ(static_cast<size_t>(renderer->stats().triangles), c.shown) << c.scale;
  }
}

TEST_F(BatchingTest, TheBackgroundIsPicturedOnceAndCopiedAfter) {
  // A clear colour no other test uses, so that no picture of it is kept from before.
  AddCamera({0, 0, -10}, {0, 0, 0}, {0.011f, 0.017f, 0.043f, 1.0f});
  const engine::Image first = Draw(400, 240);
  EXPECT_EQ(renderer->stats().drawCalls, 2) << "the picture made, then copied in";
  const engine::Image second = Draw(400, 240);
  EXPECT_EQ(renderer->stats().drawCalls, 1) << "only copied";
  EXPECT_EQ(Differing(first, second, 0), 0);
  // Its faint stars are there: some pixels stand above the clear colour.
  int brighter = 0;
  for (size_t i = 0; i + 3 < second.rgba.size(); i += 4) brighter += second.rgba[i + 2] > 40 ? 1 : 0;
  EXPECT_GT(brighter, 20);
  Draw(320, 200);
  EXPECT_EQ(renderer->stats().drawCalls, 2) << "a new size is pictured again";
}

TEST_F(BatchingTest, ABeltSeenAgainstItsStarShowsBrightGrains) {
  // A belt edge-on across a bright star, lit from its centre: every pixel its grains cover stays bright.
  AddCamera({0, 0.25f, -12}, {0, 0, 0}, {0, 0, 0, 1});
  engine::MeshRenderer* star = Put(engine::MeshGen::Sphere(0.5f, 32, 16), "Standard", {0, 0, 0}, glm::vec3(3.0f));
  star->material()->SetColor("_Color", {1, 1, 1, 1});
  star->material()->SetColor("_Emission", {0.9f, 0.85f, 0.7f, 1});
  const engine::Image without = Draw(480, 320);

  const auto pebble = engine::MeshGen::Pebble(0.5f, 3);
  std::vector<engine::CombineInstance> parts;
  for (int i = 0; i < 240; ++i) {
    const float a = static_cast<float>(i) * 0.0262f, r = 2.4f + 0.3f * std::sin(static_cast<float>(i) * 1.7f);
    parts.push_back({pebble, glm::scale(glm::translate(glm::mat4(1.0f), {std::cos(a) * r, 0.0f, std::sin(a) * r}),
                                        glm::vec3(0.12f))});
  }
  engine::MeshRenderer* belt = Put(engine::Mesh::Combine(parts), "Belt", {0, 0, 0}, glm::vec3(1.0f));
  belt->material()->SetColor("_Color", {0.46f, 0.42f, 0.38f, 1});
  const engine::Image with = Draw(480, 320);
  Keep(with, "belt-across-star");
  int grains = 0, dark = 0;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      const glm::vec3 before = Pixel(without, x, y), after = Pixel(with, x, y);
      if (Luma(before) < 0.5f || glm::length(after - before) < 0.05f) continue; // not a grain on the star's face
      ++grains;
      dark += Luma(after) < 0.3f ? 1 : 0;
    }
  EXPECT_GT(grains, 30) << "the belt crosses the star";
  EXPECT_LE(dark, grains / 20) << dark << " of " << grains << " grains on the star are dark specks";
}

} // namespace
} // namespace rendertest
