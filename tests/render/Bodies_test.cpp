// Every kind of body drawn side by side with the parameters the game sets: each must show up against the dark
// background in its own place (a shader that fails to build, or draws black, shows nothing there).
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "render/support/RenderFixture.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace rendertest {
namespace {

using BodiesTest = RenderTest;

// Builds one body and returns its renderer so the caller can set shader parameters. The material
// is new on each call, so those settings stay with this body even where two bodies share a mesh.
// The object is named after its shader.
engine::MeshRenderer* Put(const std::shared_ptr<engine::Mesh>& mesh, const std::string& shader, engine::BlendMode blend,
                          glm::vec3 at, float scale, glm::vec3 euler = glm::vec3(0.0f)) {
  engine::Object* o = engine::CreateObject(shader);
  o->transform().SetPosition(at);
  o->transform().SetLocalScale(scale);
  o->transform().SetLocalEulerAngles(euler);
  o->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  auto* r = o->AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterial(std::make_shared<engine::Material>(shader, blend));
  return r;
}

TEST_F(BodiesTest, EveryBodyKindShowsUp) {
  // From 14 units away at 40 degrees, the view reaches about 5.1 units above and below the centre
  // (14 * tan 20), and 9.1 to each side at 960 x 540. One unit is then about 53 pixels, and a body
  // placed outside those bounds cannot be sampled.
  engine::Object* camObject = engine::CreateObject("Camera");
  camObject->transform().SetPosition({0, 0, -14});
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->SetFieldOfView(40.0f);
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor({0.01f, 0.012f, 0.035f, 1.0f});
  auto& lib = engine::TextureLibrary::Shared();
  // Negative z puts the sun on the camera's side, so the faces being sampled are the lit ones.
  // With the sun behind the bodies their centres would lie on the night side.
  const glm::vec4 sun(-30, 10, -20, 0);
  const auto sphere = engine::MeshGen::Sphere(0.5f, 48, 24);

  // A name for the failure message and the world point to sample after drawing. The point need not
  // be the body's centre.
  struct Spot {
    const char* name;
    glm::vec3 at;
  };
  std::vector<Spot> spots;
  auto* gas = Put(sphere, "GasPlanet", engine::BlendMode::Opaque, {-4, 1.6f, 0}, 2.6f, {15, 0, 0});
  auto* gm = gas->material().get();
  gm->SetTexture("_MainTex", lib.Get("GasPlanet1"));
  gm->SetColor("_Color", {0.95f, 0.7f, 0.4f, 1});
  gm->SetColor("_GroundColor", {0.55f, 0.3f, 0.2f, 1});
  gm->SetFloat("_MainColorScale", 1.6f);
  gm->SetFloat("_Brightness", 1.1f);
  gm->SetColor("_Emission", {0.9f, 0.3f, 0.6f, 1});
  gm->SetFloat("_EmissionLevel", 0.3f);
  gm->SetVector("_Sun", sun);
  spots.push_back({"gas planet", {-4, 1.6f, 0}});
  // The ring takes the planet's scale so that the gap between them holds: its inner edge is at 0.6
  // * 2.6 = 1.56, the planet's surface at 0.5 * 2.6 = 1.3.
  auto* ring = Put(engine::MeshGen::Ring(0.6f, 1.0f, 96, true), "Ring", engine::BlendMode::Transparent, {-4, 1.6f, 0},
                   2.6f, {-70, 20, 0});
  auto* rm = ring->material().get();
  rm->SetColor("_Color", {0.9f, 0.85f, 0.75f, 1});
  rm->SetColor("_GroundColor", {0.5f, 0.4f, 0.35f, 1});
  rm->SetFloat("_MainColorScale", 1.0f);
  rm->SetFloat("_Brightness", 0.7f);
  rm->SetVector("_Sun", sun);

  auto* rock = Put(sphere, "RockPlanet", engine::BlendMode::Opaque, {0, 1.6f, 0}, 2.2f, {10, 30, 0});
  auto* km = rock->material().get();
  km->SetTexture("_MainTex", lib.Get("RockPlanet2"));
  km->SetTexture("_TopMask", lib.Get("RockTopMask0"));
  km->SetFloat("_MainSize", 0.7f);
  km->SetColor("_Color", {0.45f, 0.7f, 0.35f, 1});
  km->SetColor("_GroundColor", {0.6f, 0.5f, 0.35f, 1});
  km->SetFloat("_ColorShift", 0.5f);
  km->SetColor("_Emission", {0.2f, 0.6f, 1.0f, 1});
  km->SetColor("_EmissionDeep", {0.05f, 0.15f, 0.6f, 1});
  km->SetFloat("_EmissionLevel", 0.3f);
  km->SetVector("_Sun", sun);
  spots.push_back({"rock planet", {0, 1.6f, 0}});

  auto* moon = Put(engine::MeshGen::Sphere(0.5f, 16, 8), "SubPlanet", engine::BlendMode::Opaque, {3.6f, 2.4f, 0}, 1.0f);
  moon->material()->SetColor("_Color", {0.7f, 0.7f, 0.75f, 1});
  moon->material()->SetVector("_Sun", sun);
  spots.push_back({"moon", {3.6f, 2.4f, 0}});

  auto* hole = Put(engine::MeshGen::Quad(1, 1), "BlackHole", engine::BlendMode::Transparent, {-4, -2.4f, 0}, 2.5f);
  hole->material()->SetColor("_Color", {1, 1, 1, 1});
  // Lies slightly farther from the camera than the hole and reaches 1.75 units from the centre
  // against the hole's 1.25. Additive blending can only brighten, so the dark centre checked at
  // the end depends on this quad too.
  auto* spin = Put(engine::MeshGen::Quad(1, 1), "BlackHoleSpin", engine::BlendMode::Additive, {-4, -2.4f, 0.01f}, 3.5f);
  spin->material()->SetColor("_Color", {1, 1, 1, 1});
  // Sampled 1.2 units to the side, about 64 pixels, because the centre has to be dark and would
  // fail the brightness check.
  spots.push_back({"black hole's disc", {-4 + 1.2f, -2.4f, 0}});

  Put(engine::MeshGen::Sphere(0.5f, 16, 8), "NeutronStar", engine::BlendMode::Opaque, {0, -2.4f, 0}, 0.6f);
  // Scaled first, then moved up by 5, the cube runs from y = 0 to 10, so the beam turns about its
  // end at the star. At scale 0.3 it is 3 units long, and the -60 degree turn ends it near (2.6,
  // -0.9), short of the forming core.
  auto beam = engine::Mesh::Combine(
      {{engine::MeshGen::Cube(1.0f),
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, 5, 0)), glm::vec3(0.12f, 10.0f, 0.12f))}});
  auto* b = Put(beam, "Beam", engine::BlendMode::Additive, {0, -2.4f, 0}, 0.3f, {0, 0, -60});
  b->material()->SetColor("_Color", {0.4f, 0.7f, 1.0f, 0.3f});
  spots.push_back({"neutron star", {0, -2.4f, 0}});

  Put(engine::MeshGen::Sphere(0.5f, 16, 8), "FormingCore", engine::BlendMode::Opaque, {3.6f, -1.0f, 0}, 0.8f);
  spots.push_back({"forming core", {3.6f, -1.0f, 0}});
  auto* rockPiece = Put(engine::MeshGen::RockPiece(0.3f, 5u, 0.35f, 1), "Standard", engine::BlendMode::Opaque,
                        {3.6f, -3.0f, 0}, 2.0f);
  rockPiece->material()->SetColor("_Color", {0.46f, 0.42f, 0.38f, 1});
  spots.push_back({"asteroid", {3.6f, -3.0f, 0}});

  const engine::Image image = Draw(960, 540);
  Keep(image, "bodies");
  for (const Spot& s : spots) {
    // The projected point is used directly as a pixel position, so the camera's screen size must
    // match the picture drawn.
    const glm::vec3 p = cam->WorldToScreenPoint(s.at);
    const glm::vec3 c = Mean(image, static_cast<int>(p.x) - 4, static_cast<int>(p.y) - 4, 8, 8);
    // The strongest channel is tested so that a deeply coloured body counts as well as a pale one.
    // The clear colour peaks at 0.035, far below 0.12, and averaging 64 pixels keeps one stray
    // bright pixel from passing.
    EXPECT_GT(std::max({c.r, c.g, c.b}), 0.12f) << s.name << " at " << p.x << "," << p.y;
  }
  // The black hole's centre stays dark inside its glowing disc.
  const glm::vec3 h = cam->WorldToScreenPoint({-4, -2.4f, 0});
  EXPECT_LT(Luma(Mean(image, static_cast<int>(h.x) - 3, static_cast<int>(h.y) - 3, 6, 6)), 0.05f);
}

} // namespace
} // namespace rendertest
