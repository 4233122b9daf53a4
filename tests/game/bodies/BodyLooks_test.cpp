// The looks of stars, gas and rock planets, neutron stars and black holes: the material parameters they set from
// their records, how they follow size changes, and their gravity fields.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/arcade/GameControl.h"
#include "game/bodies/BlackHoleControl.h"
#include "game/bodies/GasPlanetControl.h"
#include "game/bodies/NeutronStarBeam.h"
#include "game/bodies/NeutronStarControl.h"
#include "game/bodies/PlanetCreator.h"
#include "game/bodies/RockPlanetControl.h"
#include "game/bodies/SunControl.h"
#include "game/bodies/SunLight.h"
#include "game/contact/GravityField.h"
#include "game/contact/PlanetBody.h"
#include "game/generation/ModelScene.h"
#include "game/generation/SolarCreator.h"
#include "game/model/FieldOwner.h"
#include "game/model/PlanetLevel.h"
#include "game/model/PlanetSystem.h"
#include "game/model/RingControl.h"
#include "game/model/SolarSystem.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

using namespace GameDefine;

// Builds a fresh model scene for each test, creates bodies from detail records and compares what
// reaches their materials, transforms, particle systems, beams and gravity fields with those
// records. A record is filled in first, then handed to a Create or Add call, and the body's
// control component is fetched from the resulting object. Later size changes go through
// UpgradePlanet or the "PlanetUpgrade" message, while animation, ring shadows, light position,
// beam hits and shrinking need engine_ to run frames. The capture and beam tests also put bodies
// into solar systems, because who owns a body decides who is paid or hurt.
class BodyLooksTest : public ::testing::Test {
protected:
  // The seed is set before the scene is built, so random draws made while creating the scene or
  // the bodies repeat from run to run.
  void SetUp() override {
    engine::Random::InitState(11);
    scene_ = CreateModelScene();
  }
  // Returns a reference to the renderer's material, so a test can hold it and read later changes
  // through it. Nothing is checked on the way: the image must exist and carry a MeshRenderer with
  // a material.
  static engine::Material& Mat(const engine::Ref<engine::Object>& image) {
    return *image->GetComponent<engine::MeshRenderer>()->material();
  }
  // A ring carries its renderer on its own object, with no separate image in between.
  static engine::Material& Mat(const engine::Ref<RingControl>& ring) {
    return *ring->object().GetComponent<engine::MeshRenderer>()->material();
  }
  // Declared before scene_ so that it is destroyed after it: the references held by scene_ are
  // released while the engine still exists.
  engine::Engine engine_;
  ModelScene scene_;
};

TEST_F(BodyLooksTest, StarScaleParticlesAndField) {
  auto detail = PlanetCreator::CreateSunDetail(34, 1.0f);
  auto* star = scene_.planet->CreateSun(detail)->object().GetComponent<SunControl>();
  ASSERT_NE(star, nullptr);
  // The template's sizes, as remembered.
  const engine::MinMaxFloat glow0 = star->mainRange, flare0 = star->flareRange, big0 = star->flareBigRange;
  // With an empty range the scaled comparisons below would hold as 0 == 0 whatever factor was
  // applied.
  ASSERT_GT(glow0.max, 0);
  // A star is drawn at twice its size: size 1 gives scale 2, and the upgrade to size 2 further
  // down gives 4. The three particle sizes use the same factor.
  EXPECT_EQ(star->image->transform().localScale(), glm::vec3(2.0f));
  EXPECT_EQ(star->glow->main.startSize, glow0 * 2.0f);
  EXPECT_EQ(star->flares->main.startSize, flare0 * 2.0f);
  EXPECT_EQ(star->flares_big->main.startSize, big0 * 2.0f);
  // The template keeps the glow inactive, so this shows that creating the star switched it on.
  EXPECT_TRUE(star->glow->object().activeSelf());
  EXPECT_FLOAT_EQ(star->gravity->size, 3.0f);
  EXPECT_FLOAT_EQ(star->gravity->power, 10.0f);
  EXPECT_EQ(FieldPlanet(*star->gravity), star->myPlanet.get());

  // Row 34 looks like row 1.
  EXPECT_EQ(Mat(star->image).GetColor("_Color1"), SunControl::mainColor[1].color1);
  EXPECT_EQ(Mat(star->image).GetColor("_Color2"), SunControl::mainColor[1].color2);
  EXPECT_EQ(star->glow->main.startColor.min, SunControl::mainColor[1].effectColor);
  EXPECT_EQ(Mat(star->image).GetTextureScale("_MainTex"), glm::vec2(0.25f, 0.25f));

  // Growing by size goes through the message and is relative to the template, never compounding.
  auto* planet = star->myPlanet.get();
  // The same size is sent twice on purpose: one call could not tell scaling from the template
  // apart from scaling the current value.
  planet->UpgradePlanet(2.0f);
  planet->UpgradePlanet(2.0f);
  EXPECT_EQ(star->image->transform().localScale(), glm::vec3(4.0f));
  EXPECT_EQ(star->glow->main.startSize, glow0 * 4.0f);
  // The remembered range must stay unscaled, as it is the base that the next size change
  // multiplies.
  EXPECT_EQ(star->mainRange, glow0);
}

// Plays one full pass of the sheet in steps of a twelfth of a frame: 16 x 12 = 192 steps last 16
// sheet frames. Steps this fine cannot jump over a frame between two samples.
TEST_F(BodyLooksTest, StarSurfaceCyclesThroughTheSheet) {
  auto* star = scene_.planet->CreateSun(PlanetCreator::CreateSunDetail(0, 1.0f))->object().GetComponent<SunControl>();
  ASSERT_EQ(star->columns * star->rows, 16);
  const float frame = 1.0f / star->framesPerSecond;
  EXPECT_EQ(star->index, 1); // the first frame shown is frame 1
  std::set<std::pair<float, float>> offsets;
  std::vector<int> seen;
  for (int i = 0; i < 16 * 12; ++i) {
    engine_.Frame(frame / 12);
    // Only changes of index are stored, so seen lists the frames in the order shown, without the
    // repeats from sampling each one about twelve times.
    if (seen.empty() || seen.back() != star->index) seen.push_back(star->index);
    const glm::vec2 o = Mat(star->image).GetTextureOffset("_MainTex");
    offsets.insert({o.x, o.y});
  }
  // A lower bound rather than an exact count, since rounding in the summed time steps may put the
  // last change just before or after the end. It also keeps the loop below from passing on a
  // nearly empty list.
  ASSERT_GE(seen.size(), 16u);
  // The remainder covers the wrap: after frame 15 comes (15 + 1) % 16 = 0.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % 16);
  // The set drops duplicates, so 16 entries mean that no two frames share a cell. Exact float
  // comparison works here because quarters have exact binary values.
  EXPECT_EQ(offsets.size(), 16u);
  // Frame 0 is the top-left one: offset (0, 1 - 1/4).
  EXPECT_TRUE(offsets.count({0.0f, 0.75f}));
  // In a sheet of 4 by 4 cells frame 15 is column 3 of row 3: x = 3 / 4 = 0.75 and y = 1 - 4 / 4 =
  // 0.
  EXPECT_TRUE(offsets.count({0.75f, 0.0f})); // frame 15: bottom right
}

TEST_F(BodyLooksTest, GasAndRockMaterials) {
  auto gas = PlanetCreator::CreateGasPlanetDetail(1.3f);
  // Set before the body is created, because creation is the step that carries the record over to
  // the material.
  gas->textureNumber = 2;
  auto* g = scene_.planet->CreateGasPlanet(gas)->object().GetComponent<GasPlanetControl>();
  engine::Material& gm = Mat(g->image);
  EXPECT_EQ(gm.GetTexture("_MainTex"), scene_.planet->gasPlanetTexture[2]);
  EXPECT_EQ(gm.GetColor("_Color"), gas->mainColor.color());
  EXPECT_EQ(gm.GetColor("_GroundColor"), gas->groundColor.color());
  EXPECT_EQ(gm.GetFloat("_MainColorScale"), gas->mainColorScale);
  EXPECT_EQ(gm.GetFloat("_Brightness"), gas->brightness);
  EXPECT_EQ(gm.GetColor("_Emission"), gas->emissionColor.color());
  EXPECT_EQ(gm.GetFloat("_EmissionLevel"), gas->emissionLevel);
  // A gas planet is drawn at exactly its size, without the doubling a star gets.
  EXPECT_EQ(g->image->transform().localScale(), glm::vec3(1.3f));

  auto rock = PlanetCreator::CreateRockPlanetDetail(1.1f);
  // Mask and texture get different numbers, so a mix-up of the two fields would show.
  rock->aplhaMaskNumber = 1;
  rock->textureNumber = 3;
  auto* r = scene_.planet->CreateRockPlanet(rock)->object().GetComponent<RockPlanetControl>();
  engine::Material& rm = Mat(r->image);
  EXPECT_EQ(rm.GetTexture("_TopMask"), scene_.planet->rockAlphaMaskTexture[1]);
  EXPECT_EQ(rm.GetTexture("_MainTex"), scene_.planet->rockPlanetTexture[3]);
  EXPECT_EQ(rm.GetFloat("_MainSize"), rock->mainBodysize);
  EXPECT_EQ(rm.GetFloat("_ColorShift"), rock->mainColorShift);
  EXPECT_EQ(rm.GetColor("_EmissionDeep"), rock->emissionDeepColor.color());
  EXPECT_EQ(rm.GetFloat("_EmissionLevel"), rock->emissionLevel);

  // Bodies never share colours: each renderer works on its own material.
  auto* g2 = scene_.planet->CreateGasPlanet()->object().GetComponent<GasPlanetControl>();
  // Compares addresses, not values: two materials with equal colours would still have to be
  // separate objects.
  EXPECT_NE(&Mat(g2->image), &gm);
  EXPECT_EQ(gm.GetColor("_Color"), gas->mainColor.color());
}

// A rock planet's size grows by only 0.02 a level, so its look carries the growth: the age follows the level that
// the size stands for, shows from the first levels on, and a level-up through "PlanetUpgrade" moves it.
TEST_F(BodyLooksTest, RockLookAgesWithTheLevel) {
  // Goes from level to size to age, because AgeOf knows only the size. Level 10, for example, is
  // size 0.50 + 9 x 0.02 = 0.68.
  const auto age = [](int level) { return RockPlanetControl::AgeOf(PlanetLevel::GetSize(PlanetType::rock, level)); };
  EXPECT_FLOAT_EQ(age(1), 0.0f);
  EXPECT_GT(age(5), 0.2f) << "level 5 (size 0.58) already looks older than level 1 (0.50)";
  // The age must rise strictly at each level. Together with the two limits below this describes a
  // curve that flattens: levels 60 to 101 share less than 0.05 of age, yet none of them may stand
  // still or reach 1.
  for (int level = 2; level <= 101; ++level) ASSERT_GT(age(level), age(level - 1)) << level;
  EXPECT_GT(age(60), 0.95f);
  EXPECT_LT(age(101), 1.0f);

  // Size 0.5 is that of level 1, so the look starts at age 0 and any later age comes from the
  // message.
  auto* r = scene_.planet->CreateRockPlanet(PlanetCreator::CreateRockPlanetDetail(0.5f))
                ->object()
                .GetComponent<RockPlanetControl>();
  engine::Material& m = Mat(r->image);
  EXPECT_FLOAT_EQ(m.GetFloat("_Age"), 0.0f);
  // The message carries the new size, not the level.
  r->object().SendMessage("PlanetUpgrade", PlanetLevel::GetSize(PlanetType::rock, 10));
  EXPECT_FLOAT_EQ(m.GetFloat("_Age"), age(10));
  EXPECT_EQ(r->image->transform().localScale(), glm::vec3(PlanetLevel::GetSize(PlanetType::rock, 10)));
}

// A ringed planet and its rings shade each other: the surface learns the plane of the innermost ring through its
// centre and the rings' reach, each ring the planet's radius in its own units; without rings the surface casts none.
TEST_F(BodyLooksTest, RingsAndPlanetShareWhereTheirShadowsFall) {
  auto* planet =
      scene_.planet->CreateGasPlanet(PlanetCreator::CreateGasPlanetDetail(1.5f))->object().GetComponent<PlanetSystem>();
  ASSERT_NE(planet, nullptr);
  engine::Material& surface = Mat(planet->image);
  // The ring parameters are read only after a frame has run, here and after each change below.
  engine_.Frame(1.0f / 60);
  EXPECT_EQ(surface.GetVector("_RingPlane").w, 0.0f) << "no ring, no shadow";

  planet->AddNewRing({30.0f, 0.0f, 10.0f});
  planet->AddNewRing({30.0f, 0.0f, 10.0f});
  ASSERT_EQ(planet->rings.size(), 2u);
  engine_.Frame(1.0f / 60);
  const glm::vec4 plane = surface.GetVector("_RingPlane");
  EXPECT_EQ(plane.w, 1.0f);
  // Drops w, which serves as the switch for the shadow (0 without rings, 1 with them), and keeps
  // the normal in x, y and z.
  const glm::vec3 n(plane);
  const engine::Transform& inner = planet->rings[0]->transform();
  EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
  // Right and forward both lie in the ring's plane, so a unit vector perpendicular to the two is
  // its normal. The sign is left open: either side of the ring will do.
  EXPECT_NEAR(glm::dot(n, inner.right()), 0.0f, 1e-5f) << "the normal stands on the ring's plane";
  EXPECT_NEAR(glm::dot(n, inner.forward()), 0.0f, 1e-5f);
  // Ring disc from 0.6 to 1 at scale 1; the rings are scaled 1.5 and 1.5 + 0.13.
  const glm::vec4 size = surface.GetVector("_RingSize");
  // The reach starts at the inner edge of the first ring, 0.6 x 1.5 = 0.9, and ends at the outer
  // edge of the last one, 1.63.
  EXPECT_NEAR(size.x, 0.6f * 1.5f, 1e-5f);
  EXPECT_NEAR(size.y, 1.0f * 1.63f, 1e-5f);
  // The planet (radius 0.5 x 1.5) in ring units: 0.5 for the first ring, 0.75 / 1.63 for the second.
  EXPECT_NEAR(Mat(planet->rings[0]).GetFloat("_PlanetRadius"), 0.5f, 1e-5f);
  EXPECT_NEAR(Mat(planet->rings[1]).GetFloat("_PlanetRadius"), 0.75f / 1.63f, 1e-5f);

  // The planet grows: the reach follows.
  planet->UpgradePlanet(2.0f);
  engine_.Frame(1.0f / 60);
  // The outer ring keeps its 0.13 step above the planet's size: 2.0 + 0.13 = 2.13. The planet's
  // radius is now 0.5 x 2 = 1, hence 1 / 2.13 in that ring's units.
  EXPECT_NEAR(surface.GetVector("_RingSize").y, 2.13f, 1e-5f);
  EXPECT_NEAR(Mat(planet->rings[1]).GetFloat("_PlanetRadius"), 1.0f / 2.13f, 1e-5f);

  // The outer ring goes first, so rings[0] still names the inner one even if the list shrinks at
  // once. In the other order rings[1] could be out of range.
  planet->DestroyRing(planet->rings[1].get());
  planet->DestroyRing(planet->rings[0].get());
  engine_.RunFrames(2);
  EXPECT_EQ(surface.GetVector("_RingPlane").w, 0.0f) << "the last ring gone, the shadow goes with it";
}

TEST_F(BodyLooksTest, LightSourceReachesTheShaderAndStaysWhenGone) {
  // A bare object is enough as the light, since only its position is compared.
  engine::Object* sun = engine::CreateObject("Light");
  sun->transform().SetPosition(glm::vec3(3, 4, 5));
  auto* g = scene_.planet->CreateGasPlanet()->object().GetComponent<GasPlanetControl>();
  auto* light = g->image->GetComponent<SunLight>();
  light->ConfigSunPosition(sun);
  engine_.Frame(1.0f / 60);
  EXPECT_EQ(Mat(g->image).GetVector("_Sun"), glm::vec4(3, 4, 5, 0));
  // Moving the light after the first frame shows that the position is read again while running,
  // not just once when it is configured.
  sun->transform().SetPosition(glm::vec3(-1, 0, 2));
  engine_.Frame(1.0f / 60);
  EXPECT_EQ(Mat(g->image).GetVector("_Sun"), glm::vec4(-1, 0, 2, 0));
  engine::Destroy(sun);
  // SunLight now runs with its light destroyed. The last position must remain, since a reset to
  // zero would make the shading jump.
  engine_.RunFrames(2);
  EXPECT_EQ(Mat(g->image).GetVector("_Sun"), glm::vec4(-1, 0, 2, 0));
}

TEST_F(BodyLooksTest, NeutronStarFieldAndBeams) {
  float apart = 0;
  // Two sizes show which values follow the star and which do not: field size, field power and hit
  // collider are the same for 0.1 and 0.3, while the image scale and the beam offsets change.
  for (float size : {0.1f, 0.3f}) {
    auto d = PlanetCreator::CreateNeutronDetail();
    d->size = size;
    d->beamLength = 1.5f;
    auto* n = scene_.planet->CreateNeutronPlanet(d)->object().GetComponent<NeutronStarControl>();
    ASSERT_NE(n, nullptr);
    // Far from the other star: a body of no system is fair game for a beam.
    n->transform().SetPosition(glm::vec3(apart += 100, 0, 0));
    EXPECT_FLOAT_EQ(n->gravity->size, 2.0f);
    EXPECT_FLOAT_EQ(n->gravity->power, 34.0f);
    EXPECT_EQ(FieldPlanet(*n->gravity), n->planet.get());
    EXPECT_EQ(n->image->transform().localScale(), glm::vec3(size));
    EXPECT_EQ(n->beam->hitCollider->size(), glm::vec3(0.6f, 0.6f, 30.0f));
    // The two beams start at opposite sides of the star, one size away from its centre along z.
    EXPECT_EQ(n->beam->beamImage[0]->transform().localPosition(), glm::vec3(0, 0, size));
    EXPECT_EQ(n->beam->beamImage[1]->transform().localPosition(), glm::vec3(0, 0, -size));
    // The beam length stretches only the y axis, so the beam's width does not depend on it.
    EXPECT_EQ(n->beam->beamImage[1]->transform().localScale(), glm::vec3(1, 1.5f, 1));
    EXPECT_EQ(Mat(n->beam->beamImage[0]).GetColor("_Color"), d->beamColor.color());
    EXPECT_EQ(n->planet->GetDetail(), d);
    // Growing rescales the star but not the beams.
    n->planet->UpgradePlanet(0.5f);
    EXPECT_EQ(n->image->transform().localScale(), glm::vec3(0.5f));
    EXPECT_EQ(n->beam->beamImage[1]->transform().localScale(), glm::vec3(1, 1.5f, 1));
    // The beams sweep at beamRate degrees per second.
    const glm::quat before = n->beamImage->transform().localRotation();
    engine_.Frame(0.1f);
    // The inverse of the old rotation times the new one leaves just the turn made in this frame,
    // whatever the starting angle or axis. glm gives it in radians.
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * n->beamImage->transform().localRotation()));
    EXPECT_NEAR(turned, d->beamRate * 0.1f, 0.5f);
  }
}

// The expected values follow two ratios: scale is size / 0.3 and field size is 10 x size. For size
// 0.5 that is 0.5 / 0.3 = 5 / 3 and a field of 5.
TEST_F(BodyLooksTest, BlackHoleScaleAndField) {
  struct Case {
    float size, scale, field;
  };
  for (const Case& c : {Case{0.3f, 1.0f, 3.0f}, Case{0.5f, 5.0f / 3.0f, 5.0f}}) {
    auto d = PlanetCreator::CreateBlackHoleDetail();
    d->size = c.size;
    auto* h = scene_.planet->CreateBlackHole(d)->object().GetComponent<BlackHoleControl>();
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(h->image->transform().localScale().x, c.scale, 1e-5f);
    EXPECT_NEAR(h->gravity->size, c.field, 1e-5f);
    EXPECT_FLOAT_EQ(h->gravity->power, 100.0f);
    EXPECT_TRUE(h->gravity->onGravityCaptureAsteroid);
    EXPECT_EQ(h->cam.get(), scene_.camPosition.get());
    h->planet->UpgradePlanet(0.6f);
    EXPECT_NEAR(h->image->transform().localScale().x, 2.0f, 1e-5f); // 0.6 / 0.3
  }
}

TEST_F(BodyLooksTest, BlackHoleCapturesABody) {
  auto* hole =
      scene_.planet->CreateBlackHole(PlanetCreator::CreateBlackHoleDetail())->object().GetComponent<BlackHoleControl>();
  auto gasRecord = PlanetCreator::CreateGasPlanetDetail(1.3f);
  // Mass and HP start high, so the HP of 0 checked below can only come from the capture.
  gasRecord->parameter->mass = 5000;
  gasRecord->parameter->HP = 5000;
  auto* victim = scene_.planet->CreateGasPlanet(gasRecord)->object().GetComponent<PlanetSystem>();
  victim->transform().SetPosition(glm::vec3(4, 0, 0));
  // Holds the visible part on its own, because it outlives its place in the victim: it is moved
  // under the hole and followed until it is destroyed.
  engine::Ref<engine::Object> part = victim->image;
  const glm::vec3 where = part->transform().position();
  hole->OnCapturePlanet(*victim);
  // The visible part moves under the hole, keeping its place, while the body is switched off.
  EXPECT_TRUE(part->transform().IsChildOf(hole->transform()));
  EXPECT_NEAR(glm::length(part->transform().position() - where), 0.0f, 1e-4f);
  // Checked before any frame has run: the body is marked and its HP cleared within the
  // OnCapturePlanet call, while the visible part lives on to shrink.
  EXPECT_TRUE(victim->isDestroy());
  EXPECT_EQ(gasRecord->parameter->HP, 0);
  engine_.RunFrames(20); // a third of a second: shrinking
  ASSERT_TRUE(part);
  EXPECT_LT(part->transform().localScale().x, 1.3f);
  engine_.RunFrames(20);
  // The reference turns false once its object is destroyed, so the shrinking ends between one
  // third and two thirds of a second after the capture.
  EXPECT_FALSE(part);
}

TEST_F(BodyLooksTest, BlackHoleCaptureEarnsGpOnlyForThePlayer) {
  SolarSystem* player = scene_.solar->CreateEmptySolarSystem();
  SolarSystem* enemy = scene_.solar->CreateEmptySolarSystem();
  // Bodies are added to orbit 0 below, so each system needs its first orbit beforehand.
  player->CreateNewOrbit();
  enemy->CreateNewOrbit();
  auto* arcade = engine::CreateObject("GameControl")->AddComponent<GameControl>();
  // Tells the arcade which system is the player's; captures by holes of other systems are not
  // paid.
  arcade->mySolar = player;
  auto Hole = [&](SolarSystem* s) {
    return s->AddBlackHole(PlanetCreator::CreateBlackHoleDetail(), 0)->object().GetComponent<BlackHoleControl>();
  };
  BlackHoleControl* mine = Hole(player);
  BlackHoleControl* theirs = Hole(enemy);
  PlanetSystem* rock = enemy->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(1), 0);
  PlanetSystem* otherHole = Hole(enemy)->planet.get();
  PlanetSystem* myRock = player->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(1), 0);

  mine->OnCapturePlanet(*otherHole);
  EXPECT_EQ(arcade->earnedGP, 20);
  mine->OnCapturePlanet(*rock);
  // earnedGP is a running total: 20 for the black hole plus 1 for the rock planet.
  EXPECT_EQ(arcade->earnedGP, 21);
  theirs->OnCapturePlanet(*myRock); // an enemy hole earns the player nothing
  EXPECT_EQ(arcade->earnedGP, 21);
  // The enemy's capture takes effect all the same; only the payment is left out.
  EXPECT_TRUE(myRock->isDestroy());
}

TEST_F(BodyLooksTest, BeamsHurtOnlyOtherSystemsBodies) {
  SolarSystem* mine = scene_.solar->CreateEmptySolarSystem();
  SolarSystem* other = scene_.solar->CreateEmptySolarSystem();
  mine->CreateNewOrbit();
  other->CreateNewOrbit();
  auto nd = PlanetCreator::CreateNeutronDetail();
  nd->beamPower = 150;
  nd->axis = Axis{};
  PlanetSystem* star = mine->AddNeutronPlanet(nd, 0);
  auto* control = star->object().GetComponent<NeutronStarControl>();
  // Set on the control once the star exists. With a turning beam the victims could leave it
  // between the two steps.
  control->beamRate = 0; // keep the beams along z
  auto Victim = [&](SolarSystem* s, bool hole) {
    PlanetSystem* p = hole ? s->AddBlackHole(PlanetCreator::CreateBlackHoleDetail(), 0)
                           : s->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(1), 0);
    // High enough that the hits of two steps cannot use it up, so the victims are still there when
    // their HP is compared.
    p->parameter().mass = p->parameter().HP = 100000;
    return p;
  };
  PlanetSystem* enemy = Victim(other, false);
  PlanetSystem* enemyHole = Victim(other, true);
  PlanetSystem* friendly = Victim(mine, false);
  // All inside the beam along +z, away from the star itself.
  star->transform().SetPosition(glm::vec3(0, 0, 0));
  enemy->transform().SetPosition(glm::vec3(0, 0, 6));
  // Placed on the side opposite the enemy planet, where the second beam points.
  enemyHole->transform().SetPosition(glm::vec3(0, 0, -6));
  // Farther out along the same beam as the enemy at 6, so full HP here is not a matter of aim.
  friendly->transform().SetPosition(glm::vec3(0, 0, 8));
  other->transform().SetPosition(glm::vec3(0));
  engine_.Frame(0.02f); // one physics step: entry
  const int afterEntry = enemy->parameter().HP;
  EXPECT_LT(afterEntry, 100000);
  // The loss must be a whole number of hits of 150, but how many fall into the first step is left
  // open: 99850 and 99700 would both pass.
  EXPECT_EQ((100000 - afterEntry) % 150, 0);
  engine_.Frame(0.02f); // staying: hurt again
  EXPECT_LT(enemy->parameter().HP, afterEntry);
  EXPECT_EQ(friendly->parameter().HP, 100000);
  EXPECT_EQ(enemyHole->parameter().HP, 100000);
}

// Has one player's hole swallow a body of each kind in turn. All the victims belong to the enemy
// system and are created before the first capture.
TEST_F(BodyLooksTest, BlackHoleCapturePaysByTheKindSwallowed) {
  SolarSystem* player = scene_.solar->CreateEmptySolarSystem();
  SolarSystem* enemy = scene_.solar->CreateEmptySolarSystem();
  player->CreateNewOrbit();
  enemy->CreateNewOrbit();
  auto* arcade = engine::CreateObject("GameControl")->AddComponent<GameControl>();
  arcade->mySolar = player;
  auto* mine =
      player->AddBlackHole(PlanetCreator::CreateBlackHoleDetail(), 0)->object().GetComponent<BlackHoleControl>();
  struct Case {
    PlanetSystem* body;
    int gp;
  };
  // Only another black hole is worth more than 1 GP to the player's black hole.
  const Case cases[] = {
      {enemy->AddSun(PlanetCreator::CreateSunDetail(1), 0), 1},
      {enemy->AddGasPlanet(PlanetCreator::CreateGasPlanetDetail(1), 0), 1},
      {enemy->AddRockPlanet(PlanetCreator::CreateRockPlanetDetail(1), 0), 1},
      {enemy->AddFormingPlanet(PlanetCreator::CreateFormingPlanetDetail(1), 0), 1},
      {enemy->AddNeutronPlanet(PlanetCreator::CreateNeutronDetail(), 0), 1},
      {enemy->AddBlackHole(PlanetCreator::CreateBlackHoleDetail(), 0), 20},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.body, nullptr);
    // Starts each row from zero, so c.gp is the pay for this body alone and not a sum over the
    // rows before it.
    arcade->earnedGP = 0;
    mine->OnCapturePlanet(*c.body);
    EXPECT_EQ(arcade->earnedGP, c.gp) << "type " << static_cast<int>(c.body->type());
  }
}

} // namespace
} // namespace game
