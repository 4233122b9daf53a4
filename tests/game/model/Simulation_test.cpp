// Ten simulated seconds of a live system: bodies revolve at 90 / r degrees per second on outer orbits and 9 / r on
// orbit 0, moons at their own revolutionSpeed, images spin at 36 x selfRotateSpeed, a negative direction reverses.
#include "game/model/ModelFixture.h"
#include "game/model/SubPlanetControl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test {
namespace {

// Signed difference b - a of two angles in degrees, in (-180, 180].
float AngleDelta(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// The angle of a point on an orbit placed at (r sin t, 0, r cos t).
float PlacedAngle(const glm::vec3& p) { return glm::degrees(std::atan2(p.x, p.z)); }

SubPlanetControl* AddMoon(PlanetSystem& parent, float revolutionSpeed, float selfRotateSpeed) {
  auto record = std::make_shared<GameDefine::SubPlanetDetail>();
  record->type = PlanetType::subPlanet;
  record->size = 0.3f;
  record->revolutionSpeed = revolutionSpeed;
  record->selfRotateSpeed = selfRotateSpeed;
  engine::Object* o = engine::CreateObject("SubPlanet");
  engine::CreateObject("Image", &o->transform());
  auto* moon = o->AddComponent<SubPlanetControl>();
  moon->CreatePlanet(record);
  parent.AddSubPlanet(moon);
  return moon;
}

TEST_F(ModelTest, TenSecondsOfMotion) {
  SolarSystem* s = MakeSystem(3);
  PlanetSystem* c1 = AddSun(*s, 0, 1);
  AddSun(*s, 0, 2);
  PlanetSystem* outer = AddRock(*s, 1, 1);
  PlanetSystem* reversed = AddRock(*s, 2, 1);
  s->Orbits[2]->detail->direction = -3;
  s->ReconfigOrbitPlant();
  outer->info->selfRotateSpeed = 0.4f; // 14.4 degrees per second
  SubPlanetControl* moon = AddMoon(*outer, -20.0f, 0.25f);

  engine_.RunFrames(1); // bodies take their first step at the end of the first frame
  const float a0 = c1->accAngle, a1 = outer->accAngle, a2 = reversed->accAngle;
  const float m0 = PlacedAngle(moon->transform().localPosition());
  const float spin0 = outer->image->transform().localEulerAngles().y;
  const float moonSpin0 = moon->image->transform().localEulerAngles().y;

  engine_.RunFrames(600); // 10 s at 60 frames per second

  const float r0 = s->Orbits[0]->detail->radius, r1 = s->Orbits[1]->detail->radius;
  const float r2 = s->Orbits[2]->detail->radius;
  EXPECT_NEAR(AngleDelta(a0, c1->accAngle), std::fmod(9.0f / r0 * 10.0f, 360.0f), 0.05f);
  EXPECT_NEAR(std::fmod(AngleDelta(a1, outer->accAngle) + 360.0f, 360.0f), std::fmod(90.0f / r1 * 10.0f, 360.0f),
              0.05f);
  EXPECT_NEAR(std::fmod(AngleDelta(a2, reversed->accAngle) + 360.0f, 360.0f),
              std::fmod(360.0f - std::fmod(90.0f / r2 * 10.0f, 360.0f), 360.0f), 0.05f);

  // The body stands where its angle says (one step behind: placed, then advanced).
  const glm::vec3 p = outer->transform().localPosition();
  EXPECT_NEAR(glm::length(p), r1, 1e-3f);

  // Moons: -20 degrees per second whatever their distance; the last placement is one step behind accAngle.
  EXPECT_NEAR(AngleDelta(m0, PlacedAngle(moon->transform().localPosition())), -200.0f + 360.0f, 0.1f);
  EXPECT_NEAR(glm::length(moon->transform().localPosition()), 1 + 0.3f * 0.3f + 0.2f, 1e-4f);

  EXPECT_NEAR(AngleDelta(spin0, outer->image->transform().localEulerAngles().y), 144.0f, 0.1f);
  EXPECT_NEAR(AngleDelta(moonSpin0, moon->image->transform().localEulerAngles().y), 90.0f, 0.1f);
}

TEST_F(ModelTest, CentreBodyAloneDoesNotMoveButSpins) {
  SolarSystem* s = MakeSystem(1);
  PlanetSystem* c = AddSun(*s, 0, 2);
  c->info->selfRotateSpeed = 1.0f;
  s->ReconfigOrbitPlant();
  engine_.RunFrames(61);
  EXPECT_EQ(c->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_NEAR(c->image->transform().localEulerAngles().y, 36.0f * 61 / 60, 0.05f);
}

TEST_F(ModelTest, MoonWithoutRevolutionStaysAtItsPivotAndStillSpins) {
  SolarSystem* s = MakeSystem(1);
  PlanetSystem* c = AddSun(*s, 0, 2);
  SubPlanetControl* moon = AddMoon(*c, 0.0f, 0.5f);
  EXPECT_EQ(moon->transform().parent()->object().name(), "SubOribt-0");
  SubPlanetControl* second = AddMoon(*c, 30.0f, 0.5f);
  EXPECT_EQ(second->transform().parent()->object().name(), "SubOribt-1");
  engine_.RunFrames(30);
  EXPECT_EQ(moon->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_NEAR(moon->image->transform().localEulerAngles().y, 0.5f * 36.0f * 30 / 60,
              0.05f); // the first step, at creation, had no frame time
}

} // namespace
} // namespace game::test
