// Transforms: z-x-y Euler convention, hierarchy and world placement.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {
using namespace engine;

// The axes are checked one by one with non-fatal expectations, so a failure shows which components
// are off. Angle checks pass a looser eps, because degrees lose more float precision on their way
// through a quaternion.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerRoundTripFollowsZxyOrder) {
  const glm::vec3 e(30, 45, 60);
  const glm::quat q = EulerToQuat(e);
  // Ry(45) * Rx(30) * Rz(60): z first, then x, then y.
  const glm::mat4 expected = glm::rotate(glm::mat4(1), glm::radians(45.0f), {0, 1, 0}) *
                             glm::rotate(glm::mat4(1), glm::radians(30.0f), {1, 0, 0}) *
                             glm::rotate(glm::mat4(1), glm::radians(60.0f), {0, 0, 1});
  const glm::vec3 v(0.3f, -1.2f, 2.0f);
  ExpectNear(q * v, glm::vec3(expected * glm::vec4(v, 0)));
  ExpectNear(QuatToEuler(q), e, 1e-3f);
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    glm::vec3 in, out;
  };
  // Negative angles come back a full turn higher, -10 as 350 and -30 as 330. The comparison is not
  // modulo 360, so a readback of 359.99 where 0 is expected would fail.
  const Case cases[] = {
      {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 360, 0}, {0, 0, 0}},
      {{10, 200, -30}, {10, 200, 330}},
  };
  for (const auto& c : cases) ExpectNear(QuatToEuler(EulerToQuat(c.in)), c.out, 1e-3f);
}

TEST(Transform, LeftHandedYUpTurns) {
  // +90 about y turns forward (+z) to right (+x); +90 about x pitches forward down.
  ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST(Transform, HierarchyComposesAndReparentingKeepsWorldPlacement) {
  Engine e;
  Object* parent = CreateObject("p");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale(2.0f);
  Object* child = CreateObject("c", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  ExpectNear(child->transform().position(), {12, 0, 0}); // (0,0,1)*2 turned to +x, plus parent
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});

  // Without a parent the local values are the world values, so the local scale has to become 2 to
  // keep the size.
  child->transform().SetParent(nullptr, true);
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().localScale(), {2, 2, 2});

  // The parent's placement is undone: (12, 0, 0) less (10, 0, 0) is (2, 0, 0), turned back by 90
  // degrees (0, 0, 2), halved (0, 0, 1).
  child->transform().SetParent(&parent->transform(), true);
  ExpectNear(child->transform().localPosition(), {0, 0, 1});
  parent->transform().SetLocalPosition({0, 5, 0});
  ExpectNear(child->transform().position(), {2, 5, 0}); // cached world matrices follow the parent
}

TEST(Transform, RotateAroundMovesAndTurns) {
  Engine e;
  Object* o = CreateObject("cam");
  o->transform().SetPosition({0, 0, -10});
  // The offset (0, 0, -10) turns to y = 10 * sin 30 = 5 and z = -10 * cos 30 = -8.66; the object
  // turns by the same 30 degrees, so it still faces the pivot.
  o->transform().RotateAround({0, 0, 0}, {1, 0, 0}, 30);
  ExpectNear(o->transform().position(), {0, 5, -8.660254f});
  ExpectNear(o->transform().localEulerAngles(), {30, 0, 0}, 1e-3f);
}

} // namespace
