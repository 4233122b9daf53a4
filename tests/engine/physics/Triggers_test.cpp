// Trigger enter / stay / exit after each fixed step, on both objects, including objects that leave the world while
// inside (deactivated, destroyed, collider disabled) and callbacks that tear things down mid-delivery.
#include "engine/physics/PhysicsTestKit.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;
using namespace physics_test;

// Moves its object along x by a fixed amount in every FixedUpdate, from a start position: after step k it is at
// start + k × perStep (set directly, so no rounding builds up).
struct StepMover : Behaviour {
  glm::vec3 start{0.0f};
  float perStep = 0.0f;
  int steps = 0;
  void FixedUpdate() override {
    ++steps;
    transform().SetPosition(start + glm::vec3(perStep * static_cast<float>(steps), 0, 0));
  }
};

class TriggerTest : public ::testing::Test {
protected:
  Engine engine;
};

TEST_F(TriggerTest, MovingSpheresEnterStayAndExitOnTheRightSteps) {
  // A (radius 0.5) waits at the origin; B (radius 0.5) starts at x = -2.05 and moves 0.1 per step. They overlap
  // while |x| < 1: from step 11 (x = -0.95) to step 30 (x = 0.95); at step 31 (x = 1.05) they are apart.
  Object* a = Sphere("A", {0, 0, 0}, 0.5f);
  Object* b = Sphere("B", {-2.05f, 0, 0}, 0.5f);
  auto* mover = b->AddComponent<StepMover>();
  mover->start = {-2.05f, 0, 0};
  mover->perStep = 0.1f;
  auto la = Count(a);
  auto lb = Count(b);

  struct Expect {
    int step, enters, stays, exits;
  };
  const Expect table[] = {
      {10, 0, 0, 0},                  // x = -1.05: apart
      {11, 1, 0, 0},                  // x = -0.95: enter, no stay on the same step
      {12, 1, 1, 0},  {30, 1, 19, 0}, // stays on steps 12..30
      {31, 1, 19, 1},                 // x = 1.05: exit
      {40, 1, 19, 1},
  };
  int done = 0;
  for (const Expect& x : table) {
    Step(engine, x.step - done);
    done = x.step;
    for (const auto* log : {la.get(), lb.get()}) {
      EXPECT_EQ(log->enters, x.enters) << "step " << x.step;
      EXPECT_EQ(log->stays, x.stays) << "step " << x.step;
      EXPECT_EQ(log->exits, x.exits) << "step " << x.step;
    }
  }
  // Each side got the other's collider.
  EXPECT_EQ(la->events.front(), "enter:B");
  EXPECT_EQ(lb->events.front(), "enter:A");
  EXPECT_EQ(la->Last(), "exit:B");
  EXPECT_EQ(lb->Last(), "exit:A");
}

TEST_F(TriggerTest, OnlyPairsWithATriggerReport) {
  struct Case {
    bool aTrigger, bTrigger;
    int enters;
  };
  const Case cases[] = {{true, true, 1}, {true, false, 1}, {false, true, 1}, {false, false, 0}};
  for (const Case& c : cases) {
    Engine e;
    Object* a = Sphere("A", {0, 0, 0}, 0.5f, c.aTrigger);
    Object* b = Sphere("B", {0.5f, 0, 0}, 0.5f, c.bTrigger);
    auto la = Count(a);
    auto lb = Count(b);
    Step(e);
    EXPECT_EQ(la->enters, c.enters) << c.aTrigger << c.bTrigger;
    EXPECT_EQ(lb->enters, c.enters) << c.aTrigger << c.bTrigger;
  }
}

TEST_F(TriggerTest, TouchingIsNotOverlapping) {
  // Centres 1.0 apart with radii 0.5 + 0.5: they touch, with no depth.
  auto la = Count(Sphere("A", {0, 0, 0}, 0.5f));
  Sphere("B", {1.0f, 0, 0}, 0.5f);
  Step(engine);
  EXPECT_EQ(la->enters, 0);
}

TEST_F(TriggerTest, DeactivatedInsideGivesExitToTheOtherSideOnly) {
  Object* a = Sphere("A", {0, 0, 0}, 1.0f);
  Object* b = Sphere("B", {0.5f, 0, 0}, 1.0f);
  auto la = Count(a);
  auto lb = Count(b);
  Step(engine);
  ASSERT_EQ(la->enters, 1);

  b->SetActive(false);
  EXPECT_EQ(la->exits, 0); // not before the next step
  Step(engine);
  EXPECT_EQ(la->exits, 1);
  EXPECT_EQ(la->Last(), "exit:B");
  EXPECT_EQ(lb->exits, 0); // B is inactive: its behaviours hear nothing
  EXPECT_EQ(lb->stays, 0);
  Step(engine, 3);
  EXPECT_EQ(la->exits, 1);
  EXPECT_EQ(la->stays, 0);

  // Back again: a fresh enter on both sides.
  b->SetActive(true);
  Step(engine);
  EXPECT_EQ(la->enters, 2);
  EXPECT_EQ(lb->enters, 2);
}

TEST_F(TriggerTest, DeactivatingAParentTakesChildCollidersOut) {
  Object* a = Sphere("A", {0, 0, 0}, 1.0f);
  Object* parent = CreateObject("P");
  Object* child = CreateObject("C", &parent->transform());
  AddSphere(child, 0.5f, false);
  auto la = Count(a);
  Step(engine);
  ASSERT_EQ(la->enters, 1);
  parent->SetActive(false);
  Step(engine);
  EXPECT_EQ(la->exits, 1);
  EXPECT_EQ(la->Last(), "exit:C");
}

TEST_F(TriggerTest, DestroyedInsideGivesExitAsItGoesAndNothingAfter) {
  Object* a = Sphere("A", {0, 0, 0}, 1.0f);
  Object* b = Sphere("B", {0.5f, 0, 0}, 1.0f);
  auto la = Count(a);
  auto lb = Count(b); // the log outlives B's behaviour
  Step(engine);
  ASSERT_EQ(lb->enters, 1);

  // Destroyed during a frame: it goes at the end of that frame, and A hears the exit then, with B still readable.
  struct DestroyOnUpdate : Behaviour {
    Object* victim = nullptr;
    void Update() override {
      if (victim) Destroy(victim);
      victim = nullptr;
    }
  };
  a->AddComponent<DestroyOnUpdate>()->victim = b;
  Step(engine);
  EXPECT_EQ(la->stays, 1);
  EXPECT_EQ(la->exits, 1);
  EXPECT_EQ(la->Last(), "exit:B");
  EXPECT_EQ(lb->exits, 0); // the destroyed side's behaviour is never called for its own going
  EXPECT_EQ(lb->stays, 1);
  EXPECT_EQ(engine.physics().triggerPairCount(), 0u);

  Step(engine, 3);
  EXPECT_EQ(la->exits, 1);
  EXPECT_EQ(la->stays, 1);
}

TEST_F(TriggerTest, DeactivatedThenDestroyedStillGivesOneExit) {
  Object* a = Sphere("A", {0, 0, 0}, 1.0f);
  Object* b = Sphere("B", {0.5f, 0, 0}, 1.0f);
  auto la = Count(a);
  Step(engine);
  b->SetActive(false);
  Destroy(b);
  Step(engine);
  Step(engine);
  EXPECT_EQ(la->exits, 1);
  EXPECT_EQ(la->enters, 1);
}

TEST_F(TriggerTest, DisabledColliderExitsOnBothActiveSides) {
  Object* a = Sphere("A", {0, 0, 0}, 1.0f);
  Object* b = Sphere("B", {0.5f, 0, 0}, 1.0f);
  auto la = Count(a);
  auto lb = Count(b);
  Step(engine);
  b->GetComponent<SphereCollider>()->SetEnabled(false);
  Step(engine);
  // B's object is still active, so its behaviours hear that its collider left A.
  EXPECT_EQ(la->exits, 1);
  EXPECT_EQ(lb->exits, 1);
  b->GetComponent<SphereCollider>()->SetEnabled(true);
  Step(engine);
  EXPECT_EQ(la->enters, 2);
}

TEST_F(TriggerTest, DestroyedColliderComponentExitsWhileItsObjectStays) {
  Object* a = Sphere("A", {0, 0, 0}, 1.0f);
  Object* b = Sphere("B", {0.5f, 0, 0}, 1.0f);
  auto la = Count(a);
  Step(engine);
  Destroy(b->GetComponent<SphereCollider>());
  Step(engine);
  EXPECT_EQ(la->exits, 1);
  EXPECT_EQ(la->Last(), "exit:B");
  EXPECT_EQ(b->GetComponent<SphereCollider>(), nullptr);
}

TEST_F(TriggerTest, DisabledBehaviourHearsNothing) {
  Object* a = Sphere("A", {0, 0, 0}, 1.0f);
  Sphere("B", {0.5f, 0, 0}, 1.0f);
  auto* counter = a->AddComponent<TriggerCounter>();
  auto la = counter->log;
  counter->SetEnabled(false);
  Step(engine, 2);
  EXPECT_EQ(la->enters + la->stays, 0);
  counter->SetEnabled(true);
  Step(engine);
  EXPECT_EQ(la->stays, 1); // the pair was there all along
}

TEST_F(TriggerTest, CallbacksMayDestroyAndDeactivateTheOthers) {
  // A's enter handler destroys whatever enters and deactivates C; B and C enter on the same step.
  struct Bouncer : Behaviour {
    Object* deactivate = nullptr;
    void OnTriggerEnter(Collider& other) override {
      Destroy(&other.object());
      if (deactivate) deactivate->SetActive(false);
    }
  };
  Object* a = Sphere("A", {0, 0, 0}, 1.0f);
  Object* b = Sphere("B", {0.5f, 0, 0}, 0.5f);
  Object* c = Sphere("C", {-0.5f, 0, 0}, 0.5f);
  a->AddComponent<Bouncer>()->deactivate = c;
  auto la = Count(a);
  auto lb = Count(b);
  auto lc = Count(c);
  Step(engine);
  Step(engine);
  EXPECT_EQ(la->enters, 2);
  EXPECT_EQ(la->exits, 2);
  EXPECT_EQ(lb->exits, 0);
  EXPECT_EQ(engine.physics().triggerPairCount(), 0u);
}

TEST_F(TriggerTest, ACallbackThatDeletesTheWholeSceneIsSurvived) {
  // Loading a scene at once deletes every object (both sides of the pairs still to be reported) in the middle of
  // the delivery; nothing may be touched afterwards (AddressSanitizer watches).
  engine.RegisterScene("Empty", [](Scene&) {});
  struct Loader : Behaviour {
    void OnTriggerEnter(Collider&) override { Engine::Get().LoadSceneNow("Empty"); }
  };
  Object* a = Sphere("A", {0, 0, 0}, 1.0f);
  a->AddComponent<Loader>();
  for (int i = 0; i < 3; ++i) Count(Sphere("B" + std::to_string(i), {0.2f * static_cast<float>(i), 0, 0}, 0.5f));
  Step(engine);
  EXPECT_EQ(engine.activeScene().objectCount(), 0u);
  EXPECT_EQ(engine.physics().colliderCount(), 0u);
  Step(engine, 2);
}

TEST_F(TriggerTest, TwoCollidersOfOneObjectNeverReportEachOther) {
  Object* a = Sphere("A", {0, 0, 0}, 1.0f);
  AddSphere(a, 0.5f, true);
  auto la = Count(a);
  Step(engine, 2);
  EXPECT_EQ(la->enters, 0);
}

// Sphere against box and box against box, with the box turned 45 degrees about y (a diamond seen from above, its
// corners at distance sqrt(2) = 1.414 on the x and z axes). Every case overlaps by bounding boxes; only the exact
// shape test tells them apart.
TEST_F(TriggerTest, SphereAndBoxUseTheExactShapes) {
  struct Case {
    const char* what;
    glm::vec3 at;
    float radius;
    bool overlaps;
  };
  const Case cases[] = {
      {"off the face: 1.0*sqrt2 - 1 = 0.414 > 0.3", {1.0f, 0, 1.0f}, 0.3f, false},
      {"at the face: 0.8*sqrt2 - 1 = 0.131 < 0.3", {0.8f, 0, 0.8f}, 0.3f, true},
      {"inside", {0, 0, 0}, 0.1f, true},
      {"near the corner (0,0,1.414): 0.336 > 0.3", {0, 0, 1.75f}, 0.3f, false},
      {"near the corner: 0.336 < 0.4", {0, 0, 1.75f}, 0.4f, true},
  };
  for (const Case& c : cases) {
    Engine e;
    auto lbox = Count(Box("Box", {0, 0, 0}, glm::vec3(2.0f), {0, 45, 0}));
    Sphere("S", c.at, c.radius, false);
    Step(e);
    EXPECT_EQ(lbox->enters, c.overlaps ? 1 : 0) << c.what;
  }
}

TEST_F(TriggerTest, BoxAgainstBoxUsesTheExactShapes) {
  struct Case {
    const char* what;
    glm::vec3 at;
    bool overlaps;
  };
  const Case cases[] = {
      {"corner (1.1,1.1) of the unit box lies 1.556 > 1 along the diagonal", {1.6f, 0, 1.6f}, false},
      {"corner (0.65,0.65) lies 0.919 < 1 along the diagonal", {1.15f, 0, 1.15f}, true},
      {"face x = 1.4 inside the diamond's corner at 1.414", {1.9f, 0, 0}, true},
  };
  for (const Case& c : cases) {
    Engine e;
    auto lbox = Count(Box("Diamond", {0, 0, 0}, glm::vec3(2.0f), {0, 45, 0}));
    Box("Unit", c.at, glm::vec3(1.0f), {0, 0, 0}, false);
    Step(e);
    EXPECT_EQ(lbox->enters, c.overlaps ? 1 : 0) << c.what;
  }
}

TEST_F(TriggerTest, ColliderShapeFollowsScaleAndSettings) {
  // Radius 0.5 under a scale of (1, 4, 1) is 0.5 * 4 = 2 in the world.
  Object* a = Sphere("A", {0, 0, 0}, 0.5f);
  auto la = Count(a);
  Sphere("B", {2.4f, 0, 0}, 0.5f); // 2.4 < 2 + 0.5
  Step(engine);
  EXPECT_EQ(la->enters, 0);
  a->transform().SetLocalScale({1, 4, 1});
  Step(engine);
  EXPECT_EQ(la->enters, 1);
  // Shrinking the radius to 0.4 (1.6 in the world) parts them: 2.4 > 1.6 + 0.5.
  a->GetComponent<SphereCollider>()->SetRadius(0.4f);
  Step(engine);
  EXPECT_EQ(la->exits, 1);
}

TEST_F(TriggerTest, TurningATriggerIntoASolidEndsItsSolidPairs) {
  Object* a = Sphere("A", {0, 0, 0}, 1.0f, true);
  Sphere("B", {0.5f, 0, 0}, 1.0f, false);
  auto la = Count(a);
  Step(engine);
  ASSERT_EQ(la->enters, 1);
  a->GetComponent<SphereCollider>()->SetTrigger(false);
  Step(engine);
  EXPECT_EQ(la->exits, 1);
  a->GetComponent<SphereCollider>()->SetTrigger(true);
  Step(engine);
  EXPECT_EQ(la->enters, 2);
}

} // namespace
