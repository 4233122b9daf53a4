// Rigid bodies: impulses and forces applied at the next step, drag, the horizontal-plane constraint, frozen
// rotation, kinematic bodies, gravity, and colliders riding along as one body.
#include "engine/physics/PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace engine;
using namespace physics_test;

constexpr float kDt = 0.02f;

class RigidbodyTest : public ::testing::Test {
protected:
  Rigidbody* Body(const glm::vec3& at = glm::vec3(0.0f)) {
    Object* o = CreateObject("body");
    o->transform().SetPosition(at);
    return o->AddComponent<Rigidbody>();
  }
  Engine engine;
};

TEST_F(RigidbodyTest, ImpulseThenDragStepByStep) {
  // Mass 2, drag 0.5, impulse (4, 0, 0): dv = 4 / 2 = 2, then each step v *= 1 / (1 + 0.5 * 0.02) = 1 / 1.01, and
  // the body moves 0.02 * v with the damped v. After n steps v = 2 / 1.01^n and x = sum over k = 1..n of
  // 0.02 * 2 / 1.01^k.
  Rigidbody* rb = Body();
  rb->SetMass(2.0f);
  rb->SetDrag(0.5f);
  rb->AddForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_EQ(rb->velocity(), glm::vec3(0.0f)); // applied at the next step, not at once
  int steps = 0;
  double expectX = 0.0;
  for (const int n : {1, 2, 10, 50}) {
    for (; steps < n; ++steps) {
      Step(engine);
      expectX += 0.02 * 2.0 / std::pow(1.01, steps + 1);
    }
    EXPECT_NEAR(rb->velocity().x, 2.0 / std::pow(1.01, n), 1e-5) << n;
    EXPECT_NEAR(rb->transform().position().x, expectX, 1e-5) << n;
  }
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
  // Mass 2, one step of 0.02 s, no drag, a push of (2, 0, 0).
  struct Case {
    ForceMode mode;
    float dv;
  };
  const Case cases[] = {
      {ForceMode::Force, 2.0f / 2.0f * kDt}, // F / m * dt = 0.02
      {ForceMode::Acceleration, 2.0f * kDt}, // a * dt = 0.04
      {ForceMode::Impulse, 2.0f / 2.0f},     // J / m = 1
      {ForceMode::VelocityChange, 2.0f},     // dv = 2
  };
  for (const Case& c : cases) {
    Engine e;
    auto* rb = CreateObject("b")->AddComponent<Rigidbody>();
    rb->SetMass(2.0f);
    rb->AddForce({2, 0, 0}, c.mode);
    Step(e);
    EXPECT_NEAR(rb->velocity().x, c.dv, 1e-6f) << static_cast<int>(c.mode);
    Step(e); // pushes are used once
    EXPECT_NEAR(rb->velocity().x, c.dv, 1e-6f) << static_cast<int>(c.mode);
  }
}

TEST_F(RigidbodyTest, HorizontalPlaneConstraintKeepsHeight) {
  Rigidbody* rb = Body({0, 3, 0});
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb->SetUseGravity(true);
  rb->AddForce({1, 5, -1}, ForceMode::VelocityChange);
  rb->SetAngularVelocity({0, 90, 0});
  Step(engine, 10);
  const glm::vec3 p = rb->transform().position();
  EXPECT_FLOAT_EQ(p.y, 3.0f);
  EXPECT_EQ(rb->velocity().y, 0.0f);
  EXPECT_NEAR(p.x, 10 * kDt * 1.0f, 1e-5f); // 10 steps of 0.02 at 1 unit/s
  EXPECT_NEAR(p.z, -10 * kDt * 1.0f, 1e-5f);
  EXPECT_EQ(rb->transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(RigidbodyTest, FreeBodiesTurnAndFall) {
  Rigidbody* rb = Body();
  rb->SetAngularDrag(0.0f);
  rb->SetAngularVelocity({0, 90, 0}); // 90 degrees per second: 45 after 0.5 s
  Step(engine, 25);
  EXPECT_NEAR(rb->transform().eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_EQ(rb->velocity(), glm::vec3(0.0f)); // no gravity by default: space
  rb->SetUseGravity(true);
  Step(engine);
  EXPECT_NEAR(rb->velocity().y, -9.81f * kDt, 1e-6f);
}

TEST_F(RigidbodyTest, KinematicBodiesStayWhereTheGamePutsThem) {
  Rigidbody* rb = Body({1, 2, 3});
  rb->SetKinematic(true);
  rb->SetVelocity({5, 0, 0});
  rb->AddForce({5, 0, 0}, ForceMode::Impulse);
  Step(engine, 3);
  EXPECT_EQ(rb->transform().position(), glm::vec3(1, 2, 3));
  rb->SetKinematic(false);
  Step(engine);
  EXPECT_NEAR(rb->transform().position().x, 1.0f + 5.0f * kDt, 1e-5f); // the old impulse was dropped
}

TEST_F(RigidbodyTest, TheTransformIsReadEveryStep) {
  // The game may place the body's object itself; the body moves on from there.
  Rigidbody* rb = Body();
  rb->SetVelocity({1, 0, 0});
  Step(engine);
  rb->transform().SetPosition({10, 0, 0});
  Step(engine);
  EXPECT_NEAR(rb->transform().position().x, 10.0f + kDt, 1e-5f);
}

TEST_F(RigidbodyTest, BadSettingsAreLoggedAndIgnored) {
  LogCapture capture;
  Rigidbody* rb = Body();
  rb->SetMass(0.0f);
  rb->SetMass(-1.0f);
  rb->SetDrag(-2.0f);
  rb->AddForce({NAN, 0, 0}, ForceMode::Impulse);
  EXPECT_EQ(rb->mass(), 1.0f);
  EXPECT_EQ(rb->drag(), 0.0f);
  EXPECT_EQ(capture.Count("rigid body on \"body\""), 4);
  Step(engine);
  EXPECT_TRUE(std::isfinite(rb->transform().position().x));
}

TEST_F(RigidbodyTest, ChildCollidersRideAlongAsOneBody) {
  // The body's own sphere and a child trigger overlap each other but never report it; the child carries the body
  // into a gate trigger at x = 3. The child sits 1 ahead of the body: it reaches the gate (radius 0.5, child radius
  // 0.5) when body x + 1 > 3 - 1, that is x > 1; at 2.5 units/s (0.05 per step) that is step 21 (x = 1.05).
  Rigidbody* rb = Body();
  AddSphere(&rb->object(), 0.5f, false);
  Object* nose = CreateObject("nose", &rb->transform());
  nose->transform().SetLocalPosition({1, 0, 0});
  AddSphere(nose, 0.5f, true);
  auto lnose = Count(nose);
  auto lgate = Count(Sphere("gate", {3, 0, 0}, 0.5f));
  EXPECT_EQ(rb->object().GetComponent<SphereCollider>()->attachedRigidbody(), rb);
  EXPECT_EQ(nose->GetComponent<SphereCollider>()->attachedRigidbody(), rb);

  rb->SetVelocity({2.5f, 0, 0});
  Step(engine, 20);
  EXPECT_EQ(lnose->enters, 0);
  Step(engine);
  EXPECT_EQ(lnose->enters, 1);
  EXPECT_EQ(lnose->Last(), "enter:gate");
  EXPECT_EQ(lgate->Last(), "enter:nose");
  // The body's own sphere (radius 0.5 at x = 1.05) is still 0.95 from the gate's edge: only the nose is in.
  EXPECT_EQ(lgate->enters, 1);
}

TEST_F(RigidbodyTest, WithoutTheBodyTheSameCollidersDoReportEachOther) {
  Object* root = CreateObject("root");
  AddSphere(root, 0.5f, false);
  Object* nose = CreateObject("nose", &root->transform());
  nose->transform().SetLocalPosition({0.5f, 0, 0});
  AddSphere(nose, 0.5f, true);
  auto lnose = Count(nose);
  Step(engine);
  EXPECT_EQ(lnose->enters, 1);
  root->AddComponent<Rigidbody>();
  Step(engine);
  EXPECT_EQ(lnose->exits, 1); // now one body
}

} // namespace
