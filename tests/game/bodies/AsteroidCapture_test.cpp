// Loose asteroids in gravity fields: the countdown, the light's pulsing, the pull along a line and what is handed
// over to whom.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "game/bodies/AsteroidControl.h"
#include "game/contact/GravityField.h"
#include "game/support/ArcadeFixture.h"

#include <glm/geometric.hpp>

namespace game::testing {
namespace {

class AsteroidCaptureTest : public ArcadeFixture {
protected:
  // A gravity field of the given power around body 0 of solar.
  GravityField* Field(SolarSystem* solar, float power, float size = 3.0f) {
    PlanetSystem* body = Body(solar, 0);
    engine::Object* object = engine::CreateObject("GravityField(Clone)", &body->transform());
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->SetTrigger(true);
    auto* field = object->AddComponent<GravityField>();
    field->ConfigSize(size);
    field->power = power;
    field->SetMyPlanet(body);
    return field;
  }

  // One still asteroid of the given mass at position.
  AsteroidControl* Rock(const glm::vec3& position, int mass) {
    creator->ConfigAsteroidArea(position, 1.0f, glm::vec3(0.0f));
    creator->CreateAsteroidArea(1, mass, 0.0f);
    auto* a = asteroids->transform()
                  .GetChild(asteroids->transform().childCount() - 1)
                  ->object()
                  .GetComponent<AsteroidControl>();
    a->speed = 0.0f;
    a->mass = mass;
    return a;
  }

  // Frames of exactly one physics step each.
  void Steps(int n) { engine.RunFrames(n, 0.02f); }
};

TEST_F(AsteroidCaptureTest, PowerSetsHowLongACaptureTakes) {
  struct Case {
    float power;
    int notYet, captured; // physics steps of 0.02 s in the field
  };
  // 10 / (0.02 x 100) = 5 steps (0.1 s); 10 / (0.02 x 34) = 14.7, so 15 steps (0.3 s).
  const Case cases[] = {{100.0f, 4, 5}, {34.0f, 14, 15}};
  for (const Case& c : cases) {
    SolarSystem* solar = MakeSolar("Other", glm::vec3(0.0f), {glm::vec3(0.0f)});
    Field(solar, c.power);
    AsteroidControl* a = Rock(glm::vec3(1.0f, 0.0f, 0.0f), 100);
    int steps = 0; // the asteroid starts inside: every step is a step in the field, the first one included
    while (!a->absorbed && steps < 100) {
      Steps(1);
      ++steps;
    }
    EXPECT_GT(steps, c.notYet) << c.power;
    EXPECT_EQ(steps, c.captured) << c.power;
    EXPECT_TRUE(a->isPulling());
    EXPECT_EQ(a->targetPlanet.get(), Body(solar, 0));
    engine::Destroy(&solar->object());
    a->BeDestroy();
    Steps(1);
  }
}

TEST_F(AsteroidCaptureTest, LightPulsesTowardsBlackAndTurnsRedWhenCaptured) {
  SolarSystem* solar = MakeSolar("Other", glm::vec3(0.0f), {glm::vec3(0.0f)});
  Field(solar, 10.0f);
  AsteroidControl* a = Rock(glm::vec3(1.0f, 0.0f, 0.0f), 100);
  const glm::vec4 initial = a->initialColor;
  EXPECT_FALSE(a->effect->object().activeSelf());
  Steps(1);
  EXPECT_TRUE(a->effect->object().activeSelf()); // something entered
  float maxShift = 0.0f;
  for (int i = 0; i < 48 && !a->absorbed; ++i) {
    Steps(1);
    maxShift = std::max(maxShift, a->shift);
    const glm::vec4 expected = initial + (glm::vec4(0, 0, 0, 1) - initial) * a->shift;
    ASSERT_NEAR(glm::distance(a->effect->color(), glm::clamp(expected, 0.0f, 1.0f)), 0.0f, 1e-5f);
  }
  EXPECT_LE(maxShift, 0.7f);
  EXPECT_LE(a->captureTime, 0.5f + 1e-4f);
  // Below 2.5 left the pulse runs at twice the rate.
  EXPECT_FLOAT_EQ(std::abs(a->delta), 0.03f);
  Steps(5);
  EXPECT_TRUE(a->absorbed);
  EXPECT_EQ(a->effect->color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(AsteroidCaptureTest, LooseAsteroidsPassThroughEachOtherButAFieldStillLightsThemAtFirstContact) {
  // A heap of asteroids on one spot: no pairs among them, so nothing is reported and no light comes on.
  std::vector<AsteroidControl*> heap;
  for (int i = 0; i < 30; ++i) heap.push_back(Rock(glm::vec3(1.0f + 0.01f * static_cast<float>(i), 0.0f, 0.0f), 10));
  Steps(3);
  EXPECT_EQ(engine.physics().triggerPairCount(), 0u);
  for (AsteroidControl* a : heap) EXPECT_FALSE(a->effect->object().activeSelf());
  // A field appears around them: every one is lit at the first step inside and counts down.
  SolarSystem* solar = MakeSolar("Other", glm::vec3(0.0f), {glm::vec3(0.0f)});
  Field(solar, 1.0f);
  Steps(1);
  EXPECT_EQ(engine.physics().triggerPairCount(), heap.size());
  for (AsteroidControl* a : heap) {
    EXPECT_TRUE(a->effect->object().activeSelf());
    EXPECT_LT(a->captureTime, AsteroidControl::kInitialCaptureTime);
  }
}

TEST_F(AsteroidCaptureTest, InterruptedCaptureStartsAgainAfterASecond) {
  SolarSystem* solar = MakeSolar("Other", glm::vec3(0.0f), {glm::vec3(0.0f)});
  Field(solar, 10.0f);
  AsteroidControl* a = Rock(glm::vec3(1.0f, 0.0f, 0.0f), 100);
  Steps(10);
  EXPECT_LT(a->captureTime, 9.0f);
  a->transform().SetPosition(glm::vec3(50.0f, 0.0f, 0.0f));
  Steps(45); // 0.9 s outside: still counting down from where it was
  EXPECT_LT(a->captureTime, 9.0f);
  Steps(10);
  EXPECT_EQ(a->captureTime, AsteroidControl::kInitialCaptureTime);
  EXPECT_FALSE(a->effect->object().activeSelf());
}

TEST_F(AsteroidCaptureTest, PulledIntoThePlayersNearestBodyWhichTakesTheMass) {
  SolarSystem* player = MakeSolar("Player", glm::vec3(0.0f), {glm::vec3(0.0f), glm::vec3(4.0f, 0.0f, 0.0f)});
  StartArcade(player);
  Field(player, 100.0f, 6.0f);
  AsteroidControl* a = Rock(glm::vec3(3.0f, 0.0f, 0.5f), 250);
  Steps(6);
  ASSERT_TRUE(a->absorbed);
  EXPECT_EQ(a->targetPlanet.get(), Body(player, 1)); // nearest, not the field's own body
  ASSERT_TRUE(a->line);
  EXPECT_TRUE(a->line->object().activeInHierarchy());
  EXPECT_EQ(a->line->GetPosition(1), Body(player, 1)->transform().position());
  const engine::Ref<engine::LineRenderer> line = a->line;

  engine.RunFrames(120, 1.0f / 60.0f);
  EXPECT_FALSE(a->object().activeSelf());
  EXPECT_EQ(a->transform().parent(), pool->GetBufferPlace("Asteroid"));
  EXPECT_FALSE(line->object().activeSelf()); // the line went back too
  EXPECT_EQ(Body(player, 1)->parameter().mass, 1250);
  EXPECT_EQ(Body(player, 0)->parameter().mass, 1000);
  EXPECT_EQ(control->earnedMass, 250);
}

TEST_F(AsteroidCaptureTest, BodiesThatTakeNothingAreSkipped) {
  SolarSystem* solar = MakeSolar("Other", glm::vec3(0.0f), {glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f)});
  Body(solar, 1)->parameter().AbsorbIndex = -1;
  EXPECT_EQ(AsteroidControl::FindClosestPlanet(solar, glm::vec3(1.0f, 0.0f, 0.0f)), Body(solar, 0));
  Body(solar, 0)->object().SetActive(false);
  // Nobody qualifies: the main body, destroyed or not.
  EXPECT_EQ(AsteroidControl::FindClosestPlanet(solar, glm::vec3(1.0f, 0.0f, 0.0f)), Body(solar, 0));
  EXPECT_EQ(AsteroidControl::FindClosestPlanet(nullptr, glm::vec3(0.0f)), nullptr);
}

TEST_F(AsteroidCaptureTest, BodyDestroyedDuringThePullTakesNothing) {
  SolarSystem* player = MakeSolar("Player", glm::vec3(0.0f), {glm::vec3(0.0f)});
  StartArcade(player);
  Field(player, 100.0f);
  AsteroidControl* a = Rock(glm::vec3(2.0f, 0.0f, 0.0f), 300);
  Steps(6);
  ASSERT_TRUE(a->isPulling());
  // Destroyed by damage: the body is only deactivated and its object stays.
  Body(player, 0)->DamageByOthers(-1);
  ASSERT_TRUE(Body(player, 0)->isDestroy());
  engine.RunFrames(3, 1.0f / 60.0f);
  EXPECT_FALSE(a->object().activeSelf());
  EXPECT_FALSE(a->isPulling());
  EXPECT_EQ(Body(player, 0)->parameter().mass, 1000);
  EXPECT_EQ(control->earnedMass, 0);
}

TEST_F(AsteroidCaptureTest, AnotherSystemsCaptureAddsNothingAnywhere) {
  SolarSystem* player = MakeSolar("Player", glm::vec3(100.0f, 0.0f, 0.0f), {glm::vec3(0.0f)});
  StartArcade(player);
  SolarSystem* other = MakeSolar("Other", glm::vec3(0.0f), {glm::vec3(0.0f)});
  Field(other, 100.0f);
  AsteroidControl* a = Rock(glm::vec3(1.0f, 0.0f, 0.0f), 300);
  engine.RunFrames(150, 1.0f / 60.0f);
  EXPECT_FALSE(a->object().activeSelf());
  EXPECT_EQ(Body(other, 0)->parameter().mass, 1000);
  EXPECT_EQ(Body(player, 0)->parameter().mass, 1000);
  EXPECT_EQ(control->earnedMass, 0);
}

TEST_F(AsteroidCaptureTest, BlackHoleFieldSwallowsAtOnce) {
  SolarSystem* solar = MakeSolar("Other", glm::vec3(0.0f), {glm::vec3(0.0f)});
  GravityField* field = Field(solar, 100.0f);
  int calls = 0;
  field->onGravityCaptureAsteroid = [&](AsteroidControl* asteroid) {
    ++calls;
    asteroid->AbsorbedByBlackHole(Body(solar, 0));
  };
  AsteroidControl* a = Rock(glm::vec3(1.0f, 0.0f, 0.0f), 100);
  Steps(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(a->absorbed);
  EXPECT_LE(a->captureTime, 0.0f);
  EXPECT_EQ(a->effect->color(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(AsteroidCaptureTest, DriftsAndSpinsEveryFrame) {
  creator->ConfigAsteroidArea(glm::vec3(0.0f), 2.0f, glm::vec3(0.0f, 0.0f, 1.0f));
  creator->CreateAsteroidArea(1, 10, 0.0f);
  auto* a = asteroids->transform().GetChild(0)->object().GetComponent<AsteroidControl>();
  const glm::vec3 start = a->transform().position();
  const glm::quat spin = a->image->transform().localRotation();
  engine.RunFrames(60, 1.0f / 60.0f);
  EXPECT_NEAR(glm::distance(a->transform().position(), start + a->direction * a->speed), 0.0f, 1e-3f);
  const float turned = glm::degrees(glm::angle(glm::inverse(spin) * a->image->transform().localRotation()));
  EXPECT_NEAR(turned, a->selfRotateSpeed * 36.0f, 0.1f);
}

} // namespace
} // namespace game::testing
