// Named layers and the layer-collision matrix.
#include "engine/physics/PhysicsTestKit.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;
using namespace physics_test;

// Covers the two halves of layer handling: the name table, which gives an unknown name a number on
// first lookup and returns the same one afterwards, and the matrix that decides which overlapping
// pairs raise trigger events.
TEST(LayersTest, BuiltInNamesAndNamesOnDemand) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  const int planets = Layers::NameToLayer("LayersTestPlanets");
  EXPECT_GE(planets, 8); // user layers first
  EXPECT_EQ(Layers::NameToLayer("LayersTestPlanets"), planets);
  EXPECT_EQ(Layers::LayerToName(planets), "LayersTestPlanets");
  EXPECT_NE(Layers::NameToLayer("LayersTestRocks"), planets);
  // Bit 0 for Default and bit 5 for UI: 1 + 32 = 33.
  EXPECT_EQ(Layers::GetMask({"Default", "UI"}), 0b100001u);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  EXPECT_EQ(Layers::LayerToName(32), "");
  EXPECT_EQ(Layers::LayerToName(-1), "");
  // Layers run from 0 to 31, so a number past the mask's width yields an empty mask.
  EXPECT_EQ(Layers::Bit(40), 0u);
}

TEST(LayersTest, IgnoredLayerPairsDoNotReport) {
  Engine engine;
  const int a = Layers::NameToLayer("LayersTestA");
  const int b = Layers::NameToLayer("LayersTestB");
  Object* oa = Sphere("A", {0, 0, 0}, 1.0f);
  Object* ob = Sphere("B", {0.5f, 0, 0}, 1.0f);
  Object* oc = Sphere("C", {-0.5f, 0, 0}, 0.2f); // Default layer, overlaps A only
  oa->SetLayer(a);
  ob->SetLayer(b);
  auto la = Count(oa);
  Physics::IgnoreLayerCollision(a, b);
  // Set as (a, b) but read as (b, a): the matrix is symmetric.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(b, a));
  using Events = std::vector<std::string>;
  auto stepEvents = [&] {
    // Clearing first leaves just this step's events to compare.
    la->events.clear();
    Step(engine);
    return la->events;
  };
  // B overlaps A as well, with centres 0.5 apart and radii adding up to 2, but its layer is
  // ignored.
  EXPECT_EQ(stepEvents(), (Events{"enter:C"}));
  // Allowed again: they meet at the next step. A layer change takes effect the same way.
  Physics::IgnoreLayerCollision(a, b, false);
  EXPECT_EQ(stepEvents(), (Events{"enter:B", "stay:C"}));
  Physics::IgnoreLayerCollision(a, Layers::kDefault);
  // Nothing moved; ignoring the layers of a tracked pair ends it with an exit.
  EXPECT_EQ(stepEvents(), (Events{"stay:B", "exit:C"}));
  // Layer a still ignores Default, so C is heard again only because it now sits on b.
  oc->SetLayer(b);
  EXPECT_EQ(stepEvents(), (Events{"stay:B", "enter:C"}));
}

TEST(LayersTest, BadLayerNumbersAreRefused) {
  Engine engine;
  LogCapture capture;
  Physics::IgnoreLayerCollision(3, 32);
  EXPECT_EQ(capture.Count("IgnoreLayerCollision(3, 32)"), 1);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 32));
}

} // namespace
