// Forming bodies: pieces per layer and body size as mass is loaded and added, with every layer one merged mesh.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/bodies/FormingPlanetControl.h"
#include "game/bodies/PlanetCreator.h"
#include "game/contact/GravityField.h"
#include "game/contact/PlanetBody.h"
#include "game/generation/ModelScene.h"
#include "game/model/PlanetSystem.h"

#include <gtest/gtest.h>

#include <array>

namespace game {
namespace {

using Layers = std::array<int, 5>;

class FormingPlanetTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Random::InitState(7);
    scene_ = CreateModelScene();
  }
  // A forming body of the given target loaded with mass, as a saved body is.
  FormingPlanetControl* Make(int target, int mass) {
    auto d = PlanetCreator::CreateFormingPlanetDetail(target);
    d->parameter->mass = mass;
    engine::Transform* t = scene_.planet->CreateFormingPlanet(d);
    return t ? t->object().GetComponent<FormingPlanetControl>() : nullptr;
  }
  // Raises the body's mass by added and shows it, as the callers do.
  static void Add(FormingPlanetControl& f, int added) {
    f.detail->parameter->mass += added;
    f.AddDisplayMass(added);
  }
  static Layers Pieces(const FormingPlanetControl& f) {
    Layers out{};
    for (int i = 0; i < 5; ++i) out[static_cast<size_t>(i)] = f.PieceCount(i);
    return out;
  }
  engine::Engine engine_;
  ModelScene scene_;
};

TEST_F(FormingPlanetTest, UndecidedBodyLoadedWithMass) {
  struct Case {
    int mass;
    Layers pieces;
    float size;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0, 0}, 0.3f},         // a new system's body before its starting mass
      {5, {0, 0, 0, 0, 0}, 0.3f},         // 5 / 10 = 0 pieces: size left as the record's
      {10, {1, 0, 0, 0, 0}, 0.5f},        // 10 / 10 = 1 piece, size level 1
      {500, {50, 0, 0, 0, 0}, 0.5f},      // layer 0 exactly full
      {501, {50, 0, 0, 0, 0}, 0.3f},      // layer 0 full, (501 - 500) / 10 = 0 in layer 1: size not set
      {1000, {50, 50, 0, 0, 0}, 0.7f},    // (1000 - 500) / 10 = 50 in layer 1
      {2400, {50, 80, 100, 6, 0}, 1.45f}, // (2400 - 2300) / 15 = 6 in layer 3, size level 4
      {5000, {50, 80, 100, 180, 0}, 1.45f}, {9000, {50, 80, 100, 180, 0}, 1.45f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mass);
    FormingPlanetControl* f = Make(0, c.mass);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Pieces(*f), c.pieces);
    EXPECT_FLOAT_EQ(f->detail->size, c.size);
  }
}

TEST_F(FormingPlanetTest, UndecidedBodyGrowing) {
  FormingPlanetControl* f = Make(0, 0);
  ASSERT_NE(f, nullptr);
  // The starting mass of a new system adds no piece when given after creation.
  f->detail->parameter->mass = 10;
  EXPECT_EQ(Pieces(*f), (Layers{0, 0, 0, 0, 0}));

  Add(*f, 9); // 9 / 10 = 0 pieces, but the current layer's size level applies
  EXPECT_EQ(f->PieceCount(0), 0);
  EXPECT_FLOAT_EQ(f->detail->size, 0.5f);

  // All pieces of one call go to the layer of the new mass, even past its limit; the remainder is dropped.
  Add(*f, 600); // mass 619 lies in layer 1: 600 / 10 = 60 pieces there
  EXPECT_EQ(Pieces(*f), (Layers{0, 60, 0, 0, 0}));
  EXPECT_FLOAT_EQ(f->detail->size, 0.7f);

  FormingPlanetControl* big = Make(0, 5000);
  Add(*big, 100); // 5100 < 10000: layer 4, 100 / 25 = 4
  EXPECT_EQ(big->PieceCount(4), 4);
  EXPECT_FLOAT_EQ(big->detail->size, 1.65f);
  big->detail->parameter->mass = 10000;
  big->AddDisplayMass(500);
  EXPECT_EQ(big->PieceCount(4), 4);
  big->AddDisplayMass(0);
  big->AddDisplayMass(-30);
  EXPECT_EQ(Pieces(*big), (Layers{50, 80, 100, 180, 4}));
}

TEST_F(FormingPlanetTest, TargetedForms) {
  // A rock form loaded at 1000: layers 0 and 1 pre-filled, one outer piece per 30 of the whole mass.
  FormingPlanetControl* rock = Make(1, 1000);
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(Pieces(*rock), (Layers{15, 20, 33, 0, 0})); // 1000 / 30 = 33
  EXPECT_FLOAT_EQ(rock->detail->size, 1.0f);

  // At its starting mass a form shows no outer piece and takes its starting size.
  FormingPlanetControl* gas = Make(2, 1250);
  EXPECT_EQ(Pieces(*gas), (Layers{20, 25, 35, 0, 0}));
  EXPECT_FLOAT_EQ(gas->detail->size, 1.0f);
  FormingPlanetControl* star = Make(3, 5000);
  EXPECT_EQ(Pieces(*star), (Layers{25, 25, 35, 55, 0}));
  EXPECT_FLOAT_EQ(star->detail->size, 1.45f);

  // A gas form given mass 1500 by its caller shows it only at the next AddDisplayMass, then all at once.
  gas->detail->parameter->mass = 1500;
  EXPECT_EQ(gas->PieceCount(3), 0);
  Add(*gas, 1); // 1501 / 50 = 30
  EXPECT_EQ(gas->PieceCount(3), 30);
  EXPECT_EQ(gas->currentNumber, 30);
  EXPECT_FLOAT_EQ(gas->detail->size, 1.45f);
  Add(*gas, 49); // 1550 / 50 = 31: one more
  EXPECT_EQ(gas->PieceCount(3), 31);
}

TEST_F(FormingPlanetTest, OuterLayerCappedByFormingMass) {
  struct Case {
    int target, outer, cap;
  };
  for (const Case& c : {Case{1, 2, 66}, Case{2, 3, 100}, Case{3, 4, 133}}) {
    SCOPED_TRACE(c.target);
    FormingPlanetControl* f = Make(c.target, 0);
    ASSERT_NE(f, nullptr);
    Add(*f, 1'000'000);
    Add(*f, 1'000'000);
    EXPECT_EQ(f->PieceCount(c.outer), c.cap); // formingMass / otherMassStep
    EXPECT_EQ(f->currentNumber, c.cap);
  }
}

TEST_F(FormingPlanetTest, LayersAreSingleMergedMeshes) {
  FormingPlanetControl* f = Make(0, 1000);
  ASSERT_NE(f, nullptr);
  auto* pieceFilter = f->referencePiece->GetComponent<engine::MeshFilter>();
  const size_t perPiece = pieceFilter->sharedMesh()->vertexCount();
  ASSERT_GT(perPiece, 0u);
  for (int i = 0; i < 5; ++i) {
    auto* filter = f->sub[static_cast<size_t>(i)]->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter->sharedMesh());
    EXPECT_EQ(filter->sharedMesh()->vertexCount(), perPiece * static_cast<size_t>(f->PieceCount(i))) << i;
    EXPECT_EQ(filter->sharedMesh()->name(), "CombinedMess");
    EXPECT_EQ(f->sub[static_cast<size_t>(i)]->transform().childCount(), 0); // no object per piece
  }
  // Layer 1 pieces lie on a flat ring of radius 0.7 (0.83 to 1.17 of it), a little above or below the plane.
  const auto& pos = f->sub[1]->GetComponent<engine::MeshFilter>()->sharedMesh()->positions();
  for (const glm::vec3& p : pos) {
    EXPECT_LT(glm::length(glm::vec2(p.x, p.z)), 0.7f * 1.17f + 0.1f);
    EXPECT_GT(glm::length(glm::vec2(p.x, p.z)), 0.7f * 0.83f - 0.1f);
    EXPECT_LT(std::fabs(p.y), 0.7f * 0.1f * 1.17f + 0.1f);
  }
}

TEST_F(FormingPlanetTest, PiecesDoNotPickUpTheBodysPlacement) {
  // A body on a tilted, scaled, moved parent grows the same layer mesh as one at the origin (same draws).
  engine::Random::InitState(3);
  FormingPlanetControl* a = Make(0, 400);
  engine::Object* orbit = engine::CreateObject("TiltedOrbit");
  orbit->transform().SetLocalEulerAngles(glm::vec3(30, 0, 20));
  orbit->transform().SetLocalScale(2.0f);
  engine::Object* root = engine::Instantiate(scene_.planet->model[5], &orbit->transform());
  root->transform().SetLocalPosition(glm::vec3(5, 0, 3));
  auto* b = root->GetComponent<FormingPlanetControl>();
  auto d = PlanetCreator::CreateFormingPlanetDetail(0);
  d->parameter->mass = 400;
  engine::Random::InitState(3);
  b->Config(d);
  const auto& pa = a->sub[0]->GetComponent<engine::MeshFilter>()->sharedMesh()->positions();
  const auto& pb = b->sub[0]->GetComponent<engine::MeshFilter>()->sharedMesh()->positions();
  ASSERT_EQ(pa.size(), pb.size());
  for (size_t i = 0; i < pa.size(); ++i) EXPECT_NEAR(glm::length(pa[i] - pb[i]), 0.0f, 1e-4f);
}

TEST_F(FormingPlanetTest, SizeFollowsCollisionSphereAndAttachedField) {
  FormingPlanetControl* f = Make(0, 0);
  ASSERT_NE(f, nullptr);
  // The arcade's copy of the gravity-field template, found by its name.
  engine::Object* field = engine::CreateObject("GravityField(Clone)", &f->planet->transform());
  field->AddComponent<engine::SphereCollider>()->SetTrigger(true);
  auto* g = field->AddComponent<GravityField>();
  Add(*f, 600); // layer 1: size level 2
  ASSERT_TRUE(f->planet->planetBody);
  EXPECT_FLOAT_EQ(f->detail->size, 0.7f);
  EXPECT_FLOAT_EQ(f->planet->planetBody->sphere->radius(), 0.7f);
  EXPECT_FLOAT_EQ(g->size, f->planet->PlanetSize());
  EXPECT_FLOAT_EQ(g->sphere->radius(), f->planet->PlanetSize());
}

} // namespace
} // namespace game
