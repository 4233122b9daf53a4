// Collider settings from outside (scene builders, game code): bad values are logged and the collider keeps working.
#include "engine/physics/PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace engine;
using namespace physics_test;

// Feeds colliders invalid sizes and positions, then checks that the last good value still drives
// shapes, trigger events and queries. Setters refuse bad values at the call, while a bad transform
// is noticed during a step.
TEST(ColliderTest, BadShapeSettingsAreLoggedAndKept) {
  Engine engine;
  LogCapture capture;
  auto* sphere = Sphere("rock", {0, 0, 0}, 0.5f)->GetComponent<SphereCollider>();
  sphere->SetRadius(-1.0f);
  sphere->SetRadius(NAN);
  auto* box = Box("crate", {5, 0, 0}, glm::vec3(1.0f))->GetComponent<BoxCollider>();
  // A single negative component refuses the whole size, so x and z are not applied either.
  box->SetSize({1, -2, 1});
  EXPECT_EQ(sphere->radius(), 0.5f);
  EXPECT_EQ(box->size(), glm::vec3(1.0f));
  EXPECT_EQ(capture.Count("sphere collider on \"rock\""), 2);
  EXPECT_EQ(capture.Count("box collider on \"crate\""), 1);
}

TEST(ColliderTest, ANonFinitePositionIsLoggedOnceAndTheColliderStaysWhereItWas) {
  Engine engine;
  Object* rock = Sphere("rock", {3, 0, 0}, 0.5f, false);
  // The counter sits on the field, so enters, stays and exits are all seen from its side.
  auto log = Count(Sphere("field", {3, 0, 0}, 1.0f));
  Step(engine);
  ASSERT_EQ(log->enters, 1);
  LogCapture capture;
  rock->transform().SetPosition({NAN, 0, 0});
  // Three bad steps give one message, since it is logged when the position turns bad and not on
  // every step.
  Step(engine, 3);
  EXPECT_EQ(capture.Count("collider on \"rock\" has a position or size that is not finite"), 1);
  EXPECT_EQ(log->stays, 3); // still where it was last seen
  rock->transform().SetPosition({20, 0, 0});
  Step(engine);
  EXPECT_EQ(log->exits, 1);
  // The ray runs along z at x = 20, so it can only meet the rock if its collider followed the
  // transform again.
  const auto hits = Physics::RaycastAll({20, 0, -5}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider->object().name(), "rock");
  // Broken again after a good spell: a new line.
  rock->transform().SetPosition({0, INFINITY, 0});
  Step(engine);
  EXPECT_EQ(capture.Count("collider on \"rock\" has a position or size that is not finite"), 2);
}

TEST(ColliderTest, BoundsFollowTheTransform) {
  Engine engine;
  Object* o = Box("b", {1, 2, 3}, {2, 4, 6});
  o->transform().SetLocalScale({1, 1, 0.5f});
  // No step runs after the scale change, so the bounds must come from the current transform.
  const Bounds b = o->GetComponent<BoxCollider>()->bounds();
  EXPECT_EQ(b.center, glm::vec3(1, 2, 3));
  EXPECT_EQ(b.extents, glm::vec3(1, 2, 1.5f)); // half of (2, 4, 6 * 0.5)
}

} // namespace
