// A camera's draw list planned from a small scene with no OpenGL context at all: programs, GPU copies and texture
// names come from the test's own resources. What the list says is what the GL backend submits, so culling, the
// order of the draws, the copies sharing an instanced call, the lights bound and the batches of sprites and glows are
// all checked here.
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "render/DrawList.h"
#include "render/GpuCache.h"
#include "render/ShaderLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using render::DrawCommand;
using render::DrawList;
using render::ShaderProgram;
using Kind = render::DrawCommand::Kind;

// Programs described as the shader files would say, meshes and textures named by their engine ids.
class FakeResources : public render::DrawResources {
public:
  FakeResources() {
    Add("Standard");
    // "Lit": instanced, lights per object, _Brightness shared by a call, _Color per copy (one slot).
    ShaderProgram& lit = Add("Lit");
    lit.builtin["u_PointCount"] = 0;
    lit.pointLights = 8;
    auto instanced = std::make_shared<ShaderProgram>();
    instanced->name = "Lit";
    instanced->pointLights = 8;
    render::MaterialUniform brightness;
    brightness.property = engine::ShaderProperty::ID("_Brightness");
    brightness.fallback = glm::vec4(1.0f);
    instanced->material.push_back(brightness);
    render::InstancedParam color;
    color.property = engine::ShaderProperty::ID("_Color");
    color.fallback = glm::vec4(1.0f);
    instanced->perCopy.push_back(color);
    instanced->slots = 1;
    lit.instanced = instanced;
    lit.traits.instanced = true;
    // "Star": its meshes shine with a halo three radii across.
    ShaderProgram& star = Add("Star");
    star.traits.halo = "Halo";
    star.traits.haloSize = 3.0f;
    Add("Halo");
    Add("Sprite");
    Add("Glow");
  }
  ShaderProgram& Add(const std::string& name) {
    auto& p = programs[name];
    p = std::make_unique<ShaderProgram>();
    p->name = name;
    return *p;
  }
  const ShaderProgram* Program(const std::string& name) override {
    auto it = programs.find(name);
    return (it != programs.end() ? it : programs.find("Standard"))->second.get();
  }
  const render::GpuMesh* Mesh(const std::shared_ptr<engine::Mesh>& mesh) override {
    if (!mesh || mesh->indices().empty()) return nullptr;
    render::GpuMesh& g = meshes[mesh->id()];
    g.indexCount = static_cast<GLsizei>(mesh->indices().size());
    return &g;
  }
  uint32_t Texture(const std::shared_ptr<engine::Texture>& t) override {
    return t ? 100 + static_cast<uint32_t>(t->id()) : kWhite;
  }
  uint32_t UITexture(const std::string& name) override { return name.empty() ? kWhite : 2; }

  static constexpr uint32_t kWhite = 1;
  std::map<std::string, std::unique_ptr<ShaderProgram>> programs;
  std::map<uint64_t, render::GpuMesh> meshes;
};

class DrawListTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Object* o = engine::CreateObject("Camera");
    o->transform().SetPosition({0, 0, -10});
    o->transform().LookAt({0, 0, 0});
    camera = o->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60.0f);
    camera->SetAspect(1.5f);
  }
  engine::MeshRenderer* Put(const std::shared_ptr<engine::Mesh>& mesh, const std::string& shader, glm::vec3 at,
                            std::shared_ptr<engine::Material> material = nullptr) {
    engine::Object* o = engine::CreateObject(shader);
    o->transform().SetPosition(at);
    o->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(material ? material : std::make_shared<engine::Material>(shader));
    return r;
  }
  engine::SpriteRenderer* Sprite(glm::vec3 at, std::shared_ptr<engine::Material> material,
                                 std::shared_ptr<engine::Texture> texture) {
    engine::Object* o = engine::CreateObject("Sprite");
    o->transform().SetPosition(at);
    auto* s = o->AddComponent<engine::SpriteRenderer>();
    s->SetSharedMaterial(std::move(material));
    s->SetTexture(std::move(texture));
    return s;
  }
  void Light(glm::vec3 at, float range) {
    engine::Object* o = engine::CreateObject("Light");
    o->transform().SetPosition(at);
    o->AddComponent<engine::Light>()->SetRange(range);
  }
  const DrawList& Plan() {
    list.Build(*camera, {.viewportHeight = 720, .ui = false}, resources);
    return list;
  }
  std::vector<Kind> Kinds() const {
    std::vector<Kind> out;
    for (const DrawCommand& c : list.commands()) out.push_back(c.kind);
    return out;
  }
  // The renderer of the first mesh of a command.
  engine::MeshRenderer* RendererOf(const DrawCommand& c) const { return list.meshes()[c.first].renderer; }

  engine::Engine engine;
  engine::Camera* camera = nullptr;
  FakeResources resources;
  DrawList list;
  const std::shared_ptr<engine::Mesh> sphere = engine::MeshGen::Sphere(0.5f, 8, 4);
};

TEST_F(DrawListTest, LeavesOutWhatTheCameraCannotSeeAndCountsOnlyWhatLiesOutsideItsView) {
  engine::MeshRenderer* seen = Put(sphere, "Standard", {0, 0, 0});
  Put(sphere, "Standard", {0, 0, -20}); // behind the camera
  Put(sphere, "Standard", {40, 0, 0});  // far off to the side (60 degrees across, 10 units away)
  engine::MeshRenderer* other = Put(sphere, "Standard", {1, 0, 0});
  other->object().SetLayer(5);
  camera->SetCullingMask(~engine::Layers::Bit(5));              // another layer: not drawn, and not "culled"
  Put(std::make_shared<engine::Mesh>(), "Standard", {0, 1, 0}); // no triangles: nothing to draw
  const DrawList& plan = Plan();
  ASSERT_EQ(plan.commands().size(), 1u);
  EXPECT_EQ(RendererOf(plan.commands()[0]), seen);
  EXPECT_EQ(plan.culled(), 2);
}

TEST_F(DrawListTest, OpaqueMeshesGoFrontToBackAndBlendedOnesBackToFront) {
  std::vector<engine::MeshRenderer*> opaque, blended;
  for (float z : {3.0f, -2.0f, 0.5f}) opaque.push_back(Put(sphere, "Standard", {0, 0, z}));
  for (float z : {-1.0f, 4.0f, 1.0f}) {
    auto m = std::make_shared<engine::Material>("Standard");
    m->SetBlendMode(engine::BlendMode::Transparent);
    blended.push_back(Put(sphere, "Standard", {2, 0, z}, m));
  }
  const DrawList& plan = Plan();
  ASSERT_EQ(plan.commands().size(), 6u);
  // The camera is at z = -10: opaque nearest first (z -2, 0.5, 3), then blended farthest first (z 4, 1, -1).
  const std::vector<engine::MeshRenderer*> expected = {opaque[1],  opaque[2],  opaque[0],
                                                       blended[1], blended[2], blended[0]};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(plan.commands()[i].kind, Kind::Mesh) << i;
    EXPECT_EQ(RendererOf(plan.commands()[i]), expected[i]) << i;
  }
}

TEST_F(DrawListTest, CopiesOfOneMeshWithAgreeingParametersShareOneInstancedCall) {
  // Four moons of one mesh and brightness, each its own colour (a per-copy parameter): one call. A fifth with another
  // brightness and a sixth with a mesh of its own are drawn alone.
  std::vector<engine::MeshRenderer*> moons;
  for (int i = 0; i < 4; ++i) {
    moons.push_back(Put(sphere, "Lit", {static_cast<float>(i) - 1.5f, 0, 0}));
    moons.back()->material()->SetColor("_Color", {0.25f * static_cast<float>(i), 0.5f, 1.0f, 1.0f});
  }
  Put(sphere, "Lit", {0, 2, 0})->material()->SetFloat("_Brightness", 2.0f);
  Put(engine::MeshGen::Sphere(0.5f, 8, 4), "Lit", {0, -2, 0});
  const DrawList& plan = Plan();
  int instanced = 0, alone = 0;
  for (const DrawCommand& c : plan.commands()) {
    if (c.kind == Kind::Mesh) ++alone;
    if (c.kind != Kind::Instanced) continue;
    ++instanced;
    ASSERT_EQ(c.count, 4u);
    EXPECT_EQ(c.program, resources.programs["Lit"]->instanced.get());
    // Per copy: 16 floats of model matrix, then one vector of parameters holding the colour.
    for (uint32_t k = 0; k < c.count; ++k) {
      const engine::MeshRenderer* r = plan.meshes()[c.first + k].renderer;
      const float* copy = plan.instanceData().data() + c.instanceFirst + 20 * k;
      EXPECT_EQ(copy[12], r->transform().position().x) << k; // the matrix's translation
      EXPECT_EQ(copy[16], r->sharedMaterial()->GetColor("_Color").x) << k;
    }
  }
  EXPECT_EQ(instanced, 1);
  EXPECT_EQ(alone, 2);
}

TEST_F(DrawListTest, AMeshAloneGetsTheFourNearestLightsThatReachIt) {
  // Alone: the four nearest lights within reach (range + 2). Five lights around the origin at 1..5 units, one at 30
  // units with range 10 (too far: 30 > 12).
  for (int i = 1; i <= 5; ++i) Light({static_cast<float>(i), 0, 0}, 10.0f);
  Light({-30, 0, 0}, 10.0f);
  Put(sphere, "Lit", {0, 0, 0});
  const DrawList& plan = Plan();
  // The mesh, then the lights' own glows.
  ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Mesh, Kind::Batch}));
  const DrawCommand& c = plan.commands()[0];
  ASSERT_EQ(c.lights.count, 4);
  std::vector<int> picked(c.lights.index.begin(), c.lights.index.begin() + 4);
  std::sort(picked.begin(), picked.end());
  EXPECT_EQ(picked, (std::vector<int>{0, 1, 2, 3})); // lights at 1, 2, 3 and 4 units
}

TEST_F(DrawListTest, AnInstancedCallSplitsWhereItsObjectsLightsWouldPassEight) {
  // Three copies, each with four lights of its own (range 1, reaching only its copy): two copies fit one call (eight
  // lights), the third starts another.
  // Copies 6 units apart: a light of range 0 reaches 0 + 2 = 2 units, its own copy only.
  for (int k = 0; k < 3; ++k) {
    const float x = 6.0f * static_cast<float>(k) - 6.0f;
    Put(sphere, "Lit", {x, 0, 0});
    for (int i = 0; i < 4; ++i) Light({x, 0.01f * static_cast<float>(i), 0}, 0.0f);
  }
  const DrawList& plan = Plan();
  std::vector<uint32_t> counts;
  for (const DrawCommand& c : plan.commands()) {
    if (c.kind == Kind::Batch) continue; // the lights' glows
    counts.push_back(c.count);
    EXPECT_LE(c.lights.count, render::LightSet::kMost);
  }
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<uint32_t>{1, 2}));
}

TEST_F(DrawListTest, SpritesOfOneStateShareABatchAndAnotherStateBetweenThemSplitsIt) {
  auto atlas = std::make_shared<engine::Texture>("atlas", 4, 4);
  auto other = std::make_shared<engine::Texture>("other", 4, 4);
  auto material = std::make_shared<engine::Material>("Sprite", engine::BlendMode::Transparent);
  // Back to front: two of the atlas, one of another texture, one of the atlas again.
  Sprite({0, 0, 6}, material, atlas);
  Sprite({0, 0, 4}, material, atlas);
  Sprite({0, 0, 2}, material, other);
  Sprite({0, 0, 0}, material, atlas);
  const DrawList& plan = Plan();
  ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Batch, Kind::Batch, Kind::Batch}));
  const DrawCommand& first = plan.commands()[0];
  EXPECT_EQ(first.texture, resources.Texture(atlas));
  EXPECT_EQ(first.count, 8u); // two quads
  EXPECT_EQ(first.indexCount, 12u);
  EXPECT_EQ(plan.commands()[1].texture, resources.Texture(other));
  EXPECT_EQ(plan.commands()[2].texture, resources.Texture(atlas));
  // Each batch's indices count from its own first vertex: the second quad of the first batch uses vertices 4-7.
  EXPECT_EQ(plan.indices()[first.indexFirst + 6], 4u);
  for (const DrawCommand& c : plan.commands())
    for (uint32_t i = 0; i < c.indexCount; ++i) EXPECT_LT(plan.indices()[c.indexFirst + i], c.count);
}

TEST_F(DrawListTest, AddedGlowsRegroupWhereTheirOrderCannotShow) {
  // Three stars' halos (one material: one batch state) with two added sprites of a texture between them in depth:
  // added light does not depend on its order, so the halos come together in one batch and the sprites in another.
  auto glowing = std::make_shared<engine::Material>("Star");
  auto added = std::make_shared<engine::Material>("Sprite", engine::BlendMode::Additive);
  auto dot = std::make_shared<engine::Texture>("dot", 2, 2);
  for (float z : {0.0f, 3.0f, 6.0f}) Put(sphere, "Star", {4, 0, z}, glowing);
  Sprite({-4, 0, 1.5f}, added, dot);
  Sprite({-4, 0, 4.5f}, added, dot);
  const DrawList& plan = Plan();
  ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Mesh, Kind::Mesh, Kind::Mesh, Kind::Batch, Kind::Batch}));
  std::vector<std::string> batches;
  for (const DrawCommand& c : plan.commands())
    if (c.kind == Kind::Batch) batches.push_back(c.program->name + " x" + std::to_string(c.count / 4));
  std::sort(batches.begin(), batches.end());
  EXPECT_EQ(batches, (std::vector<std::string>{"Halo x3", "Sprite x2"}));
}

TEST_F(DrawListTest, BlendedCopiesThatFollowOneAnotherShareACallOnlyWhileNothingComesBetween) {
  // Rings: three agreeing transparent copies back to front, then a sprite behind the nearest one in drawing order.
  auto ring = std::make_shared<engine::Material>("Lit");
  ring->SetBlendMode(engine::BlendMode::Transparent);
  for (float z : {6.0f, 4.0f, 0.0f}) Put(sphere, "Lit", {0, 0, z}, ring);
  Sprite({0, 0, 2}, std::make_shared<engine::Material>("Sprite", engine::BlendMode::Transparent), nullptr);
  const DrawList& plan = Plan();
  ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Instanced, Kind::Batch, Kind::Mesh}));
  EXPECT_EQ(plan.commands()[0].count, 2u);
  // A sprite without a picture shows its shader's own texture, white here.
  EXPECT_EQ(plan.commands()[1].texture, FakeResources::kWhite);
}

TEST_F(DrawListTest, ASecondPlanOfTheSameSceneReusesItsStorage) {
  // The plan is made every frame for every camera: its lists keep their storage rather than grow again.
  for (int i = 0; i < 6; ++i) Put(sphere, "Lit", {static_cast<float>(i) - 3.0f, 0, 0});
  Sprite({0, 1, 0}, std::make_shared<engine::Material>("Sprite", engine::BlendMode::Transparent), nullptr);
  Plan();
  const auto* commands = list.commands().data();
  const auto* meshes = list.meshes().data();
  const auto* vertices = list.vertices().data();
  const auto* instances = list.instanceData().data();
  const size_t count = list.commands().size();
  Plan();
  EXPECT_EQ(list.commands().size(), count);
  EXPECT_EQ(list.commands().data(), commands);
  EXPECT_EQ(list.meshes().data(), meshes);
  EXPECT_EQ(list.vertices().data(), vertices);
  EXPECT_EQ(list.instanceData().data(), instances);
}

} // namespace
