/*
 * Checks how bodies share a material or mesh until one asks for its own, how a material keeps
 * parameters by name, and how textures check and share their pixels. The first call of material()
 * or mesh() puts a copy in place of the shared object for that body, and later calls return the
 * same copy. sharedMaterial() and sharedMesh() return whatever is in use without copying. Setters
 * raise a version number, so a holder of an older number can tell that something changed.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Two bodies made from one template share its material until one of them asks for its own.
struct TwoBodies : ::testing::Test {
  Engine e;
  std::shared_ptr<Material> shared = std::make_shared<Material>("Planet");
  MeshRenderer* a = nullptr;
  MeshRenderer* b = nullptr;

  void SetUp() override {
    shared->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    // Loops over the addresses of the members, so that the loop fills a and b themselves.
    for (MeshRenderer** r : {&a, &b}) {
      Object* o = CreateObject("body");
      o->AddComponent<MeshFilter>()->SetSharedMesh(MeshGen::Sphere(1.0f, 8, 4));
      *r = o->AddComponent<MeshRenderer>();
      (*r)->SetSharedMaterial(shared);
    }
  }
};

TEST_F(TwoBodies, OwnMaterialChangesOnlyThatBody) {
  const std::shared_ptr<Material> own = a->material();
  ASSERT_NE(own, shared);
  EXPECT_EQ(a->material(), own) << "later calls return the same copy";
  EXPECT_EQ(a->sharedMaterial(), own) << "the copy is what the renderer now draws";
  EXPECT_EQ(own->GetColor("_Color"), glm::vec4(0.5f, 0.5f, 0.5f, 1)) << "the copy starts from the shared values";
  EXPECT_EQ(own->shader(), "Planet");

  own->SetColor("_Color", {1, 0, 0, 1});
  // A name the shared material has never had: a copy that still used the shared tables would show
  // it there.
  own->SetVector("_Sun", {3, 4, 5, 0});
  EXPECT_EQ(shared->GetColor("_Color"), glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_FALSE(shared->HasProperty("_Sun"));

  // Assigning a shared material again drops the copy; the next material() copies the new one.
  a->SetSharedMaterial(shared);
  EXPECT_FALSE(a->hasOwnMaterial());
  // Grey again and not red: the edit went away with the dropped copy.
  EXPECT_EQ(a->material()->GetColor("_Color"), glm::vec4(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(TwoBodies, OwnMeshChangesOnlyThatBody) {
  MeshFilter* fa = a->object().GetComponent<MeshFilter>();
  MeshFilter* fb = b->object().GetComponent<MeshFilter>();
  const auto sharedMesh = fa->sharedMesh();
  const auto own = fa->mesh();
  EXPECT_NE(own, sharedMesh);
  EXPECT_EQ(fa->mesh(), own);
  // Emptying the copy is the strongest edit possible. If the vertex data were still shared, the
  // next check would find no vertices.
  own->Clear();
  EXPECT_GT(sharedMesh->vertexCount(), 0u);
  // The renderer takes its mesh from the filter beside it, so it draws the new copy without being
  // told.
  EXPECT_EQ(a->drawnMesh(), own);
  EXPECT_EQ(b->drawnMesh(), fb->sharedMesh());
}

TEST(Material, ParametersByName) {
  // The blend mode alone selects the transparent queue and turns depth writing off.
  Material m("Sun", BlendMode::Additive);
  EXPECT_EQ(m.renderQueue(), kQueueTransparent);
  EXPECT_FALSE(m.zWrite());
  EXPECT_EQ(m.GetColor("_Color1"), glm::vec4(0.0f)) << "never set reads as zero";
  EXPECT_EQ(m.GetFloat("_EmissionLevel"), 0.0f);
  // An unset slot has scale 1 and offset 0, which leaves texture coordinates as they are. A zero
  // scale would collapse them to one point.
  EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1.0f));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.0f));

  uint64_t v = m.version();
  // Moves v forward each time, so every setter has to raise the version by itself.
  const auto bump = [&] {
    EXPECT_GT(m.version(), v);
    v = m.version();
  };
  m.SetColor("_Color1", {1, 0.5f, 0, 1});
  bump();
  m.SetFloat("_EmissionLevel", 0.75f);
  bump();
  // A star's sprite sheet of 4 x 2 frames: one frame's scale and the offset of frame 5 (column 1, row 1 from top).
  m.SetTextureScale("_MainTex", {0.25f, 0.5f});
  bump();
  // Frame 5 is row 1, column 1 of four: x is 1 * 0.25. Offsets count from the bottom, so the lower
  // of the two rows has y 0.
  m.SetTextureOffset("_MainTex", {0.25f, 0.0f});
  bump();
  auto sheet = std::make_shared<Texture>("StarSheet", 64, 32);
  m.SetMainTexture(sheet);
  bump();

  EXPECT_EQ(m.GetColor("_Color1"), glm::vec4(1, 0.5f, 0, 1));
  EXPECT_EQ(m.GetVector("_Color1"), glm::vec4(1, 0.5f, 0, 1)) << "colours and vectors are one table";
  EXPECT_EQ(m.GetFloat("_EmissionLevel"), 0.75f);
  EXPECT_EQ(m.GetTexture("_MainTex"), sheet);
  EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(0.25f, 0.5f)) << "setting the texture keeps scale and offset";
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0.0f));
  EXPECT_EQ(m.GetTextureScale("_TopMask"), glm::vec2(1.0f)) << "slots are separate";
  m.SetColor("_Color1", {0, 0, 1, 1});
  EXPECT_EQ(m.vectors().size(), 1u) << "setting again replaces, not appends";

  const Material copy(m);
  EXPECT_NE(copy.id(), m.id());
  EXPECT_EQ(copy.GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0.0f));
  EXPECT_EQ(copy.blendMode(), BlendMode::Additive);
  EXPECT_EQ(ShaderProperty::Name(ShaderProperty::ID("_Color1")), "_Color1");
}

TEST(Texture, PixelsMustMatchTheSize) {
  Texture t("mask");
  LogCapture log;
  // 2 x 2 pixels of four bytes need 16, so 15 is one short. The negative size is refused although
  // its data is empty.
  EXPECT_FALSE(t.SetPixels(2, 2, std::vector<uint8_t>(15)));
  EXPECT_FALSE(t.SetPixels(-1, 2, {}));
  EXPECT_EQ(log.Count("'mask'"), 2);
  EXPECT_FALSE(t.hasPixels());

  std::vector<uint8_t> rgba(2 * 2 * 4, 0);
  // Pixel (x, y) starts at byte (y * width + x) * 4, here 8. Alpha stays 0, as the expected colour
  // below shows.
  rgba[(1 * 2 + 0) * 4 + 0] = 255; // x 0, y 1: red
  const uint64_t v = t.version();
  ASSERT_TRUE(t.SetPixels(2, 2, rgba));
  EXPECT_GT(t.version(), v);
  EXPECT_EQ(t.GetPixel(0, 1), glm::vec4(1, 0, 0, 0));
  EXPECT_EQ(t.GetPixel(2, 0), glm::vec4(0.0f)) << "outside the image";
  t.SetPixel(1, 1, {0, 0, 2, 1});
  EXPECT_EQ(t.GetPixel(1, 1), glm::vec4(0, 0, 1, 1)) << "written values are clamped";
}

TEST(Texture, LibrarySharesSlotsByName) {
  TextureLibrary lib;
  // Find only looks, while Get creates a missing slot, so this check has to come before the first
  // Get.
  EXPECT_EQ(lib.Find("GasSurface"), nullptr);
  const auto a = lib.Get("GasSurface");
  EXPECT_EQ(lib.Get("GasSurface"), a);
  EXPECT_EQ(lib.Find("GasSurface"), a);
  auto replacement = std::make_shared<Texture>("GasSurface", 4, 4);
  lib.Add(replacement);
  EXPECT_EQ(lib.Get("GasSurface"), replacement);
  EXPECT_TRUE(lib.Remove("GasSurface"));
  // Nothing is left after one removal, so Add replaced the old entry and did not put a second
  // beside it.
  EXPECT_EQ(lib.size(), 0u);
}

} // namespace
} // namespace engine
