// Which overlapping pairs the physics world keeps track of: only those someone could hear (a behaviour with trigger
// hooks on either object) on layers that meet. Crowds nobody listens to cost no pairs, and a listener that arrives
// or leaves later is noticed at the next step.
#include "engine/physics/PhysicsTestKit.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;
using namespace physics_test;

struct Deaf : Behaviour {
  void Update() override {}
};
struct HearsEnter : Behaviour {
  int enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};
struct HearsExitOnly : Behaviour {
  void OnTriggerExit(Collider&) override {}
};
struct InheritsHooks : HearsEnter {};
struct DeafChildOfDeaf : Deaf {};

TEST(PairFilterTest, OnlyBehavioursWithTriggerHooksCountAsListening) {
  struct Case {
    const char* name;
    bool hears;
  };
  const Case cases[] = {
      {"a behaviour without hooks", detail::HearsTriggers<Deaf>()},
      {"the plain behaviour", detail::HearsTriggers<Behaviour>()},
      {"one hook", detail::HearsTriggers<HearsEnter>()},
      {"only the exit", detail::HearsTriggers<HearsExitOnly>()},
      {"hooks of a base class", detail::HearsTriggers<InheritsHooks>()},
      {"no hooks anywhere up the line", detail::HearsTriggers<DeafChildOfDeaf>()},
      {"a collider", detail::HearsTriggers<SphereCollider>()},
      {"the test kit's counter", detail::HearsTriggers<TriggerCounter>()},
  };
  const bool expected[] = {false, false, true, true, true, false, false, true};
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].hears, expected[i]) << cases[i].name;

  Engine engine;
  Object* o = CreateObject("O");
  o->AddComponent<Deaf>();
  AddSphere(o, 1.0f, true);
  EXPECT_FALSE(o->hearsTriggers());
  auto* ear = o->AddComponent<HearsEnter>();
  EXPECT_TRUE(o->hearsTriggers());
  EXPECT_TRUE(ear->hearsTriggers());
  Destroy(ear);
  engine.Frame(0.02f); // the component goes at the end of the frame
  EXPECT_FALSE(o->hearsTriggers());
}

TEST(PairFilterTest, ACrowdNobodyListensToKeepsNoPairsAndOneListenerOnlyItsOwn) {
  Engine engine;
  constexpr int kCrowd = 40;
  std::vector<Object*> crowd;
  for (int i = 0; i < kCrowd; ++i) {
    crowd.push_back(Sphere("R" + std::to_string(i), {0.01f * static_cast<float>(i), 0, 0}, 1.0f));
    crowd.back()->AddComponent<Deaf>();
  }
  Step(engine, 3);
  EXPECT_EQ(engine.physics().triggerPairCount(), 0u) << "every one overlaps every other, and nobody hears it";

  // One of them starts listening while already inside the crowd: it hears every other enter at the next step,
  // then stays, and the rest of the crowd still costs nothing.
  auto log = Count(crowd[7]);
  Step(engine);
  EXPECT_EQ(log->enters, kCrowd - 1);
  EXPECT_EQ(log->stays, 0);
  EXPECT_EQ(engine.physics().triggerPairCount(), static_cast<size_t>(kCrowd - 1));
  Step(engine);
  EXPECT_EQ(log->stays, kCrowd - 1);
  EXPECT_EQ(log->exits, 0);

  // The listener goes: its pairs go with it, and the others hear nothing of that.
  Destroy(crowd[7]->GetComponent<TriggerCounter>());
  Step(engine, 2);
  EXPECT_EQ(engine.physics().triggerPairCount(), 0u);
}

TEST(PairFilterTest, ListeningOnEitherSideIsEnoughAndBothSidesAreTold) {
  Engine engine;
  Object* deaf = Sphere("Deaf", {0, 0, 0}, 1.0f);
  Object* hearing = Sphere("Hearing", {0.5f, 0, 0}, 1.0f);
  auto* ear = hearing->AddComponent<HearsEnter>();
  auto watcher = Count(Sphere("Watcher", {20, 0, 0}, 1.0f));
  // A listener added to the deaf side later gets the pair's next event (a stay: the pair was already tracked).
  Step(engine);
  EXPECT_EQ(ear->enters, 1);
  auto late = Count(deaf);
  Step(engine);
  EXPECT_EQ(late->stays, 1);
  EXPECT_EQ(late->enters, 0);
  EXPECT_EQ(watcher->enters, 0);
}

TEST(PairFilterTest, IgnoredLayersKeepNoPairsEvenWithListeners) {
  Engine engine;
  const int rocks = Layers::NameToLayer("PairFilterRocks");
  Physics::IgnoreLayerCollision(rocks, rocks);
  std::vector<std::shared_ptr<TriggerLog>> logs;
  for (int i = 0; i < 20; ++i) {
    Object* o = Sphere("Rock" + std::to_string(i), {0.02f * static_cast<float>(i), 0, 0}, 1.0f);
    o->SetLayer(rocks);
    logs.push_back(Count(o));
  }
  Object* field = Sphere("Field", {0, 0, 0}, 2.0f);
  Step(engine, 2);
  EXPECT_EQ(engine.physics().triggerPairCount(), 20u) << "each rock with the field, none among themselves";
  for (const auto& log : logs) {
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->Last(), "stay:Field");
  }
  // The field's layer changes to the rocks' own: every pair is gone at the next step, with its exits.
  field->SetLayer(rocks);
  Step(engine);
  EXPECT_EQ(engine.physics().triggerPairCount(), 0u);
  for (const auto& log : logs) EXPECT_EQ(log->Last(), "exit:Field");
}

} // namespace
